/*
 * Tests for the main window as the program starts it: named controls and menu actions, which
 * commands are enabled, the configuration file, closing, command-line files, recent files,
 * zooming, staged page drawing, the grid and paging. Each test sets the program directory to a
 * fresh temporary folder, and a window is built, shown and activated through FormActivate with
 * optional command-line arguments. Shared program state and the document are read and changed
 * directly between commands. Message answers are scripted through the test message recorder, and
 * drawn results are compared pixel by pixel on the page view's canvas image.
 */
#include "app/main_window.h"

#include "app/file_commands.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/scripted_dialogs.h"
#include "app/status_line.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "platform/directories.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "support/ink.h"
#include "support/records.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

using test::fileBytes;
using test::shownMessages;

// Rectangles spread over the whole current page.
void fillWithShapes(int count) {
    // Rectangles go into a grid of 15 columns spaced 1.3 apart and 20 rows spaced 1.4 apart,
    // starting at 1; for example i = 16 lands at (2.3, 2.4), and 300 shapes fill the grid once.
    TKomplex& page = *state().CurrentPage;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_unique<TRechteck>();
        r->SetBounds(1 + (i % 15) * 1.3, 1 + (i / 15 % 20) * 1.4, 1, 1);
        r->FillStyle = 0;
        // Each shape gets its own fill colour, so the drawn images differ wherever one shape is
        // drawn wrongly or missed.
        r->FillColor = 0x00FF00 + i;
        page.Add(std::move(r));
    }
}

struct MainWindowTest : ::testing::Test {
    // The program directory is the temporary folder, so the configuration file each test checks is
    // read and written there and no two tests share one.
    void SetUp() override { setProgramDirectory(home.path()); }
    // A window started as the program starts it.
    std::unique_ptr<TMain> start(const QStringList& arguments = {}) {
        auto window = std::make_unique<TMain>();
        window->resize(1100, 900);
        window->show();
        EXPECT_TRUE(window->FormActivate(arguments));
        return window;
    }
    QTemporaryDir home;
};

TEST_F(MainWindowTest, ControlsAndCommandsCarryTheirProgramNames) {
    auto w = start();
    for (const char* name : {"sheet", "sheetscroller", "HLin", "Vlin", "statuszeile", "Pseite",
                             "PTyp", "Pmaus", "PMessage", "sbpfeil", "sbrect", "sbload", "sbsave",
                             "Speed1", "PTool", "sbfontname", "Schriftgroesse", "sbpenwidth"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    // The page has the keyboard from the start: the paging keys page at once.
    EXPECT_EQ(w->focusWidget(), w->scroller());
    MenuDefinition& m = w->menus();
    // Built commands work; an action without a command waits disabled for its turn.
    for (const char* name : {"Neu1Click",
                             "Oeffnen1Click",
                             "Speichern1Click",
                             "Speichernunter1Click",
                             "Datei2Click",
                             "ausDatei1Click",
                             "Objekt1Click",
                             "Vergroessern1Click",
                             "Seitenansicht1Click",
                             "Lineale1Click",
                             "Gitter1Click",
                             "Neuzeichnen1Click",
                             "NaechsteSeite1Click",
                             "Beenden1Click",
                             "Index1Click",
                             "sbprintClick",
                             "Seitenlayout1Click",
                             "KopfundFuzeile1Click",
                             "Druckerinstallation1Click",
                             "Allgemein1Click",
                             "SbbibClick",
                             "SbbibClick_2"})
        EXPECT_TRUE(m.action(name)->isEnabled()) << name;
    // Any action that is enabled must have a command connected to it; unconnected actions stay
    // disabled.
    for (const QAction* a : m.all())
        EXPECT_TRUE(m.isConnected(a) || !a->isEnabled()) << a->objectName().toStdString();
    // Commands with nothing to act on yet wait too.
    for (const char* name : {"Rueckgaengig1Click", "sbcutClick", "Normalgroesse1Click"})
        EXPECT_FALSE(m.action(name)->isEnabled()) << name;
    EXPECT_EQ(m.action("Neuzeichnen1Click")->shortcut(), QKeySequence("F5"));
    EXPECT_EQ(m.action("Speichern1Click")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_NE(m.menu("PopupMenu3"), nullptr);
    // "[*]" is Qt's placeholder that shows the asterisk only while the window is marked modified.
    EXPECT_EQ(w->windowTitle(), "Papyrin - [NONAME.PYN][*]");
    EXPECT_FALSE(w->isWindowModified());
    // The asterisk follows the document's saved state, both ways.
    document().setChanged();
    EXPECT_TRUE(w->isWindowModified());
    document().setSaved();
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->statusLine()->field(0), "Seite 1/1");
    // The font box names the face new texts get, installed under that name or not.
    auto* font = w->findChild<QComboBox*>("sbfontname");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->currentText(), "Arial");
    // The box lists this face whether or not it is installed, so texts that use it keep its name.
    EXPECT_GE(font->findText("Norda LA"), 0);
}

// Builds a state in which every command has something to act on, then checks that every connected
// action is enabled, apart from the listed ones that need a different kind of selection or formula
// mode.
TEST_F(MainWindowTest, EveryConnectedCommandIsEnabledWhenItHasSomethingToActOn) {
    auto w = start();
    MenuDefinition& m = w->menus();
    // Two selected objects, an object on the clipboard, a step to undo and one to redo, a
    // zoomed page. Ungrouping and decomposing want one selected group instead, the stacking
    // order one selected object: the greying test of the object commands covers them.
    fillWithShapes(2);
    Tsimple& shape = *state().CurrentPage->Children[0];
    shape.SetSelected(true);
    // Enabling follows the edit state only when it is refreshed, so every change of selection is
    // followed by this call.
    w->editor().refreshEditState();
    m.action("sbcopyClick")->trigger();
    // Two pushed steps and one undo leave one step to undo and one to redo, so both undo and redo
    // have work.
    w->editor().undo().Push("Position");
    w->editor().undo().Push("Position");
    m.action("Rueckgaengig1Click")->trigger();
    m.action("Vergroessern1Click")->trigger();
    // Both shapes are selected last so that the commands needing several selected objects are
    // enabled for the check.
    for (const auto& child : state().CurrentPage->Children)
        child->SetSelected(true);
    w->editor().refreshEditState();
    const QStringList wantOne{"sbgrupperClick", "Zerlegen1Click", "sbvorneClick", "sbhintenClick"};
    // The formula editor's items, the special characters and the text macros act in
    // formula mode only (their own tests run them).
    const QStringList wantFormulaMode{"Klein1Click",
                                      "HalbzeileEinfuegen1Click",
                                      "HalbzeileLoeschen1Click",
                                      "Umbrechen1Click",
                                      "JetztUmbrechen1Click",
                                      "LinealEinstellen1Click",
                                      "ZeichensatzF2Click",
                                      "ZeichensatzF3Click",
                                      "MakroAufnehmen1Click",
                                      "MakroWiedergeben1Click",
                                      "MakroLoeschen1Click"};
    for (const QAction* a : m.all()) {
        if (wantOne.contains(a->objectName())) continue;
        if (a->objectName() == "Zeichentabelle1Click") continue; // a text being edited
        // Formula-mode commands are matched by their handler property and not by object name, so
        // every menu item bound to that handler is skipped.
        if (wantFormulaMode.contains(a->property("handler").toString())) continue;
        EXPECT_TRUE(!m.isConnected(a) || a->isEnabled()) << a->objectName().toStdString();
    }
}

// Starting and closing twice must write the same configuration bytes, so nothing is lost or
// changed on a read and rewrite.
TEST_F(MainWindowTest, TheConfigurationSurvivesRestartsByteForByte) {
    const QString cfg = home.filePath("PAPYRIN.CFG");
    ASSERT_FALSE(QFile::exists(cfg));
    start()->close();
    const QByteArray first = fileBytes(cfg);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.left(4), QByteArray::fromHex("69881e00")); // 2001001
    // resetState clears the program state, so the second start reads its settings only from the
    // file the first one wrote.
    resetState();
    start()->close();
    EXPECT_EQ(fileBytes(cfg), first);
}

// A configuration file cut short makes the start fail, deletes the file with one message, and
// closing afterwards writes no new one.
TEST_F(MainWindowTest, ABrokenConfigurationEndsTheStart) {
    const QString cfg = home.filePath("PAPYRIN.CFG");
    start()->close();
    QByteArray bytes = fileBytes(cfg);
    // Dropping the last ten bytes leaves a file too short to read in full.
    bytes.chop(10);
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    resetState();
    auto w = std::make_unique<TMain>();
    EXPECT_FALSE(w->FormActivate());
    EXPECT_FALSE(QFile::exists(cfg));
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"papyrin.cfg wird gelöscht. Starten Sie das Programm neu."});
    w->close();
    EXPECT_FALSE(QFile::exists(cfg)); // nothing written on the way out
}

// Cancel on the unsaved-document question keeps the window open with its object, and no
// configuration is written because the close never went through.
TEST_F(MainWindowTest, CancelOnCloseKeepsTheProgramAndTheDocument) {
    auto w = start();
    state().CurrentPage->Add(std::make_unique<TRechteck>());
    document().setChanged();
    shownMessages().answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(state().CurrentPage->Children.size(), 1u);
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"Die aktuelle Datei wurde noch nicht gespeichert. Speichern?"});
    EXPECT_FALSE(QFile::exists(home.filePath("PAPYRIN.CFG")));
}

// What the desktop hands over is opened by its content, whatever its name.
TEST_F(MainWindowTest, FilesNamedOnTheCommandLineOpenByTheirContent) {
    // The worksheet file is saved under a .dat name to show that its content, and not its
    // extension, decides how it opens.
    ClearDocument();
    state().CurrentPage->Add(std::make_unique<TRechteck>());
    ASSERT_TRUE(SaveDocument(home.filePath("blatt.dat")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(home.filePath("bild.bmp"), "BMP"));
    QFile other(home.filePath("notiz.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keine Grafik und kein Arbeitsblatt");
    other.close();
    struct Case {
        const char* file;
        const char* name;
        int messages;
    } cases[] = {
        {"blatt.dat", "blatt.dat", 0}, {"bild.bmp", "bild.pyn", 0}, {"notiz.txt", "NONAME.PYN", 1}};
    for (const Case& c : cases) {
        resetState();
        shownMessages().shown.clear();
        auto w = start({home.filePath(c.file)});
        EXPECT_TRUE(QString::fromLocal8Bit(document().DocumentName).endsWith(c.name))
            << c.file << ": " << document().DocumentName.constData();
        EXPECT_EQ(shownMessages().texts().size(), c.messages) << c.file;
        // A worksheet or a picture leaves exactly one object on the page; the unreadable file
        // leaves none.
        EXPECT_EQ(state().CurrentPage->Children.size(), c.messages ? 0u : 1u) << c.file;
        // Marked saved so that nothing unsaved is left when this window goes and the next case
        // starts.
        document().setSaved();
    }
}

// A file saved under a path with capitals and an umlaut must appear in the recent-file list and
// open again from it.
TEST_F(MainWindowTest, ARecentPathWithCapitalsOpensAgain) {
    QTemporaryDir docs;
    const QString name = docs.filePath("Klasse5/Brüche.pyn");
    QDir().mkpath(docs.filePath("Klasse5"));
    auto w = start();
    state().CurrentPage->Add(std::make_unique<TRechteck>());
    auto dialogs = std::make_unique<test::ScriptedDialogs>();
    // The scripted save dialog picks this path as a document, so Save As writes there and the file
    // enters the recent list.
    dialogs->saveChoices = {{name, SaveDocumentKind}};
    w->setFileDialogs(std::move(dialogs));
    ASSERT_TRUE(w->fileCommands().SpeichernUnter());
    // New empties the page, so the object checked at the end can only have come from reopening the
    // file.
    w->menus().action("Neu1Click")->trigger();
    EXPECT_TRUE(state().CurrentPage->Children.empty());
    QAction* first = w->menus().action("File1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(w->menus().action("N3")->isVisible());
    EXPECT_EQ(first->text(), "&1 Brüche.pyn"); // it lies in the current directory
    first->trigger();
    EXPECT_EQ(document().DocumentName, QFile::encodeName(name));
    EXPECT_EQ(state().CurrentPage->Children.size(), 1u);
}

// Whole-page view fits the page inside the scroller and disables zooming out further; from normal
// size one step in gives zoom level 1, and the canvas image matches the view's size.
TEST_F(MainWindowTest, ZoomCommandsFollowThePage) {
    auto w = start();
    MenuDefinition& m = w->menus();
    m.action("Seitenansicht1Click")->trigger();
    const QSize page = w->pageView()->size();
    const QSize view = w->scroller()->contentsRect().size();
    EXPECT_TRUE(page.width() <= view.width() && page.height() <= view.height());
    EXPECT_FALSE(m.action("Verkleinern1Click")->isEnabled());
    EXPECT_TRUE(m.action("Normalgroesse1Click")->isEnabled());
    m.action("Normalgroesse1Click")->trigger();
    m.action("Vergroessern1Click")->trigger();
    EXPECT_EQ(state().ZoomLevel, 1);
    EXPECT_EQ(w->pageView()->canvas().image().size(), w->pageView()->size());
}

// At three zoom steps in, the visible part is drawn first and the rest is left pending; after
// waiting for the rest, the page must equal one drawn in a single pass, both the whole image and
// the part that was visible early.
TEST_F(MainWindowTest, AZoomedPageShowsItsVisiblePartAtOnceAndIsDrawnWholeInTheEnd) {
    auto w = start();
    fillWithShapes(300);
    w->showDocument();
    for (int i = 0; i < 3; ++i)
        w->menus().action("Vergroessern1Click")->trigger();
    PageView& view = *w->pageView();
    const QRect visible = view.visibleRegion().boundingRect();
    ASSERT_FALSE(visible.isEmpty());
    ASSERT_TRUE(view.drawingPending()); // the page is far larger than the window
    // endPainting is called before each image read so that the canvas image holds everything drawn
    // so far.
    view.canvas().endPainting();
    const QImage early = view.canvas().image().copy(visible);

    QElapsedTimer deadline;
    deadline.start();
    // Events are processed until the pending drawing finishes, for at most 30 seconds, so a
    // drawing that never ends fails the assert below instead of hanging the test.
    while (view.drawingPending() && deadline.elapsed() < 30000)
        QApplication::processEvents();
    ASSERT_FALSE(view.drawingPending());
    view.canvas().endPainting();
    const QImage idle = view.canvas().image().copy();
    // The early image must hold drawn pixels, so the equal comparisons below cannot pass on two
    // blank images.
    EXPECT_TRUE(test::hasInk(early)); // the comparisons below hold on something drawn

    // The same page drawn in one go.
    w->RedrawPage();
    view.completeDrawing();
    view.canvas().endPainting();
    EXPECT_EQ(idle, view.canvas().image());
    EXPECT_EQ(early, view.canvas().image().copy(visible));
}

// When most of the page is in view it is drawn in one pass with nothing pending; after the window
// is made much smaller, a redraw leaves the rest pending, and completing it gives the same image
// as the single pass.
TEST_F(MainWindowTest, APageMostlyInViewIsDrawnInOnePass) {
    auto w = start();
    fillWithShapes(300);
    w->resize(1400, 1800);
    w->showDocument();
    QApplication::processEvents();
    PageView& view = *w->pageView();
    const QRect visible = view.visibleRegion().boundingRect();
    ASSERT_LT(visible.height(), view.height()); // not all of it
    w->RedrawPage();
    EXPECT_FALSE(view.drawingPending());
    view.canvas().endPainting();
    const QImage once = view.canvas().image().copy();
    EXPECT_TRUE(test::hasInk(once));
    w->resize(1100, 500); // far from all of it: the rest is left for later
    QApplication::processEvents();
    w->RedrawPage();
    EXPECT_TRUE(view.drawingPending());
    view.completeDrawing();
    view.canvas().endPainting();
    EXPECT_EQ(once, view.canvas().image());
}

TEST_F(MainWindowTest, GridDotsAndSnapping) {
    auto w = start();
    ProgramState& st = state();
    st.GridVisible = true;
    const QColor frameBlue(0, 0, 255);
    // Redraws the page in full and reports whether the pixel at the given page position has the
    // grid dots' blue.
    auto dotAt = [&](double x, double y) {
        w->RedrawPage();
        w->pageView()->completeDrawing();
        w->pageView()->canvas().endPainting();
        return w->pageView()->canvas().image().pixelColor(CmToPixel({x, y})) == frameBlue;
    };
    EXPECT_TRUE(dotAt(2.5, 2.5));
    st.GridWidth = 25; // wider than the paper: no grid
    // With a grid width of 25, wider than the paper, no dot is drawn even at x = 27.
    EXPECT_FALSE(dotAt(27, 2.5));
    st.GridWidth = st.GridHeight = 0.5;
    st.GridMagnetic = true;
    // With a 0.5 grid, 3.26 is 0.24 below 3.5 and 0.26 above 3.0, so it snaps to 3.5; 3.24 snaps
    // to 3.0.
    EXPECT_DOUBLE_EQ(SnapPoint(CmToPixel({3.26, 7})).cm.x(), 3.5);
    EXPECT_DOUBLE_EQ(SnapPoint(CmToPixel({3.24, 7})).cm.x(), 3.0);
    st.GridMagnetic = false;
    // Without magnetic snapping the point comes back unchanged up to one pixel, 1/ScaleX, from the
    // conversion to pixels.
    EXPECT_NEAR(SnapPoint(CmToPixel({3.26, 7})).cm.x(), 3.26, 1 / st.ScaleX);
}

// On the last page, Next Page asks first; the scripted Ok lets it add a second page, and the
// status line follows both paging commands.
TEST_F(MainWindowTest, PageCommandsShowTheirPage) {
    auto w = start();
    shownMessages().answers = {MsgAnswer::Ok};
    w->menus().action("NaechsteSeite1Click")->trigger();
    EXPECT_EQ(w->statusLine()->field(0), "Seite 2/2");
    w->menus().action("VorhergehendeSeite1Click")->trigger();
    EXPECT_EQ(w->statusLine()->field(0), "Seite 1/2");
}

} // namespace
} // namespace papyrin
