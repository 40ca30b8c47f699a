/*
 * Drives FileCommands through scripted dialogs and canned message answers. The tests cover saving
 * under a new name, opening a picture as an unsaved document, inserting another document's pages,
 * exporting pages as pictures or PDF, failed writes, the free height below page content, and
 * handing a selected embedded object to an outside program. Each fixture has its own temporary
 * directory, and its savedUnderName hook collects every name the commands report, so tests can
 * check what reached it.
 */
#include "app/file_commands.h"

#include "app/scripted_dialogs.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "pictures/codecs/bmp_codec.h"
#include "pictures/embedding_container.h"
#include "pictures/ole_object.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "support/records.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace papyrin {
namespace {

using test::fileBytes;
using test::shownMessages;

// ASSERT_TRUE in a void helper returns from the helper only; the test goes on after the failure is
// recorded.
void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::unique_ptr<TRechteck> box(double x, double y, double w, double h) {
    auto r = std::make_unique<TRechteck>();
    r->SetX(x);
    r->SetY(y);
    r->SetWidth(w);
    r->SetHeight(h);
    return r;
}

// A document of pages each holding one rectangle whose width names the page.
void makeDocument(std::initializer_list<double> widths) {
    // PageList is emptied before the requested pages are added. CurrentPage must then be reset,
    // because the page it pointed to was destroyed with the old list.
    ClearDocument();
    ProgramState& st = state();
    document().PageList.clear();
    for (double w : widths) {
        document().PageList.push_back(std::make_unique<TSeite>());
        document().PageList.back()->Add(box(3, 3, w, 1));
    }
    st.CurrentPage = document().PageList.front().get();
}

ProgramState& st() {
    return state();
}

// Returns the width of the page's first child, or −1 for an empty page, so a list of marks shows
// the page order.
double pageMark(size_t page) {
    const auto& children = document().PageList[page]->Children;
    return children.empty() ? -1 : children.front()->Width();
}

struct FileCommandsTest : ::testing::Test {
    // Object readers and a document must exist before any file is read or written.
    void SetUp() override {
        ensureObjectReaders();
        EnsureDocument();
        files.savedUnderName = [this](const QString& name) { recent << name; };
    }
    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
    FileCommands files{&dialogs};
    QStringList recent;
};

// The dialog answers with a name that has no extension. The save must append ".pyn", store the
// name through QFile::encodeName, report it once and remember its folder.
TEST_F(FileCommandsTest, SavingAnUntitledDocumentAsksForAName) {
    makeDocument({4});
    document().setChanged();
    const QString name = dir.filePath("Blatt");
    dialogs.saveChoices = {{name, SaveDocumentKind}};
    EXPECT_TRUE(files.Speichern());
    EXPECT_EQ(dialogs.asked, QStringList{"Speichern unter"});
    EXPECT_EQ(document().DocumentName, QFile::encodeName(name + ".pyn"));
    EXPECT_TRUE(document().isSaved());
    EXPECT_EQ(recent, QStringList{name + ".pyn"});
    EXPECT_EQ(state().CurrentDirectory, dir.path());
}

TEST_F(FileCommandsTest, APictureOpensAsAnUnsavedDocumentThatAsksBeforeReplacing) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = dir.filePath("Tafel.bmp");
    writeBytes(picture, encodeBmp(image));
    const QString worksheet = dir.filePath("Tafel.pyn");
    writeBytes(worksheet, "the teacher's worksheet");

    // The picture becomes a document named after it with ".pyn", and a file of that name already
    // exists, so the first save has to ask before replacing it.
    ASSERT_TRUE(files.openFile(picture));
    const ProgramState& st = state();
    EXPECT_EQ(document().DocumentName, QFile::encodeName(worksheet));
    EXPECT_FALSE(document().isSaved());
    ASSERT_EQ(document().PageList.size(), 1u);
    ASSERT_EQ(st.CurrentPage->Children.size(), 1u);
    EXPECT_EQ(st.CurrentPage->Children[0]->TypeTag, 7);

    // Cancel on the replace question makes the save fail and leaves the existing bytes untouched.
    shownMessages().answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(files.Speichern());
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"Die Datei " + worksheet + " gibt es schon. Soll sie ersetzt werden?"});
    EXPECT_EQ(fileBytes(worksheet), "the teacher's worksheet");

    shownMessages().answers = {MsgAnswer::Yes};
    EXPECT_TRUE(files.Speichern());
    EXPECT_NE(fileBytes(worksheet), "the teacher's worksheet");
    // Once saved under it, the name is the document's own: no more questions.
    EXPECT_TRUE(files.Speichern());
    // Only the first two saves asked; the third wrote without a question.
    EXPECT_EQ(shownMessages().texts().size(), 2);
}

TEST_F(FileCommandsTest, InsertingADocumentPutsItsPagesAfterTheCurrentOne) {
    // The saved source has pages marked 11, 12 and 13. The target has pages 1 to 4, with page 2
    // current.
    makeDocument({11, 12, 13});
    document().MarginLeft = 3.5; // the inserted file's margins must not arrive
    const QString name = dir.filePath("drei.pyn");
    ASSERT_TRUE(SaveDocument(name));
    document().MarginLeft = 2;
    makeDocument({1, 2, 3, 4});
    ProgramState& st = state();
    st.CurrentPage = document().PageList[1].get();
    dialogs.openNames = {name};
    dialogs.points = {QPointF(2, 5)};

    ASSERT_TRUE(files.insertFile(false));
    EXPECT_EQ(dialogs.asked, (QStringList{"Datei einfügen", "Wo einfügen?"}));
    ASSERT_EQ(document().PageList.size(), 6u);
    // Margins stay those of the target document.
    EXPECT_EQ(document().MarginLeft, 2);
    std::vector<double> marks;
    for (size_t i = 0; i < 6; ++i)
        marks.push_back(pageMark(i));
    // The source's first page (11) does not become a page. It is placed as a selected group on
    // page 2 at the chosen point (2, 5). Its remaining pages, 12 and 13, follow the current page,
    // ahead of pages 3 and 4.
    EXPECT_EQ(marks, (std::vector<double>{1, 2, 12, 13, 3, 4}));
    const auto& page2 = document().PageList[1]->Children;
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(page2[1]->TypeTag, 5); // the first page as one group
    EXPECT_TRUE(page2[1]->IsSelected);
    EXPECT_EQ(page2[1]->X(), 2);
    EXPECT_EQ(page2[1]->Y(), 5);
}

TEST_F(FileCommandsTest, NoInThePositionQuestionTakesTheMaterialAway) {
    makeDocument({11});
    // The source rectangle is 8 high, so it does not fit when placed at y 25.
    st().CurrentPage->Children.front()->SetHeight(8);
    const QString name = dir.filePath("hoch.pyn");
    ASSERT_TRUE(SaveDocument(name));
    makeDocument({1});
    struct Case {
        const char* what;
        std::deque<std::optional<QPointF>> points;
        std::deque<MsgAnswer> answers;
        bool kept;
    } cases[] = {
        {"does not fit, Nein", {QPointF(2, 25)}, {MsgAnswer::No}, false},
        {"point dialog cancelled", {std::nullopt}, {}, false},
        {"does not fit, Abbrechen, then a place that fits",
         {QPointF(2, 25), QPointF(2, 10)},
         {MsgAnswer::Cancel},
         true},
    };
    // Each insert takes its file name, points and answers from the scripted queues. In the last
    // case, Cancel on the fit question leads to a second point, (2, 10), which fits.
    for (const Case& c : cases) {
        dialogs.openNames = {name};
        dialogs.points = c.points;
        shownMessages().answers = c.answers;
        files.insertFile(false);
        // A removed insert leaves only the page's own rectangle; a kept one adds a second child.
        EXPECT_EQ(st().CurrentPage->Children.size(), c.kept ? 2u : 1u) << c.what;
        if (c.kept) {
            EXPECT_EQ(st().CurrentPage->Children[1]->Y(), 10) << c.what;
        }
    }
    EXPECT_TRUE(shownMessages().texts().contains(
        "Objekt passt nicht vollständig auf das Blatt! Trotzdem einfügen?"));
}

TEST_F(FileCommandsTest, ThePictureExportProposesTheObjectsAtTheirDefaultResolution) {
    ClearDocument();
    // The two boxes span x 2 to 12 and y 3 to 7, an area of 10 by 4. The proposed 1905 by 762
    // keeps that ratio of 2.5, and the scripted width of 1000 gives 400.
    st().CurrentPage->Add(box(2, 3, 6, 4));
    st().CurrentPage->Add(box(8, 5, 4, 1));
    const QString name = dir.filePath("seite.pyn");
    dialogs.pixelWidth = 1000;
    // Yes to the extension question makes the name ending ".pyn" be written as seite.bmp.
    shownMessages().answers = {MsgAnswer::Yes};
    ASSERT_TRUE(files.SavePageAsPicture(name, SaveBmp));
    EXPECT_EQ(shownMessages().texts(), QStringList{"Dateierweiterung ändern in .bmp"});
    ASSERT_TRUE(dialogs.proposed);
    EXPECT_EQ(dialogs.proposed->pixelWidth, 1905);
    EXPECT_EQ(dialogs.proposed->pixelHeight, 762);
    const QImage saved(dir.filePath("seite.bmp"));
    EXPECT_EQ(saved.size(), QSize(1000, 400));
    // The rectangle's outline starts at the area's left edge.
    EXPECT_EQ(saved.pixelColor(0, 200).lightness() < 128, true);
}

TEST(PictureExportSettings, TypedPixelsFollowTheAspect) {
    PictureExportSettings s;
    // Typing a width of 1000 at the kept aspect gives a height of 1000 / 2.5 = 400. A non-number
    // is refused and changes nothing. With the aspect released, a height of 100 changes only the
    // height, and 100 / 4 = 25 pixels per unit.
    s.setArea(10, 4);
    EXPECT_EQ(QSize(s.pixelWidth, s.pixelHeight), QSize(1905, 762));
    EXPECT_TRUE(s.setPixelWidth("1000"));
    EXPECT_EQ(s.pixelHeight, 400);
    EXPECT_FALSE(s.setPixelHeight("vierhundert"));
    EXPECT_EQ(s.pixelHeight, 400);
    s.keepAspect = false;
    EXPECT_TRUE(s.setPixelHeight("100"));
    EXPECT_EQ(s.pixelWidth, 1000);
    EXPECT_DOUBLE_EQ(s.pixelsPerCmY, 25);
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheOldFileAndTheDocumentUnsaved) {
    makeDocument({4});
    document().setChanged();
    // A folder nobody may write to; root may write anywhere but below /proc.
    const bool root = geteuid() == 0;
    const QString folder = root ? QStringLiteral("/proc") : dir.path();
    const QString old = dir.filePath("alt.pyn");
    writeBytes(old, "old worksheet");
    // Without root, write permission is taken from the temporary folder so the file cannot be
    // created there. It is given back right after the save so QTemporaryDir can remove the folder.
    if (!root) QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    dialogs.saveChoices = {{folder + "/alt.pyn", SaveDocumentKind}};
    // The failed save leaves the old file, the unsaved state, the untitled name and the recent
    // list as they were, and shows exactly one message.
    EXPECT_FALSE(files.SpeichernUnter());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(fileBytes(old), "old worksheet");
    EXPECT_FALSE(document().isSaved());
    EXPECT_EQ(document().DocumentName, QByteArray(UntitledName));
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_EQ(shownMessages().texts().size(), 1);
}

// "Speichern unter" as PDF onto a full disk (here: a file size limit, its signal ignored)
// says so and keeps the older PDF.
TEST_F(FileCommandsTest, APdfThatDoesNotFitKeepsTheOlderFileAndSaysSo) {
    makeDocument({4, 5});
    const QString pdf = dir.filePath("blatt.pdf");
    // Two choices are queued. The first writes a normal PDF of more than 1000 bytes, and the
    // second is written under the size limit.
    dialogs.saveChoices = {{pdf, SavePdf}, {pdf, SavePdf}};
    ASSERT_TRUE(files.SpeichernUnter());
    const QByteArray older = fileBytes(pdf);
    ASSERT_GT(older.size(), 1000);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit full = saved;
    full.rlim_cur = 1000;
    // With SIGXFSZ ignored, exceeding RLIMIT_FSIZE makes the write fail with an error instead of
    // ending the process. The limit and the handler are restored right after the save.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const bool written = files.SpeichernUnter();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_FALSE(written);
    EXPECT_EQ(fileBytes(pdf), older);
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"Die Datei " + pdf + " kann nicht geschrieben werden."});
}

TEST(NextFreeY, BelowTheContentOrAtTheTop) {
    ClearDocument();
    // An empty page gives 2. A box from y 3, 4 high, ends at 7, and 7 + 2 = 9. A box from y 20, 6
    // high, ends at 26, and 26 + 2 = 28 falls back to 2.
    EXPECT_EQ(NextFreeY(), 2.0);
    state().CurrentPage->Add(box(2, 3, 1, 4));
    EXPECT_EQ(NextFreeY(), 9.0);
    state().CurrentPage->Add(box(2, 20, 1, 6));
    EXPECT_EQ(NextFreeY(), 2.0); // 28 lies beyond the printable height
}

TEST_F(FileCommandsTest, OpeningTheOneSelectedEmbeddedObjectHandsItToItsProgram) {
    EmbeddingContainer container;
    QString opened;
    // The hook records the path it is given instead of starting a program.
    container.openFile = [&opened](const QString& path) {
        opened = path;
        return true;
    };
    state().Embedding = &container;
    makeDocument({4});
    auto object = std::make_unique<TOleC>();
    object->Storage = embeddedFileStorage({"brief.txt", "Liebe Eltern"});
    Tsimple* ole = object.get();
    st().CurrentPage->Add(std::move(object));
    Tsimple* rectangle = st().CurrentPage->Children.front().get();

    // Nothing, another kind, or two objects selected: nothing to open.
    EXPECT_FALSE(FileCommands::selectedEmbeddedObject());
    rectangle->IsSelected = true;
    EXPECT_FALSE(FileCommands::selectedEmbeddedObject());
    ole->IsSelected = true;
    // With both objects selected, opening fails before the hook is called, so no path is recorded.
    EXPECT_FALSE(files.openEmbeddedObject());
    EXPECT_TRUE(opened.isEmpty());

    rectangle->IsSelected = false;
    EXPECT_EQ(FileCommands::selectedEmbeddedObject(), ole);
    // Opening writes the stored file to a path ending in its own name, with its content, deselects
    // the object and marks the document changed.
    EXPECT_TRUE(files.openEmbeddedObject());
    EXPECT_TRUE(opened.endsWith("brief.txt"));
    EXPECT_EQ(fileBytes(opened), "Liebe Eltern");
    EXPECT_FALSE(ole->IsSelected);
    EXPECT_FALSE(document().isSaved());
    // The container is local to this test, so editing is ended and the state's pointer to it
    // cleared before it goes out of scope.
    container.endEditing();
    state().Embedding = nullptr;
}

} // namespace
} // namespace papyrin

namespace papyrin {
namespace {

// "Speichern unter" as a picture or PDF file takes the sheet chosen in its dialog: the
// solution rectangle is in the solution picture only, and "beides" doubles the PDF pages.
TEST_F(FileCommandsTest, PicturesAndPdfFilesAreSavedAsTheSheetChosen) {
    makeDocument({4, 5});
    // The answer box, from (3, 5) and 4 by 4, is marked as the solution and goes onto the first
    // page.
    auto answer = box(3, 5, 4, 4);
    answer->FillStyle = 0;
    answer->FillColor = 0;
    answer->IsSolution = true;
    document().PageList.front()->Add(std::move(answer));
    const QString task = dir.filePath("aufgabe.png"), solution = dir.filePath("loesung.png");
    dialogs.saveChoices = {{task, SavePng, SheetChoice::Task},
                           {solution, SavePng, SheetChoice::Solution}};
    ASSERT_TRUE(files.SpeichernUnter());
    ASSERT_TRUE(files.SpeichernUnter());
    // The same area on both: the answer's box counts on the task sheet too.
    const QImage a(task), l(solution);
    ASSERT_EQ(a.size(), l.size());
    // The point at half width and three quarters height is checked on both sheets: white on the
    // task sheet, black on the solution sheet.
    const QPoint inside(a.width() / 2, a.height() * 3 / 4);
    EXPECT_EQ(a.pixelColor(inside), QColor(Qt::white));
    EXPECT_EQ(l.pixelColor(inside), QColor(Qt::black));

    auto pdfPages = [this](SheetChoice sheet) {
        const QString pdf = dir.filePath("blatt.pdf");
        dialogs.saveChoices = {{pdf, SavePdf, sheet}};
        EXPECT_TRUE(files.SpeichernUnter());
        // Page objects are counted as "/Type /Page" followed by a newline, a space or a carriage
        // return, which leaves out the "/Type /Pages" tree node. Two document pages give 2 on one
        // sheet and 4 with both sheets.
        return fileBytes(pdf).count("/Type /Page\n") + fileBytes(pdf).count("/Type /Page ") +
               fileBytes(pdf).count("/Type /Page\r");
    };
    EXPECT_EQ(pdfPages(SheetChoice::Solution), 2);
    EXPECT_EQ(pdfPages(SheetChoice::Both), 4);
}

} // namespace
} // namespace papyrin
