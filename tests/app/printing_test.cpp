#include "app/dialogs/abort_dialog.h"
#include "app/dialogs/header_footer_dialog.h"
#include "app/dialogs/layout_dialog.h"
#include "app/page_setup.h"
#include "app/print_commands.h"
#include "app/printing.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "text/ftext.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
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

namespace papyrin {
namespace {

TSeite& page(size_t index) {
    return *state().PageList[index];
}

void makePages(int count) {
    ClearDocument();
    EnsureDocument();
    while (int(state().PageList.size()) < count)
        state().PageList.push_back(std::make_unique<TSeite>());
    state().CurrentPage = state().PageList[0].get();
}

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
    int undoCleared = 0;
    state().ClearUndo = [&] { ++undoCleared; };
    Tsimple& shape = addRectangle(page(1), 5, 7, 2, 2);
    auto formula = std::make_unique<TFText>();
    formula->SetX(9);
    formula->SetY(12);
    Tsimple& f = *formula;
    page(0).Add(std::move(formula));
    state().GridMagnetic = true; // a snap would spoil the exact distances
    state().GridWidth = state().GridHeight = 0.7;

    PageSetup setup = currentPageSetup();
    EXPECT_EQ(setup.marginsMm, (std::array<int, 4>{20, 20, 20, 20}));
    setup.marginsMm = {30, 20, 25, 20};
    applyPageSetup(setup);

    EXPECT_DOUBLE_EQ(shape.X(), 6.0);
    EXPECT_DOUBLE_EQ(shape.Y(), 7.5);
    EXPECT_DOUBLE_EQ(f.X(), 3.0);
    EXPECT_DOUBLE_EQ(f.Y(), 2.5);
    EXPECT_EQ(undoCleared, 1);
    EXPECT_FALSE(state().DocumentSaved);
    EXPECT_DOUBLE_EQ(state().MarginLeft, 3.0);
    EXPECT_DOUBLE_EQ(state().MarginTop, 2.5);

    setup.landscape = true;
    applyPageSetup(setup);
    EXPECT_EQ(state().Orientation, 1);
    EXPECT_DOUBLE_EQ(state().PageWidthCm, 29.6);
    EXPECT_DOUBLE_EQ(shape.X(), 6.0) << "unchanged margins move nothing";
}

TEST(PageSetupTest, LayoutDialogShowsAndReturnsTheSetupInMillimetres) {
    state().MarginLeft = 1.55; // shown rounded to whole millimetres
    state().Orientation = 1;
    TLayoutdlg dialog(currentPageSetup());
    EXPECT_EQ(dialog.windowTitle(), "Seite einrichten");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("sbquer")->isChecked());
    auto* links = dialog.findChild<QSpinBox*>("elinks");
    EXPECT_EQ(links->value(), 16);
    EXPECT_EQ(links->maximum(), 100);
    dialog.findChild<QRadioButton*>("sbhoch")->setChecked(true);
    dialog.findChild<QSpinBox*>("eunten")->setValue(35);
    const PageSetup s = dialog.setup();
    EXPECT_FALSE(s.landscape);
    EXPECT_EQ(s.marginsMm, (std::array<int, 4>{16, 20, 20, 35}));
}

TEST(HeaderFooterDialogTest, ButtonsInsertAtTheCaretOfTheEditLastUsed) {
    state().DocumentName = "/tmp/Brüche.pyn";
    HeaderFooterTexts texts;
    texts[4] = "Seite ";
    TKopfFussdlg dialog(texts);
    dialog.show();
    auto* footerMiddle = dialog.findChild<QLineEdit*>("Edit5");
    footerMiddle->setFocus();
    footerMiddle->setCursorPosition(6);
    QApplication::processEvents();
    dialog.findChild<QPushButton*>("SpeedButton2")->click();
    int attributes = 0;
    dialog.editAttributes = [&] { ++attributes; };
    dialog.findChild<QPushButton*>("BitBtn1")->click();
    auto* headerRight = dialog.findChild<QLineEdit*>("Edit3");
    headerRight->setFocus();
    QApplication::processEvents();
    dialog.findChild<QPushButton*>("SpeedButton3")->click();
    const HeaderFooterTexts result = dialog.texts();
    EXPECT_EQ(result[4], "Seite #");
    EXPECT_EQ(result[2], "/tmp/Br\xFC"
                         "che.pyn")
        << "Windows-1252 bytes in the document";
    EXPECT_EQ(attributes, 1);
    applyHeaderFooter(result);
    EXPECT_EQ(QByteArray(state().HeaderFooter[4]), "Seite #");
    EXPECT_FALSE(state().DocumentSaved);
}

TEST(PrintPlanTest, CollatedCopiesRepeatTheRangeUncollatedAreThePrinters) {
    struct Case {
        int from, to, copies;
        bool collate;
        std::vector<int> order;
        int printerCopies;
    };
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
    const QPageSize paper(QSizeF(210, 296), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    for (const Case& c : cases) {
        const QPageLayout layout(paper, c.orientation, c.marginsMm, QPageLayout::Millimeter);
        const QPointF offset = printableOffsetCm(layout);
        EXPECT_NEAR(offset.x(), c.offsetCm.x(), 1e-9) << c.marginsMm.left();
        EXPECT_NEAR(offset.y(), c.offsetCm.y(), 1e-9) << c.marginsMm.top();
    }
}

TEST(PrinterSetupTest, TheDocumentFollowsTheOrientationChosen) {
    makePages(1);
    int layoutChanged = 0;
    state().LayoutChanged = [&] { ++layoutChanged; };
    PrintCommands commands(nullptr);
    commands.setupDialog = [](QPrinter& p) {
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait);
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    EXPECT_TRUE(commands.Druckerinstallation1Click());
    EXPECT_EQ(state().Orientation, 1);
    EXPECT_DOUBLE_EQ(state().PageWidthCm, 29.6);
    EXPECT_DOUBLE_EQ(state().PageHeightCm, 21.0);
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
    void SetUp() override {
        for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        makePages(3);
        state().HeaderFooter[0] = "Kopf";
        state().HeaderFooter[4] = "Seite #";
        addRectangle(page(1), 5, 10, 5, 2);
        addRectangle(page(2), 5, 10, 5, 2);
    }
    // Prints with the print dialog answered by choose().
    bool print(const std::function<void(QPrinter&)>& choose, bool selection = false) {
        PrintCommands commands(nullptr);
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
        EXPECT_TRUE(p.waitForFinished(30000)) << tool.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString pageText(int n) {
        const QString s = QString::number(n);
        return run("pdftotext", {"-f", s, "-l", s, "-layout", pdf(), "-"}).simplified();
    }
    // The page rendered at 100 dpi.
    QImage pageImage(int n) {
        const QString s = QString::number(n);
        run("pdftoppm",
            {"-f", s, "-l", s, "-r", "100", "-png", "-singlefile", pdf(), dir.filePath("page")});
        return QImage(dir.filePath("page.png"));
    }
    QTemporaryDir dir;
};

// The columns (or rows) of dark pixels along a line, as first and last index.
std::pair<int, int> darkRun(const QImage& image, int fixed, bool horizontal) {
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
    const QRect area(QPointF(cm.topLeft() * perCm).toPoint(),
                     QPointF(cm.bottomRight() * perCm).toPoint());
    int found = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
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
    EXPECT_EQ(image.width(), 827);
    EXPECT_NEAR(image.height(), 1165, 1);
    const double perCm = 100 / 2.54;
    const auto [left, right] = darkRun(image, int(11 * perCm), true);
    EXPECT_NEAR(left / perCm, 5.0, 0.05);
    EXPECT_NEAR((right + 1 - left) / perCm, 5.0, 0.05);
    // The header stands on the frame's top edge, the footer hangs from its bottom edge.
    const int header = firstDarkRow(image, QRectF(2, 0.5, 3, 1.6), perCm);
    const int footer = firstDarkRow(image, QRectF(9, 27, 3, 2), perCm);
    ASSERT_GE(header, 0) << "no header";
    ASSERT_GE(footer, 0) << "no footer";
    EXPECT_GT(header / perCm, 1.3);
    EXPECT_LT(lastDarkRow(image, QRectF(2, 0.5, 3, 1.6), perCm) / perCm, 2.0);
    EXPECT_NEAR(footer / perCm, 27.6, 0.3);
    EXPECT_DOUBLE_EQ(state().PictureResolutionX, resolutionBefore)
        << "a PDF file's resolution must not become the pictures'";
}

TEST_F(PrintToPdfTest, LandscapeDocumentsPrintOnLandscapeSheets) {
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
    commands.printDialog = [&](QPrinter& p, bool) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
        return true;
    };
    // The user presses "Abbrechen" while the first sheet prints: first "Nein", then "Ja".
    test::shownMessages().answers = {MsgAnswer::No, MsgAnswer::Yes};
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

TEST_F(PrintToPdfTest, EventsBetweenSheetsSeeTheScreenAndEditsThenDoNotReachThePaper) {
    state().ScaleX = state().ScaleY = 10;
    for (auto& p : state().PageList)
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
    ASSERT_TRUE(print([](QPrinter& p) { p.setPrintRange(QPrinter::Selection); }, true));
    EXPECT_EQ(page(1).Children.size(), 2u) << "the selection was not regrouped";
    const QString info = run("pdfinfo", {pdf()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\\b"))) << info.toStdString();
    const QImage image = pageImage(1);
    const double perCm = 100 / 2.54;
    EXPECT_EQ(darkRun(image, int(11 * perCm), true).first, -1) << "unselected object printed";
    EXPECT_NEAR(darkRun(image, int(21 * perCm), true).first / perCm, 2.0, 0.05);
    EXPECT_EQ(pageText(1), "Kopf Seite 2");
}

} // namespace
} // namespace papyrin

namespace papyrin {
namespace {

int runTool(const QString& tool, const QStringList& args) {
    return QStandardPaths::findExecutable(tool).isEmpty() ? -1 : QProcess::execute(tool, args);
}

// The newest PDF file in the places cups-pdf writes to, newer than the given time.
QString newestPdfSince(const QDateTime& since) {
    QString found;
    for (const QString& dir :
         {QDir::homePath() + "/PDF", QString("/var/spool/cups-pdf/ANONYMOUS")}) {
        for (const QFileInfo& f : QDir(dir).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time))
            if (f.lastModified() >= since) return f.absoluteFilePath();
    }
    return found;
}

// A real CUPS queue (cups-pdf) gets the page at its true place on its own paper.
TEST(PrintToCupsTest, AQueueOfTheSpoolerPrintsTrueToSize) {
    if (QStandardPaths::findExecutable("lpadmin").isEmpty())
        GTEST_SKIP() << "CUPS is not installed (cups, cups-pdf): no real queue to print to";
    if (runTool("lpstat", {"-r"}) != 0) GTEST_SKIP() << "no CUPS scheduler runs on this machine";
    const QString queue = "papyrin-test-" + QString::number(QCoreApplication::applicationPid());
    if (runTool("lpadmin", {"-p", queue, "-E", "-v", "cups-pdf:/", "-m", "everywhere"}) != 0 &&
        runTool("lpadmin", {"-p", queue, "-E", "-v", "cups-pdf:/", "-m", "raw"}) != 0)
        GTEST_SKIP() << "a cups-pdf queue cannot be set up here (rights, or no cups-pdf)";
    makePages(1);
    addRectangle(page(0), 5, 10, 5, 2);
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(queue);
    const bool printed = printSheets(printer, {{&page(0), 1}});
    QString pdf;
    for (int i = 0; i < 600 && pdf.isEmpty() && printed; ++i) {
        QThread::msleep(100);
        pdf = newestPdfSince(started);
    }
    runTool("lpadmin", {"-x", queue});
    ASSERT_TRUE(printed);
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file";
    QTemporaryDir dir;
    QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath("p")});
    const QImage image(dir.filePath("p.png"));
    const double perCm = 100 / 2.54;
    const auto [left, right] = darkRun(image, int(11 * perCm), true);
    EXPECT_NEAR(left / perCm, 5.0, 0.1);
    EXPECT_NEAR((right + 1 - left) / perCm, 5.0, 0.1);
}

} // namespace
} // namespace papyrin
