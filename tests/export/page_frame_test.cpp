/*
 * Tests TPageFrame, which sits on the page margins and carries header and footer lines taken from
 * the document's HeaderFooter slots. A frame fitted at 10 pixels a cm is drawn for each render
 * target and checked for ink where the lines should stand. The placement of the lines and the
 * page-number substitution are checked directly. Finally a three-page PDF is read back with
 * pdftotext to find the number of its third page.
 */
#include "document/document.h"
#include "export/page_frame.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "export/page_export.h"
#include "text/text.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// The frame drawn at 10 pixels a cm: the margins lie at 20 pixels from each edge.
QImage drawn(TPageFrame& frame, RenderTarget target = RenderTarget::Screen) {
    // The scale is set before FitToMargins so that the frame is fitted at this scale. The 210 x
    // 296 image is the whole page at 10 pixels a cm.
    state().ScaleX = state().ScaleY = 10;
    frame.FitToMargins();
    QImage image(210, 296, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    frame.Draw(p, outputContext(target, 10, 10), 0, 0, nullptr);
    return image;
}

// A pixel counts as ink when its grey value is below 128. right() and bottom() are the last pixels
// inside a QRect, so the loops include both edges.
bool inkIn(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

} // namespace

TEST(PageFrame, HeaderAndFooterStandOnTheFrameOnScreenAndPaperButNotInPictures) {
    document().HeaderFooter[0] = "Name:";
    document().HeaderFooter[5] = "Seite #";
    // With slot 0 set, ink is expected at the header's left, and with slot 5 set, at the footer's
    // right. The other two areas must stay blank.
    const QRect headerLeft(20, 5, 60, 14), headerRight(130, 5, 60, 14);
    const QRect footerLeft(20, 277, 60, 14), footerRight(130, 277, 60, 14);
    const struct {
        RenderTarget target;
        bool lines;
    } cases[] = {
        {RenderTarget::Screen, true}, {RenderTarget::Printer, true}, {RenderTarget::Export, false}};
    for (const auto& c : cases) {
        TPageFrame frame;
        frame.PageNumber = 3;
        const QImage image = drawn(frame, c.target);
        EXPECT_EQ(inkIn(image, headerLeft), c.lines) << int(c.target);
        EXPECT_FALSE(inkIn(image, headerRight)) << int(c.target);
        EXPECT_EQ(inkIn(image, footerRight), c.lines) << int(c.target);
        EXPECT_FALSE(inkIn(image, footerLeft)) << int(c.target);
    }
}

TEST(PageFrame, TheLinesAreLaidOutInTheirPlacesWithThePageNumber) {
    TPageFrame frame;
    state().ScaleX = state().ScaleY = 10;
    frame.FitToMargins();
    frame.PageNumber = 3;
    // The checks below expect left to stand on the frame's top edge at its left, and right to hang
    // from the bottom edge and end at the frame's right edge.
    const auto left = frame.HeaderFooterLine("Name:", 0, false);
    const auto right = frame.HeaderFooterLine("Seite #", 2, true);
    ASSERT_TRUE(left && right);
    // An empty text yields no line, so the result tests false.
    EXPECT_FALSE(frame.HeaderFooterLine("", 1, true));
    // The # is replaced by PageNumber, here 3.
    EXPECT_EQ(right->PlainText(false), "Seite 3");
    EXPECT_NEAR(left->Y() + left->Height(), frame.Y(), 1e-9);  // stands on the frame
    EXPECT_NEAR(right->Y(), frame.Y() + frame.Height(), 1e-9); // hangs from it
    EXPECT_NEAR(left->X(), frame.X(), 1e-9);
    EXPECT_NEAR(right->X() + right->Width(), frame.X() + frame.Width(), 1e-9);
}

TEST(PageFrame, APdfCarriesTheFooterWithTheNumberOfEachPage) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // Without pdftotext the test is skipped instead of failed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    document().HeaderFooter[3] = "Seite #";
    TSeite a, b, c;
    QTemporaryDir dir;
    const QString file = dir.filePath("blatt.pdf");
    ASSERT_TRUE(exportPdf({&a, &b, &c}, file));
    QProcess p;
    // -f and -l set the first and last page, so only the text of page 3 is extracted and it must
    // show that page's own number.
    p.start(pdftotext, {"-f", "3", "-l", "3", file, "-"});
    // pdftotext is given up to 30000 ms to finish.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Seite 3")) << qPrintable(text);
}
