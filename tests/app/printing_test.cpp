/*
 * Tests page setup, the header and footer dialog, print planning and printing itself. Layout
 * changes are checked on the document model, and dialogs through their named child widgets. Whole
 * print jobs are checked by writing a PDF through QPrinter and measuring it with pdfinfo,
 * pdftotext and pdftoppm. PrintCommands takes its dialogs and its event pump as callbacks
 * (printDialog, setupDialog, processEvents), which the tests replace to run a job without a user.
 * A private CUPS scheduler, started only as root with cups-pdf installed, lets one test print
 * through a real spooler queue.
 */
#include "app/dialogs/abort_dialog.h"
#include "app/dialogs/header_footer_dialog.h"
#include "app/dialogs/layout_dialog.h"
#include "app/page_setup.h"
#include "app/print_commands.h"
#include "app/printing.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "pictures/bild.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "text/ftext.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace papyrin {
namespace {

TSeite& page(size_t index) {
    return *document().PageList[index];
}

// EnsureDocument follows ClearDocument so at least one page exists before pages are added up to
// count; the first page is made current so each test starts on page 1.
void makePages(int count) {
    ClearDocument();
    EnsureDocument();
    while (int(document().PageList.size()) < count)
        document().PageList.push_back(std::make_unique<TSeite>());
    state().CurrentPage = document().PageList[0].get();
}

// The black fill makes the rectangle show as dark pixels (gray below 128) in the rendered PDF. The
// returned reference points into the page, which owns the shape after Add.
Tsimple& addRectangle(TKomplex& on, double x, double y, double w, double h) {
    auto r = std::make_unique<TRechteck>();
    r->SetBounds(x, y, w, h);
    r->FillStyle = 0; // solid
    r->FillColor = 0x000000;
    Tsimple& added = *r;
    on.Add(std::move(r));
    return added;
}

TEST(PageSetupTest, MarginsMoveTheContentAndFormulaTextsStandAtTheMargin) {
    makePages(2);
    state().CurrentPage = &page(0);
    // An undo step is pushed first, so the canUndo check below shows that applying new margins
    // cleared the undo history.
    document().undo().Push("Rechteck");
    Tsimple& shape = addRectangle(page(1), 5, 7, 2, 2);
    auto formula = std::make_unique<TFText>();
    formula->SetX(9);
    formula->SetY(12);
    Tsimple& f = *formula;
    page(0).Add(std::move(formula));
    state().GridMagnetic = true; // a snap would spoil the exact distances
    // A 0.7 cm grid has no point at 6.0 or 7.5 cm, so any snap would change the checked positions.
    state().GridWidth = state().GridHeight = 0.7;

    PageSetup setup = currentPageSetup();
    EXPECT_EQ(setup.marginsMm, (std::array<int, 4>{20, 20, 20, 20}));
    setup.marginsMm = {30, 20, 25, 20};
    applyPageSetup(setup);

    // Left margin 20 to 30 mm and top margin 20 to 25 mm (the first and third entries) shift every
    // shape by the difference, so (5, 7) moves to (6, 7.5). The formula text is set to the new
    // margin corner (3.0, 2.5) whatever its old place.
    EXPECT_DOUBLE_EQ(shape.X(), 6.0);
    EXPECT_DOUBLE_EQ(shape.Y(), 7.5);
    EXPECT_DOUBLE_EQ(f.X(), 3.0);
    EXPECT_DOUBLE_EQ(f.Y(), 2.5);
    EXPECT_FALSE(document().undo().canUndo()); // the margins moved every page
    EXPECT_FALSE(document().isSaved());
    EXPECT_DOUBLE_EQ(document().MarginLeft, 3.0);
    EXPECT_DOUBLE_EQ(document().MarginTop, 2.5);

    // Landscape makes the page 29.6 cm wide and sets Orientation to 1; with the margins as before,
    // no shape moves.
    setup.landscape = true;
    applyPageSetup(setup);
    EXPECT_EQ(document().Orientation, 1);
    EXPECT_DOUBLE_EQ(document().PageWidthCm, 29.6);
    EXPECT_DOUBLE_EQ(shape.X(), 6.0) << "unchanged margins move nothing";
}

TEST(PageSetupTest, LayoutDialogShowsAndReturnsTheSetupInMillimetres) {
    // 1.55 cm is 15.5 mm, which the spin box shows as 16.
    document().MarginLeft = 1.55; // shown rounded to whole millimetres
    document().Orientation = 1;
    TLayoutdlg dialog(currentPageSetup());
    EXPECT_EQ(dialog.windowTitle(), "Seite einrichten");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("sbquer")->isChecked());
    auto* links = dialog.findChild<QSpinBox*>("elinks");
    EXPECT_EQ(links->value(), 16);
    EXPECT_EQ(links->maximum(), 100);
    dialog.findChild<QRadioButton*>("sbhoch")->setChecked(true);
    dialog.findChild<QSpinBox*>("eunten")->setValue(35);
    // setup() reads the widgets back: the left margin keeps the 16 shown, the bottom one (last
    // entry) takes the 35 set, and portrait clears landscape.
    const PageSetup s = dialog.setup();
    EXPECT_FALSE(s.landscape);
    EXPECT_EQ(s.marginsMm, (std::array<int, 4>{16, 20, 20, 35}));
}

// The edits Edit1 to Edit6 hold texts[0] to texts[5]; Edit5 is texts[4] and Edit3 is texts[2].
TEST(HeaderFooterDialogTest, ButtonsInsertAtTheCaretOfTheEditLastUsed) {
    document().DocumentName = "/tmp/Brüche.pyn";
    HeaderFooterTexts texts;
    texts[4] = "Seite ";
    TKopfFussdlg dialog(texts);
    dialog.show();
    auto* footerMiddle = dialog.findChild<QLineEdit*>("Edit5");
    footerMiddle->setFocus();
    footerMiddle->setCursorPosition(6);
    // Processing events lets the focus change arrive, so the dialog knows which edit was used last
    // before a button takes the focus.
    QApplication::processEvents();
    // SpeedButton2 inserts "#" at the caret, after "Seite ", in the footer edit used last.
    dialog.findChild<QPushButton*>("SpeedButton2")->click();
    int attributes = 0;
    // The counter is installed after the first button click, so only the BitBtn1 click is counted.
    dialog.editAttributes = [&] { ++attributes; };
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    auto* headerRight = dialog.findChild<QLineEdit*>("Edit3");
    headerRight->setFocus();
    QApplication::processEvents();
    // SpeedButton3 inserts the document name into the header edit that now has the focus.
    dialog.findChild<QPushButton*>("SpeedButton3")->click();
    const HeaderFooterTexts result = dialog.texts();
    EXPECT_EQ(result[4], "Seite #");
    EXPECT_EQ(result[2], "/tmp/Br\xFC"
                         "che.pyn")
        << "Windows-1252 bytes in the document";
    EXPECT_EQ(attributes, 1);
    // applyHeaderFooter stores the texts in the document and marks it unsaved.
    applyHeaderFooter(result);
    EXPECT_EQ(QByteArray(document().HeaderFooter[4]), "Seite #");
    EXPECT_FALSE(document().isSaved());
}

TEST(PrintPlanTest, CollatedCopiesRepeatTheRangeUncollatedAreThePrinters) {
    struct Case {
        int from, to, copies;
        bool collate;
        std::vector<int> order;
        int printerCopies;
    };
    // Collated copies repeat the whole range in the order sent, with one printer copy: 2-3 twice
    // gives 2, 3, 2, 3. Uncollated copies send the range once and leave the count to the printer.
    const Case cases[] = {
        {2, 3, 2, true, {2, 3, 2, 3}, 1},
        {2, 3, 2, false, {2, 3}, 2},
        {1, 1, 1, true, {1}, 1},
        {1, 3, 1, false, {1, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        const PrintPlan plan = planPrint(c.from, c.to, c.copies, c.collate);
        EXPECT_EQ(plan.order, c.order) << c.from << "-" << c.to << " x" << c.copies;
        EXPECT_EQ(plan.printerCopies, c.printerCopies);
    }
}

TEST(PrintPlanTest, PageIsPlacedByThePrintableRectangleThePrinterReports) {
    struct Case {
        QMarginsF marginsMm;
        QPageLayout::Orientation orientation;
        QPointF offsetCm;
    };
    const Case cases[] = {
        // Printable width 20.0 cm, centred: 0.5 cm on the left.
        {{5, 4, 5, 4}, QPageLayout::Portrait, {0.5, 0.4}},
        // Uneven margins: the printable area starts where the printer says.
        {{3, 6, 7, 12}, QPageLayout::Portrait, {0.3, 0.6}},
        {{3, 6, 7, 12}, QPageLayout::Landscape, {0.3, 0.6}},
        {{0, 0, 0, 0}, QPageLayout::Portrait, {0, 0}},
    };
    // ExactMatch keeps the 210 x 296 mm size as given instead of matching it to a standard paper
    // size.
    const QPageSize paper(QSizeF(210, 296), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    for (const Case& c : cases) {
        const QPageLayout layout(paper, c.orientation, c.marginsMm, QPageLayout::Millimeter);
        // The offset is the layout's left and top margin in cm (3 mm becomes 0.3 cm), and the
        // landscape case gives the same offset for the same margins.
        const QPointF offset = printableOffsetCm(layout);
        EXPECT_NEAR(offset.x(), c.offsetCm.x(), 1e-9) << c.marginsMm.left();
        EXPECT_NEAR(offset.y(), c.offsetCm.y(), 1e-9) << c.marginsMm.top();
    }
}

TEST(PrinterSetupTest, TheDocumentFollowsTheOrientationChosen) {
    makePages(1);
    int layoutChanged = 0;
    document().LayoutChanged = [&] { ++layoutChanged; };
    PrintCommands commands(nullptr);
    commands.setupDialog = [](QPrinter& p) {
        // The printer is offered in the document's current portrait orientation.
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait);
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    // The dialog turned the printer to landscape, so the document swaps to 29.6 x 21.0 cm and
    // LayoutChanged fires once.
    EXPECT_TRUE(commands.Druckerinstallation1Click());
    EXPECT_EQ(document().Orientation, 1);
    EXPECT_DOUBLE_EQ(document().PageWidthCm, 29.6);
    EXPECT_DOUBLE_EQ(document().PageHeightCm, 21.0);
    EXPECT_EQ(layoutChanged, 1);
    // Cancelled, or the same orientation again: nothing changes.
    commands.setupDialog = [](QPrinter&) { return false; };
    EXPECT_FALSE(commands.Druckerinstallation1Click());
    commands.setupDialog = [](QPrinter&) { return true; };
    EXPECT_FALSE(commands.Druckerinstallation1Click());
    EXPECT_EQ(layoutChanged, 1);
}

// Printing into a PDF file goes the printer's way; the file is measured from outside.
struct PrintToPdfTest : ::testing::Test {
    // Skips when any poppler tool is missing. Otherwise it makes three pages with header slot 0
    // "Kopf" and footer slot 4 "Seite #", and puts a 5 x 2 cm rectangle at (5, 10) on pages 2 and
    // 3 only.
    void SetUp() override {
        for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        makePages(3);
        document().HeaderFooter[0] = "Kopf";
        document().HeaderFooter[4] = "Seite #";
        addRectangle(page(1), 5, 10, 5, 2);
        addRectangle(page(2), 5, 10, 5, 2);
    }
    // Prints with the print dialog answered by choose().
    bool print(const std::function<void(QPrinter&)>& choose, bool selection = false) {
        PrintCommands commands(nullptr);
        // The callback sends the printer's output to the temporary PDF before choose() sets the
        // range and copies; returning true accepts the dialog. canSelect must equal the selection
        // flag the test expects to be offered.
        commands.printDialog = [&](QPrinter& p, bool canSelect) {
            EXPECT_EQ(canSelect, selection);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf());
            choose(p);
            return true;
        };
        return commands.sbprintClick();
    }
    QString pdf() const { return dir.filePath("out.pdf"); }
    QString run(const QString& tool, const QStringList& args) {
        QProcess p;
        p.start(tool, args);
        // Waits up to 30 s for the tool and returns its standard output.
        EXPECT_TRUE(p.waitForFinished(30000)) << tool.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString pageText(int n) {
        const QString s = QString::number(n);
        // -f and -l limit the text to one page; simplified() collapses the layout's spacing, so
        // header and footer read as "Kopf Seite 2".
        return run("pdftotext", {"-f", s, "-l", s, "-layout", pdf(), "-"}).simplified();
    }
    // The page rendered at 100 dpi.
    QImage pageImage(int n) {
        const QString s = QString::number(n);
        // -singlefile writes page.png without a page-number suffix, so each call overwrites the
        // image of the last one.
        run("pdftoppm",
            {"-f", s, "-l", s, "-r", "100", "-png", "-singlefile", pdf(), dir.filePath("page")});
        return QImage(dir.filePath("page.png"));
    }
    QTemporaryDir dir;
};

// The columns (or rows) of dark pixels along a line, as first and last index.
std::pair<int, int> darkRun(const QImage& image, int fixed, bool horizontal) {
    // Both stay -1 when no pixel on the line is darker than gray 128; otherwise they hold the
    // first and last dark index, with any light gap between them counted in.
    int first = -1, last = -1;
    const int n = horizontal ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const QRgb c = horizontal ? image.pixel(i, fixed) : image.pixel(fixed, i);
        if (qGray(c) < 128) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return {first, last};
}

// The first (or last) row of the area (cm) that holds a dark pixel, in page pixels; -1 when
// none does.
int darkRow(const QImage& image, const QRectF& cm, double perCm, bool last) {
    // The area in cm is scaled to pixels; a QRect built from two corner points includes both, so
    // the loops run up to bottom() and right() inclusive.
    const QRect area(QPointF(cm.topLeft() * perCm).toPoint(),
                     QPointF(cm.bottomRight() * perCm).toPoint());
    int found = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                // For the first row it returns at the first dark pixel. For the last, it records
                // the row and skips the rest of it, so found ends as the lowest row holding any
                // dark pixel.
                if (!last) return y;
                found = y;
                break;
            }
    return found;
}
int firstDarkRow(const QImage& image, const QRectF& cm, double perCm) {
    return darkRow(image, cm, perCm, false);
}
int lastDarkRow(const QImage& image, const QRectF& cm, double perCm) {
    return darkRow(image, cm, perCm, true);
}

TEST_F(PrintToPdfTest, PagesAreTrueToSizeInTheirCollatedOrderWithHeaderAndFooter) {
    const double resolutionBefore = state().PictureResolutionX;
    // Range 2-3 with two collated copies gives four sheets in the order 2, 3, 2, 3, each with the
    // header and with the footer's "#" replaced by the page number.
    ASSERT_TRUE(print([](QPrinter& p) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        p.setCopyCount(2);
        p.setCollateCopies(true);
    }));
    const QString info = run("pdfinfo", {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +4\\b"))) << info.toStdString();
    // 210 x 296 mm in points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595(\\.\\d+)? x 839(\\.\\d+)? pts")))
        << info.toStdString();
    const int expected[] = {2, 3, 2, 3};
    for (int sheet = 1; sheet <= 4; ++sheet) {
        EXPECT_EQ(pageText(sheet), "Kopf Seite " + QString::number(expected[sheet - 1]))
            << "sheet " << sheet;
    }
    // 100 dpi: 39.37 pixels per cm. The rectangle: 5 cm wide, 5 cm from the paper's edge.
    const QImage image = pageImage(1);
    ASSERT_FALSE(image.isNull());
    // 21 cm at 100 dpi is 826.8 pixels, rounded to 827; 29.6 cm is about 1165.
    EXPECT_EQ(image.width(), 827);
    EXPECT_NEAR(image.height(), 1165, 1);
    const double perCm = 100 / 2.54;
    // Row 11 cm crosses the rectangle, which spans 10 to 12 cm down the page; right + 1 - left
    // counts its width in pixels.
    const auto [left, right] = darkRun(image, int(11 * perCm), true);
    EXPECT_NEAR(left / perCm, 5.0, 0.05);
    EXPECT_NEAR((right + 1 - left) / perCm, 5.0, 0.05);
    // The header stands on the frame's top edge, the footer hangs from its bottom edge.
    const int header = firstDarkRow(image, QRectF(2, 0.5, 3, 1.6), perCm);
    const int footer = firstDarkRow(image, QRectF(9, 27, 3, 2), perCm);
    ASSERT_GE(header, 0) << "no header";
    ASSERT_GE(footer, 0) << "no footer";
    // The header area is 2 to 5 cm across and 0.5 to 2.1 cm down. Its ink must start below 1.3 cm
    // and end above 2.0 cm, where the default 20 mm top margin lies.
    EXPECT_GT(header / perCm, 1.3);
    EXPECT_LT(lastDarkRow(image, QRectF(2, 0.5, 3, 1.6), perCm) / perCm, 2.0);
    // The page is 29.6 cm high with a 2 cm bottom margin, so the frame ends at 27.6 cm and the
    // footer starts there.
    EXPECT_NEAR(footer / perCm, 27.6, 0.3);
    EXPECT_DOUBLE_EQ(state().PictureResolutionX, resolutionBefore)
        << "a PDF file's resolution must not become the pictures'";
}

TEST_F(PrintToPdfTest, LandscapeDocumentsPrintOnLandscapeSheets) {
    // The document turns landscape and the sheets follow, 839 x 595 points. The rectangle on page
    // 2 still starts 5 cm from the left edge.
    setDocumentOrientation(true);
    ASSERT_TRUE(print([](QPrinter&) {}));
    const QString info = run("pdfinfo", {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +839(\\.\\d+)? x 595(\\.\\d+)? pts")))
        << info.toStdString();
    const QImage image = pageImage(2);
    const double perCm = 100 / 2.54;
    EXPECT_NEAR(darkRun(image, int(11 * perCm), true).first / perCm, 5.0, 0.05);
}

TEST_F(PrintToPdfTest, TheAbortWindowAsksAndStopsTheJob) {
    PrintCommands commands(nullptr);
    int sheetsSeen = 0;
    // No page range is set, so the whole document is printed.
    commands.printDialog = [&](QPrinter& p, bool) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
        return true;
    };
    // The user presses "Abbrechen" while the first sheet prints: first "Nein", then "Ja".
    test::shownMessages().answers = {MsgAnswer::No, MsgAnswer::Yes};
    // processEvents stands in for the event pump during the job. Each call expects the abort
    // window to be the modal widget showing the sheet number, and clicks its cancel button. The
    // first question gets No, so the job goes on to a second sheet; Yes then stops it and
    // sbprintClick returns false.
    commands.processEvents = [&] {
        ++sheetsSeen;
        auto* abort = qobject_cast<TAbortdlg*>(QApplication::activeModalWidget());
        ASSERT_NE(abort, nullptr);
        EXPECT_EQ(abort->findChild<QLabel*>("Seite")->text(),
                  "Seite " + QString::number(sheetsSeen));
        abort->findChild<QPushButton*>("CancelBtn")->click();
    };
    EXPECT_FALSE(commands.sbprintClick());
    EXPECT_EQ(sheetsSeen, 2) << "the job goes on after Nein and stops after Ja";
    const QString question = "Soll der Druckauftrag wirklich abgebrochen werden?";
    EXPECT_EQ(test::shownMessages().texts(), QStringList({question, question}));
}

// What goes to the printer keeps the pictures' pixels: no JPEG in the job's PDF.
TEST_F(PrintToPdfTest, PicturesArePrintedLossless) {
    // The 7 x 5 pixel checkerboard of blue and white has hard edges that lossy compression would
    // blur; it is saved as BMP so the source picture itself is lossless.
    QImage edges(400, 300, QImage::Format_RGB32);
    edges.fill(Qt::white);
    for (int y = 0; y < edges.height(); ++y)
        for (int x = 0; x < edges.width(); ++x)
            if ((x / 7 + y / 5) % 2) edges.setPixel(x, y, qRgb(0, 0, 200));
    ASSERT_TRUE(edges.save(dir.filePath("kanten.bmp"), "BMP"));
    std::unique_ptr<TBild> picture = TBild::FromFile(dir.filePath("kanten.bmp"));
    ASSERT_NE(picture, nullptr);
    picture->SetBounds(2, 2, 8, 6);
    page(0).Add(std::move(picture));
    ASSERT_TRUE(print([](QPrinter&) {}));
    QFile file(pdf());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    // DCTDecode is the PDF filter for JPEG data, so its absence means the image went into the job
    // without JPEG compression.
    EXPECT_FALSE(bytes.contains("/DCTDecode"));
}

TEST_F(PrintToPdfTest, EventsBetweenSheetsSeeTheScreenAndEditsThenDoNotReachThePaper) {
    // Scale 10 with UpdatePixels gives the shapes their screen pixel sizes, which the callback
    // compares against while the job runs.
    state().ScaleX = state().ScaleY = 10;
    for (auto& p : document().PageList)
        p->UpdatePixels();
    const Tsimple& shown = *page(1).Children[0];
    const int32_t width = shown.PixelWidth();
    PrintCommands commands(nullptr);
    commands.printDialog = [&](QPrinter& p, bool) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    };
    int between = 0;
    // Called once after each of the two sheets. It checks that the printer's scale is not left in
    // the shared state, then empties page 3 after its sheet was set up. Sheet 2 still shows page
    // 3's rectangle, so the job prints what the pages held when it started.
    commands.processEvents = [&] {
        ++between;
        // A repaint here sees the page as the screen shows it.
        EXPECT_EQ(state().ScaleX, 10);
        EXPECT_EQ(shown.PixelWidth(), width);
        page(2).Children.clear(); // the user deletes while the job runs
    };
    ASSERT_TRUE(commands.sbprintClick());
    EXPECT_EQ(between, 2);
    // The job prints the pages as they were when it started.
    const double perCm = 100 / 2.54;
    EXPECT_NEAR(darkRun(pageImage(2), int(11 * perCm), true).first / perCm, 5.0, 0.05);
}

TEST_F(PrintToPdfTest, SelectionPrintsOnlyTheSelectedObjectsAndLeavesThePageAlone) {
    state().CurrentPage = &page(1);
    Tsimple& keep = addRectangle(page(1), 2, 20, 3, 3);
    keep.IsSelected = true;
    // The print dialog must be offered a selection here, since canSelect is expected to be true.
    ASSERT_TRUE(print([](QPrinter& p) { p.setPrintRange(QPrinter::Selection); }, true));
    EXPECT_EQ(page(1).Children.size(), 2u) << "the selection was not regrouped";
    const QString info = run("pdfinfo", {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\\b"))) << info.toStdString();
    const QImage image = pageImage(1);
    const double perCm = 100 / 2.54;
    // Only the selected 3 x 3 cm rectangle at (2, 20) prints. Row 11 cm, through the unselected
    // rectangle, stays blank, and row 21 cm starts dark at 2 cm. The one sheet carries the current
    // page's number, 2.
    EXPECT_EQ(darkRun(image, int(11 * perCm), true).first, -1) << "unselected object printed";
    EXPECT_NEAR(darkRun(image, int(21 * perCm), true).first / perCm, 2.0, 0.05);
    EXPECT_EQ(pageText(1), "Kopf Seite 2");
}

// "beides": the task pages of the range, then its solution pages, in one job; the solution
// rectangle is on the solution pages only, the header and footer on all of them.
TEST_F(PrintToPdfTest, BothSheetsPrintTheTaskPagesThenTheSolutionPages) {
    // Only page 2's rectangle is a solution, so it is hidden on the task sheet of page 2 and shown
    // on both solution sheets.
    page(1).Children.front()->IsSolution = true;
    PrintCommands commands(nullptr);
    commands.sheetChoice = SheetChoice::Both;
    commands.printDialog = [&](QPrinter& p, bool) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    };
    ASSERT_TRUE(commands.sbprintClick());
    const QString info = run("pdfinfo", {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +4\\b"))) << info.toStdString();
    const double perCm = 100 / 2.54;
    // 5.5 to 9.5 cm across and 10.5 to 11.5 cm down lies inside the 5 x 2 cm rectangle at (5, 10),
    // away from its edges.
    const QRectF answer(5.5, 10.5, 4, 1);
    const struct {
        int sheet;
        const char* footer;
        bool answerShown;
    } sheets[] = {{1, "Kopf Seite 2", false},
                  {2, "Kopf Seite 3", true},
                  {3, "Kopf Seite 2", true},
                  {4, "Kopf Seite 3", true}};
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.sheet);
        EXPECT_EQ(pageText(s.sheet), s.footer);
        EXPECT_EQ(firstDarkRow(pageImage(s.sheet), answer, perCm) >= 0, s.answerShown);
    }
}

} // namespace
} // namespace papyrin

namespace papyrin {
namespace {

// A CUPS scheduler of the test's own: configuration, socket, spool, logs and the PDF
// printer's output all in one temporary folder, so that nothing of the machine's printing
// is touched. The PDF printer (cups-pdf) reads the settings of a device "cups-pdf:/NAME"
// from the machine's CUPS folder, "cups-pdf-NAME.conf": that one file is written there and
// removed again.
class PrivateScheduler {
  public:
    // The queue name carries the process id, so two test runs at once use separate queues and
    // separate settings files.
    PrivateScheduler() {
        queue = "papyrin-test-" + QString::number(QCoreApplication::applicationPid());
        socket = dir_.filePath("cupsd.sock");
    }
    // Terminates the scheduler and kills it if it has not ended within 5 s. The settings file in
    // the machine's CUPS folder is removed only if start() got as far as naming it.
    ~PrivateScheduler() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
            cupsd_.waitForFinished(2000);
        }
        if (!queueConfig_.isEmpty()) QFile::remove(queueConfig_);
    }

    // Starts the scheduler and sets up the queue; the reason it cannot, or nothing.
    QString start() {
        // Every missing tool, the missing root account and a missing folder return a reason for
        // skipping, not a failure.
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty() || QStandardPaths::findExecutable("lpadmin", {"/usr/sbin"}).isEmpty() ||
            !QFile::exists(ppd()) || !QFile::exists("/usr/lib/cups/backend/cups-pdf"))
            return "CUPS and its PDF printer are not installed (cups, printer-driver-cups-pdf: "
                   "scripts/setup.sh installs them)";
        if (::geteuid() != 0)
            return "the PDF printer's backend runs only as root, and a scheduler of the test's "
                   "own would run as this user";
        if (!dir_.isValid()) return "no temporary folder";
        // The filters run as the user lp: they must reach the folder.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
        // Only the folders the configuration points at but the scheduler does not create are made
        // here.
        for (const char* sub : {"etc/ppd", "log", "out", "tmp"}) // the scheduler makes the rest
            QDir(dir_.path()).mkpath(sub);
        // The filters write their temporary files as lp.
        ::chmod(QFile::encodeName(dir_.filePath("tmp")).constData(), 01777);
        // The scheduler listens only on a socket in the temporary folder; browsing, the web
        // interface and authentication are off, so lpadmin and lpstat reach it without logging in.
        write("etc/cupsd.conf", "Listen " + socket +
                                    "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                    "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                                    "Allow all\n</Location>\n<Policy default>\n<Limit All>\n"
                                    "Order deny,allow\n</Limit>\n</Policy>\n");
        const QString d = dir_.path();
        // All of the scheduler's roots, spool, state, cache and logs point into the temporary
        // folder; FileDevice No refuses file: device URIs.
        write("etc/cups-files.conf",
              "ServerRoot " + d + "/etc\nRequestRoot " + d + "/spool\nTempDir " + d +
                  "/tmp\nStateDir " + d + "/run\nCacheDir " + d + "/cache\nErrorLog " + d +
                  "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                  "/log/page_log\nUser lp\nGroup lp\n"
                  "SystemGroup root lpadmin\nFileDevice No\n");
        // This is the one file written outside the temporary folder; it sends cups-pdf's output,
        // including anonymous jobs, and its log into the temporary folder.
        queueConfig_ = "/etc/cups/cups-pdf-" + queue + ".conf";
        QFile conf(queueConfig_);
        if (!conf.open(QIODevice::WriteOnly))
            return "the PDF printer's settings cannot be written to " + queueConfig_;
        conf.write(
            ("Out " + outputFolder() + "\nAnonDirName " + outputFolder() + "\nLog " + d + "/log\n")
                .toLocal8Bit());
        conf.close();
        // -f keeps cupsd in the foreground, so QProcess owns it and the destructor can stop it.
        cupsd_.start(cupsd, {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
        if (!cupsd_.waitForStarted(5000)) return "the scheduler cannot be started";
        QElapsedTimer waited;
        waited.start();
        // Polls every 100 ms and gives up after 15 s or when the process has already exited,
        // returning the error log as the reason.
        while (!schedulerRuns()) {
            if (cupsd_.state() == QProcess::NotRunning || waited.elapsed() > 15000)
                return "the scheduler did not come up: " + log();
            QThread::msleep(100);
        }
        // -E enables the queue and makes it accept jobs, -v points it at the cups-pdf device of
        // the same name, and -P gives it the PDF printer's PPD.
        if (QProcess::execute("lpadmin", {"-h", socket, "-p", queue, "-E", "-v",
                                          "cups-pdf:/" + queue, "-P", ppd()}) != 0)
            return "the queue cannot be set up: " + log();
        // An empty reason means the scheduler runs and the queue is ready.
        return {};
    }

    QString outputFolder() const { return dir_.filePath("out"); }
    // The first PDF file the printer wrote, waited for up to a minute.
    QString awaitOutput() const {
        // Polls the output folder every 200 ms for up to 60 s and returns an empty string if no
        // PDF appears.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            const QFileInfoList files = QDir(outputFolder()).entryInfoList({"*.pdf"}, QDir::Files);
            // cups-pdf writes the file in one go once the conversion is done.
            if (!files.isEmpty() && files.front().size() > 0) {
                // The extra half second lets the file be finished before it is read.
                QThread::msleep(500);
                return files.front().absoluteFilePath();
            }
            QThread::msleep(200);
        }
        return {};
    }
    QString log() const {
        QFile f(dir_.filePath("log/error_log"));
        // Only the last 20000 bytes of the error log are returned, enough for a test message.
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(20000))
                                           : QString("(no log)");
    }

    QString queue, socket;

  private:
    static QString ppd() { return "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"; }
    // lpstat says so, whatever its status.
    bool schedulerRuns() const {
        QProcess lpstat;
        // -r only asks whether the scheduler runs; a 5 s timeout or any other answer counts as not
        // running.
        lpstat.start("lpstat", {"-h", socket, "-r"});
        return lpstat.waitForFinished(5000) &&
               lpstat.readAllStandardOutput().startsWith("scheduler is running");
    }
    void write(const QString& name, const QString& text) {
        QFile f(dir_.filePath(name));
        // A file that cannot be opened is skipped silently; the scheduler's start then reports the
        // problem.
        if (f.open(QIODevice::WriteOnly)) f.write(text.toLocal8Bit());
    }

    QTemporaryDir dir_;
    QProcess cupsd_;
    QString queueConfig_;
};

// Points the CUPS library that Qt's printing uses at the given scheduler. The library keeps
// the server it found first, so the environment alone is not enough once it was asked.
bool useScheduler(const QString& socket) {
    // The environment variable covers a CUPS library not yet asked for its server; cupsSetServer,
    // looked up at run time, changes it in a library that already has one.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    void* cups = dlopen("libcups.so.2", RTLD_NOW);
    if (!cups) return false;
    // Returns false when libcups.so.2 cannot be loaded or has no cupsSetServer.
    auto setServer = reinterpret_cast<void (*)(const char*)>(dlsym(cups, "cupsSetServer"));
    if (setServer) setServer(QFile::encodeName(socket).constData());
    return setServer != nullptr;
}

// A real spooler prints a two-page document from the print command: the PDF printer writes
// both pages at their true size, the rectangle where the page has it.
TEST(PrintToCupsTest, ASpoolerQueuePrintsTwoPagesTrueToSize) {
    PrivateScheduler scheduler;
    const QString reason = scheduler.start();
    // Without root, CUPS or cups-pdf, the test is skipped with the scheduler's reason.
    if (!reason.isEmpty()) GTEST_SKIP() << reason.toStdString();
    ASSERT_TRUE(useScheduler(scheduler.socket)) << "no CUPS library";
    makePages(2);
    addRectangle(page(0), 5, 10, 5, 2);
    addRectangle(page(1), 3, 4, 2, 6);
    PrintCommands commands(nullptr);
    // Accepts the dialog only if the printer took the queue's name, so a job never goes to another
    // printer.
    commands.printDialog = [&](QPrinter& p, bool) {
        p.setPrinterName(scheduler.queue);
        return p.printerName() == scheduler.queue;
    };
    ASSERT_TRUE(commands.sbprintClick());
    const QString pdf = scheduler.awaitOutput();
    ASSERT_FALSE(pdf.isEmpty()) << "the PDF printer wrote no file: "
                                << scheduler.log().toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Pages: +2\\b")))
        << text.toStdString() << scheduler.log().toStdString();
    QTemporaryDir dir;
    const double perCm = 100 / 2.54;
    const struct {
        int page;
        double across, from, length; // cm: the dark run along the row (column) at across
        bool horizontal;
    } checks[] = {{1, 11, 5, 5, true}, {2, 4, 4, 6, false}};
    for (const auto& c : checks) {
        const QString n = QString::number(c.page);
        QProcess::execute("pdftoppm", {"-f", n, "-l", n, "-r", "100", "-png", "-singlefile", pdf,
                                       dir.filePath("p")});
        const QImage image(dir.filePath("p.png"));
        ASSERT_FALSE(image.isNull()) << c.page;
        // A4 at 100 dpi, whatever the spooler's paper: the page is placed, not scaled.
        EXPECT_NEAR(image.width() / perCm, 21.0, 0.1) << c.page;
        const auto [first, last] = darkRun(image, int(c.across * perCm), c.horizontal);
        EXPECT_NEAR(first / perCm, c.from, 0.1) << c.page;
        EXPECT_NEAR((last + 1 - first) / perCm, c.length, 0.1) << c.page;
    }
}

} // namespace
} // namespace papyrin
