#include "export/png_writer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

// A device that takes no byte: a full disk.
class FullDevice : public QIODevice {
  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

// Every pixel comes back as written, in every colour channel, with the resolution; the
// pictures of other formats are taken as opaque.
TEST(PngWriter, PixelsAndResolutionComeBackAsWritten) {
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    image.setDotsPerMeterX(5906); // 150 dpi
    image.setDotsPerMeterY(2953);
    for (const QImage& written : {image, image.convertToFormat(QImage::Format_ARGB32),
                                  image.convertToFormat(QImage::Format_RGB888)}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeFastPng(written, buffer));
        const QImage read = QImage::fromData(buffer.data(), "PNG");
        ASSERT_EQ(read.size(), image.size());
        EXPECT_FALSE(read.hasAlphaChannel());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_EQ(read.dotsPerMeterX(), 5906);
        EXPECT_EQ(read.dotsPerMeterY(), 2953);
    }
}

TEST(PngWriter, AFailingDeviceIsReported) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    FullDevice device;
    device.open(QIODevice::WriteOnly);
    EXPECT_FALSE(writeFastPng(image, device));
}

} // namespace papyrin
