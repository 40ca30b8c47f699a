/*
 * Exercises LibraryBrowser against a small library written into a temporary folder. The fixture
 * saves a library file with two areas, writes the three documents it names, leaves the document of
 * one entry unwritten, and opens the browser on the file. Tests drive the browser through setArea,
 * setRow, setSearch, setSolution and setMode. They read back the listed rows, the preview pages
 * and images, the clone for insertion, the editor's refusal texts and the saved copy. Effects on
 * shared program state, the open document and the shown messages, are checked through document()
 * and shownMessages().
 */
#include "document/document.h"
#include "library/library_browser.h"

#include "document/program_state.h"
#include "platform/windows1252.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// A document whose pages hold filled rectangles at the given boxes (cm).
void writeDocument(const QString& name, const std::vector<std::vector<QRectF>>& pages) {
    // Each inner vector becomes one page, in order, and each box becomes one rectangle on it, so
    // page counts and object indexes in the tests follow these vectors.
    PageVector list;
    for (const auto& boxes : pages) {
        auto page = std::make_unique<TSeite>();
        for (const QRectF& box : boxes) {
            auto r = std::make_unique<TRechteck>();
            r->SetBounds(box.x(), box.y(), box.width(), box.height());
            // The tests that render these documents expect the rectangles to come out dark, as
            // hasInk and the corner pixel check rely on.
            r->FillStyle = 0;
            r->FillColor = 0;
            page->Add(std::move(r));
        }
        list.push_back(std::move(page));
    }
    // ASSERT inside a void helper only returns from the helper, and the calling test goes on with
    // whatever file there is.
    ASSERT_TRUE(SavePages(name, list));
}

// Any pixel darker than mid-grey (gray below 128) counts as ink, so a white or empty image gives
// false.
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

struct LibraryBrowserTest : ::testing::Test {
    void SetUp() override {
        Library lib;
        LibraryArea& five = lib.area("Klasse 5");
        // The literal is split because a hex escape swallows every hex digit after it, and "c" is
        // one; "\xfc" alone is the Windows-1252 byte that listedContents turns into "ü".
        five.entries = {{"Br\xfc"
                         "che",
                         "Teile vom Ganzen", "zwei.pyn", "zwei_l.pyn"},
                        {"Karo", "schriftlich rechnen", "karo.pyn", ""},
                        {"Winkel", "Geodreieck", "fehlt.pyn", ""}};
        // The second area reuses karo.pyn, and the "Winkel" entry names fehlt.pyn, which is never
        // written, so the preview of that row fails.
        lib.area("Klasse 6").entries = {{"Prozente", "", "karo.pyn", ""}};
        libraryFile = dir.filePath("lib.pyb");
        ASSERT_TRUE(saveLibraryFile(libraryFile, lib));
        // zwei.pyn has two pages; the second holds boxes from (2, 2) to (12, 16), which the
        // building-block test measures as 10 x 14 cm.
        writeDocument(dir.filePath("zwei.pyn"), {{{2, 2, 4, 3}}, {{2, 2, 1, 1}, {10, 12, 2, 4}}});
        writeDocument(dir.filePath("zwei_l.pyn"), {{{3, 3, 5, 5}}});
        writeDocument(dir.filePath("karo.pyn"), {{{2, 2, 8, 2}}});
        // The library file and every document it names must exist before open, since tests call
        // loadPreview right after.
        ASSERT_TRUE(browser.open(libraryFile));
    }
    QStringList listedContents() const {
        QStringList out;
        // listed() gives indexes into the entries of the current area, not into the whole library,
        // so they are looked up under browser.area().
        for (int i : browser.listed())
            out << fromWindows1252(
                browser.library().areas[size_t(browser.area())].entries[size_t(i)].Inhalt);
        return out;
    }

    QTemporaryDir dir;
    QString libraryFile;
    LibraryBrowser browser;
};

} // namespace

TEST_F(LibraryBrowserTest, TheSearchWordFiltersContentAndRemarkIgnoringCase) {
    // After open, the first area and its first row are selected.
    EXPECT_EQ(browser.area(), 0);
    EXPECT_EQ(browser.row(), 0);
    const struct {
        const char* word;
        QStringList listed;
    } cases[] = {
        {"", {"Brüche", "Karo", "Winkel"}},
        {"Schriftlich", {"Karo"}}, // the remark holds it in lower case
        {"KARO", {"Karo"}},        // the content
        {"e", {"Brüche", "Karo", "Winkel"}},
        {"Ganzen", {"Brüche"}},
        {"Zirkel", {}},
    };
    // Each search word replaces the last one; results are not narrowed step by step.
    for (const auto& c : cases) {
        browser.setSearch(QString::fromUtf8(c.word));
        EXPECT_EQ(listedContents(), c.listed) << c.word;
        // The selection moves to the first listed row, or to -1 when nothing matches.
        EXPECT_EQ(browser.row(), c.listed.isEmpty() ? -1 : 0) << c.word;
    }
    // The loop ends with "Zirkel", which lists nothing, so there is no entry and no preview to
    // load.
    EXPECT_EQ(browser.entry(), nullptr);
    EXPECT_FALSE(browser.loadPreview());
    browser.setSearch("");
    // The search is cleared first, so the single entry of the second area is listed unfiltered.
    browser.setArea(1);
    EXPECT_EQ(listedContents(), QStringList{"Prozente"});
}

TEST_F(LibraryBrowserTest, EntryFilesResolveAgainstTheLibraryFolder) {
    // mkpath plus opening for writing creates an empty Klasse5/Bruch.pyn, the only one of these
    // files that exists.
    QDir(dir.path()).mkpath("Klasse5");
    QFile(dir.filePath("Klasse5/Bruch.pyn")).open(QIODevice::WriteOnly);
    const QString folder = dir.path() + '/';
    const struct {
        QByteArray name;
        QString expected;
    } cases[] = {
        {"bruch.pyn", folder + "bruch.pyn"},
        {"Klasse5\\Bruch.pyn", folder + "Klasse5/Bruch.pyn"},
        {"Klasse5/Bruch.pyn", folder + "Klasse5/Bruch.pyn"},
        {"Klasse5/Fehlt.pyn", "Klasse5/Fehlt.pyn"},
        {"/elsewhere/x.pyn", "/elsewhere/x.pyn"},
    };
    // The table expects a bare name to be joined to the library folder even when missing,
    // backslashes to become slashes, a name with a folder part to be joined only when that file
    // exists there, and an absolute path to come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(resolveEntryFile(libraryFile, c.name), c.expected) << c.name.constData();
}

TEST_F(LibraryBrowserTest, PreviewPagesAndTheSolution) {
    // The preview opens on the first page of the selected entry's task document, zwei.pyn.
    ASSERT_TRUE(browser.loadPreview());
    EXPECT_EQ(browser.pageCount(), 2);
    EXPECT_EQ(browser.pageLabel(), "[zwei.pyn] S.1");
    EXPECT_FALSE(browser.previousPage());
    // Paging stops at both ends and reports false instead of wrapping.
    EXPECT_TRUE(browser.nextPage());
    EXPECT_FALSE(browser.nextPage());
    EXPECT_EQ(browser.pageLabel(), "[zwei.pyn] S.2");
    const QImage page = browser.renderPreview(QSize(210, 400));
    // The paper keeps its proportions inside the box.
    EXPECT_EQ(page.width(), 210);
    // A box of 210 x 400 gives a page 210 wide and about 296 high, since the width is the side
    // that limits.
    EXPECT_NEAR(page.height(), 296, 1);
    EXPECT_TRUE(hasInk(page));

    // Switching to solutions takes effect only on the next loadPreview, which then shows
    // zwei_l.pyn with its single page.
    browser.setSolution(true);
    ASSERT_TRUE(browser.loadPreview());
    EXPECT_EQ(browser.pageCount(), 1);
    EXPECT_EQ(browser.pageLabel(), "[zwei_l.pyn] S.1");
    // An entry without a solution shows and inserts nothing, and says nothing: its task
    // document, where a solution could be, holds none.
    browser.setRow(1);
    // The task document is still named even though the preview is on the solution side.
    EXPECT_EQ(QFileInfo(browser.entryDocument()).fileName(), "karo.pyn");
    EXPECT_FALSE(browser.loadPreview());
    EXPECT_EQ(browser.renderPreview(QSize(210, 400)), QImage());
    EXPECT_EQ(browser.cloneForInsert(), nullptr);
    EXPECT_TRUE(shownMessages().shown.empty());
    // A missing document is reported.
    browser.setSolution(false);
    // Solutions are switched off again so that the failure comes from the missing task document
    // itself.
    browser.setRow(2);
    EXPECT_FALSE(browser.loadPreview());
    EXPECT_EQ(shownMessages().texts(), QStringList{"fehlt.pyn kann nicht angezeigt werden."});
}

TEST_F(LibraryBrowserTest, BuildingBlocksShowAndInsertTheBoxOfTheirObjects) {
    // Building-block mode shows the bounding box of a page's objects instead of the whole sheet.
    browser.setMode(LibraryMode::BuildingBlocks);
    browser.setSolution(true); // no solutions for blocks
    EXPECT_FALSE(browser.solution());
    // setSolution(true) above has no effect in this mode, so the preview is zwei.pyn again.
    ASSERT_TRUE(browser.loadPreview());
    ASSERT_TRUE(browser.nextPage());
    // Page 2 holds objects from (2, 2) to (12, 16): 10 x 14 cm.
    const QImage block = browser.renderPreview(QSize(200, 200));
    EXPECT_EQ(block.height(), 200);
    // The block keeps its 10 : 14 proportions, so in a 200 x 200 box the height is 200 and the
    // width 200 * 10 / 14, about 143.
    EXPECT_NEAR(block.width(), 200 * 10 / 14, 1);
    // The box starts at the top-left corner of the first rectangle, so the first pixels are
    // already inside it.
    EXPECT_EQ(qGray(block.pixel(1, 1)), 0); // the first rectangle starts at the corner
    // The clone's size is the 10 x 14 cm bounding box of the page's objects.
    std::unique_ptr<Tsimple> clone = browser.cloneForInsert();
    ASSERT_NE(clone, nullptr);
    EXPECT_DOUBLE_EQ(clone->Width(), 10);
    EXPECT_DOUBLE_EQ(clone->Height(), 14);
    // The preview's own page stays as it was read.
    EXPECT_EQ(browser.previewDocument().pages[1]->Children[1]->X(), 10);
}

// Reading a document for the library must leave the layout of the open document, margins,
// orientation and header texts, untouched.
TEST_F(LibraryBrowserTest, ReadingAnEntryLeavesTheOpenDocumentsLayoutAlone) {
    document().MarginLeft = 3.5;
    document().Orientation = 1;
    document().HeaderFooter[0] = "Mein Kopf";
    const QString other = dir.filePath("other.pyn");
    {
        // writeDocument saves the layout held in document() at that moment, so the layout is
        // switched to the file's values around the call and restored afterwards.
        document().MarginLeft = 1.0;
        document().Orientation = 0;
        document().HeaderFooter[0] = "Kopf des Blatts";
        writeDocument(other, {{{1, 1, 1, 1}}});
        document().MarginLeft = 3.5;
        document().Orientation = 1;
        document().HeaderFooter[0] = "Mein Kopf";
    }
    // The file's layout comes back in doc.settings instead of being applied to document().
    const EntryDocument doc = readEntryDocument(other);
    EXPECT_TRUE(doc.read);
    EXPECT_EQ(doc.settings.left, 1.0);
    EXPECT_EQ(doc.settings.orientation, 0);
    EXPECT_EQ(doc.settings.texts[0], "Kopf des Blatts");
    EXPECT_EQ(document().MarginLeft, 3.5);
    EXPECT_EQ(document().Orientation, 1);
    EXPECT_EQ(document().HeaderFooter[0], "Mein Kopf");
}

// Each case gives a command and the exact refusal text it must return.
TEST_F(LibraryBrowserTest, TheEntryEditorsCommandsAndTheirMessages) {
    const struct {
        const char* what;
        std::function<QString(LibraryBrowser&)> command;
        QString refused;
    } cases[] = {
        {"add without area",
         [](LibraryBrowser& b) {
             return b.addEntry({"", "X", "", "", ""});
         },
         "Sie haben keinen Bereich angegeben."},
        {"add without content",
         [](LibraryBrowser& b) {
             return b.addEntry({"Klasse 5", "", "", "", ""});
         },
         "Sie haben keinen Inhalt angegeben."},
        {"change the area",
         [](LibraryBrowser& b) {
             return b.changeEntry({"Klasse 6", "X", "", "", ""});
         },
         "Den Bereich können Sie hier nicht ändern."},
        {"change with nothing listed",
         [](LibraryBrowser& b) {
             b.setSearch("nichts");
             return b.changeEntry({"Klasse 5", "X", "", "", ""});
         },
         "Es ist kein Inhalteintrag vorhanden."},
        {"change without areas",
         [](LibraryBrowser& b) {
             // After clear() the browser has no areas at all, so change and delete fail before
             // looking for a row.
             b.clear();
             return b.changeEntry({"Klasse 5", "X", "", "", ""});
         },
         "Es ist kein Bereicheintrag vorhanden."},
        {"delete without areas",
         [](LibraryBrowser& b) {
             b.clear();
             return b.deleteEntry();
         },
         "Es gibt nichts zu löschen."},
        {"delete with nothing listed",
         [](LibraryBrowser& b) {
             b.setSearch("nichts");
             return b.deleteEntry();
         },
         "Eintrag nicht gefunden."},
        {"delete in an empty area",
         [](LibraryBrowser& b) {
             // addEntry creates the new area "Leer" and selects it; the first delete empties it,
             // so only the second delete finds no content.
             b.addEntry({"Leer", "X", "", "", ""});
             b.deleteEntry();
             return b.deleteEntry();
         },
         "Es existiert kein Inhalt."},
    };
    for (const auto& c : cases) {
        // Reopening the file before each case undoes what the previous case changed.
        ASSERT_TRUE(browser.open(libraryFile));
        EXPECT_EQ(c.command(browser), c.refused) << c.what;
    }
}

// An empty string from the editor commands means the command was carried out.
TEST_F(LibraryBrowserTest, EditedEntriesAreShownAndSavedAsVersion3) {
    EXPECT_EQ(browser.addEntry({"Klasse 9", "Parabel", "Wertetabelle", "p.pyn", "p_l.pyn"}), "");
    EXPECT_TRUE(browser.modified());
    // The new area "Klasse 9" is appended as index 2 and becomes the selection.
    EXPECT_EQ(browser.area(), 2);
    EXPECT_EQ(browser.entry()->Inhalt, "Parabel");
    browser.setArea(0);
    browser.setRow(1);
    EXPECT_EQ(browser.changeEntry({"Klasse 5", "Karo neu", "", "karo.pyn", ""}), "");
    EXPECT_EQ(browser.entry()->Inhalt, "Karo neu");
    // Deleting the selected "Karo" leaves two entries, and the selection moves to the entry that
    // took its row, "Winkel".
    EXPECT_EQ(browser.deleteEntry(), "");
    EXPECT_EQ(browser.library().areas[0].entries.size(), 2u);
    EXPECT_EQ(browser.entry()->Inhalt, "Winkel");

    // Saved into another folder, the entries keep finding their documents.
    QTemporaryDir elsewhere;
    // Saving into a different folder changes the folder that relative entry names would be
    // resolved against.
    const QString copy = elsewhere.filePath("meine.pyb");
    // A successful save clears the modified flag and makes the new path the browser's file name.
    ASSERT_TRUE(browser.save(copy));
    EXPECT_FALSE(browser.modified());
    EXPECT_EQ(browser.fileName(), copy);
    LibraryBrowser reopened;
    ASSERT_TRUE(reopened.open(copy));
    // Four entries: two left in "Klasse 5", one in "Klasse 6", one in "Klasse 9".
    EXPECT_EQ(reopened.library().entryCount(), 4u);
    ASSERT_TRUE(reopened.loadPreview());
    // The reopened copy's first entry still leads to zwei.pyn in the first folder.
    EXPECT_EQ(reopened.entryDocument(), dir.filePath("zwei.pyn"));
}

// An entry whose solution is inside its task document, named as its own solution or not
// named at all, shows that document as the solution sheet with " Lösung".
TEST_F(LibraryBrowserTest, SolutionsInsideTheTaskDocumentShowAsItsSolutionSheet) {
    PageVector list;
    list.push_back(std::make_unique<TSeite>());
    auto answer = std::make_unique<TRechteck>();
    answer->SetBounds(5, 5, 10, 10);
    answer->FillStyle = 0;
    answer->FillColor = 0;
    // The only object on the page is marked as a solution, so the task sheet shows nothing and the
    // solution sheet shows the rectangle.
    answer->IsSolution = true;
    list[0]->Add(std::move(answer));
    ASSERT_TRUE(SavePages(dir.filePath("eins.pyn"), list));
    Library lib;
    // Row 0 names no solution file, and row 1 names the task document as its own solution; both
    // must give the same sheets.
    lib.area("Klasse 5").entries = {{"leer", "", "eins.pyn", ""},
                                    {"selbst", "", "eins.pyn", "eins.pyn"}};
    ASSERT_TRUE(saveLibraryFile(libraryFile, lib));
    ASSERT_TRUE(browser.open(libraryFile));
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // Solutions are switched off at the start of each pass because the previous pass ended
        // with them on.
        browser.setSolution(false);
        browser.setRow(row);
        ASSERT_TRUE(browser.loadPreview());
        EXPECT_EQ(browser.sheet(), SheetKind::TaskSheet);
        // On the task sheet the solution rectangle is hidden, so the page renders without ink.
        EXPECT_FALSE(hasInk(browser.renderPreview(QSize(210, 400))));
        browser.setSolution(true);
        ASSERT_TRUE(browser.loadPreview());
        EXPECT_EQ(browser.sheet(), SheetKind::SolutionSheet);
        EXPECT_EQ(browser.pageLabel(), "[eins.pyn] S.1");
        EXPECT_TRUE(hasInk(browser.renderPreview(QSize(210, 400))));
        // The solution sheet of the task document can be inserted, unlike an entry whose document
        // holds no solution.
        EXPECT_NE(browser.cloneForInsert(), nullptr);
    }
}
