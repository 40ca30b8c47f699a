#include "document/program_state.h"
#include "export/page_export.h"
#include "shapes/hilfslinie.h"
#include "shapes/rechteck.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;

TEST(PageExport, PictureIsTrueToSizeWithoutGuideLinesAndScalesComeBack) {
    state().ScaleX = state().ScaleY = 30;
    TRechteck box;
    box.SetBounds(2, 2, 4, 4);
    box.FillStyle = 0;
    box.FillColor = 0x0000FF;
    const QImage image = renderPageImage(box, 150);
    EXPECT_EQ(image.size(), QSize(1240, 1748));               // 21.0 x 29.6 cm at 150 dpi
    EXPECT_EQ(image.pixelColor(236, 236), QColor(255, 0, 0)); // 4 cm in: inside the box
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_EQ(state().ScaleX, 30);
    EXPECT_EQ(box.PixelX(), 60);

    THilfslinie guide;
    guide.Place(false, 4);
    guide.PenWidth = 1;
    const QImage blank = renderPageImage(guide, 150);
    EXPECT_EQ(blank.pixelColor(236, 500), QColor(Qt::white));
}

TEST(PageExport, PdfHasOnePageOfPaperSizePerPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath("blatt.pdf");
    TRechteck a, b;
    a.SetBounds(1, 1, 5, 5);
    b.SetBounds(3, 3, 5, 5);
    ASSERT_TRUE(exportPdf({&a, &b}, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
    // 210 x 296 mm in points: 595.28 x 839.06
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595") && pdf.contains(" 839"));
    EXPECT_FALSE(exportPdf({&a}, dir.filePath("missing/dir/x.pdf")));
}
