/*
 * Checks the drawing helpers on painted RGB32 images. Some turn stored colours and style numbers
 * into Qt values. Others apply a background mode or NOT-XOR drawing to a QPainter, checked by
 * reading back pixels.
 */
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace papyrin;

TEST(Canvas, ColoursAreStoredBlueGreenRed) {
    // A stored colour keeps red in the lowest byte, then green, then blue, so 0x00332211 means red
    // 0x11, green 0x22 and blue 0x33.
    EXPECT_EQ(colorFromRgb(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(rgbFromColor(QColor(0x11, 0x22, 0x33)), 0x00332211);
    EXPECT_EQ(rgbFromColor(colorFromRgb(0x00C0C0C0)), 0x00C0C0C0);
}

TEST(Canvas, StoredStylesMapInTheirOrder) {
    const Qt::PenStyle pens[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                 Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    for (uint8_t i = 0; i < 6; ++i)
        EXPECT_EQ(penStyle(i), pens[i]);
    const Qt::BrushStyle brushes[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                      Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                      Qt::CrossPattern, Qt::DiagCrossPattern};
    for (uint8_t i = 0; i < 8; ++i)
        EXPECT_EQ(brushStyle(i), brushes[i]);
}

TEST(Canvas, BackgroundModeFillsTheGapsOfAHatch) {
    for (int mode : {1, 2}) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        setBackgroundMode(p, mode);
        // By the rules above, stored 0x0000FF is red and brush style 2 is horizontal hatching.
        // Mode 1 leaves the gaps between the lines black, while with mode 2 no pixel in the column
        // stays black.
        p.fillRect(QRect(0, 0, 40, 40), makeBrush(0x0000FF, 2)); // red horizontal lines
        p.end();
        int black = 0;
        for (int y = 0; y < 40; ++y)
            black += image.pixelColor(20, y) == QColor(Qt::black);
        EXPECT_EQ(black > 0, mode == 1) << mode;
    }
}

TEST(Canvas, NotXorOutlineInvertsWithBlackAndLeavesWithWhite) {
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(QColor(10, 100, 200));
    const QImage before = image.copy();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // NOT XOR with black inverts each channel, 10, 100, 200 becoming 245, 155, 55, so drawing the
    // same line twice restores the picture. With white it leaves every pixel as it was. invertRect
    // inverts in the same way.
    beginNotXor(p, 0x000000);
    p.drawLine(2, 5, 27, 5);
    EXPECT_EQ(image.pixelColor(10, 5), QColor(245, 155, 55));
    p.drawLine(2, 5, 27, 5);
    EXPECT_EQ(image, before);
    beginNotXor(p, 0xFFFFFF);
    p.drawLine(2, 9, 27, 9);
    EXPECT_EQ(image, before);
    invertRect(p, QRect(3, 3, 7, 7));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(245, 155, 55));
    invertRect(p, QRect(3, 3, 7, 7));
    p.end();
    EXPECT_EQ(image, before);
}
