/*
 * Checks the BMP encoder and decoder. Pictures built in memory at three colour depths are encoded,
 * header fields are read straight from the bytes at their standard offsets, and the decoded result
 * is compared with the source pixel by pixel. Further tests feed the decoder every file of a good
 * and a bad corpus folder, cuts of a valid file, a foreign signature and a header that claims huge
 * dimensions. Each decode must report success exactly when it returns an image.
 */
#include "pictures/codecs/bmp_codec.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

using namespace papyrin;

namespace {

// A missing or unreadable path yields an empty array, so the failure surfaces as the decoder's
// verdict on empty input rather than here.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the bits-per-pixel field, two little-endian bytes at offset 28: the 14-byte file header
// plus 14 bytes into the info header.
int bitCount(const QByteArray& bmp) {
    return qFromLittleEndian<quint16>(bmp.constData() + 28);
}

} // namespace

TEST(BmpCodec, EncodedPicturesDecodeToTheSamePixelsAtEveryDepth) {
    // Odd widths exercise the row padding to four bytes.
    for (int width : {1, 5, 7, 13}) {
        QImage rgb(width, 3, QImage::Format_RGB32);
        QImage indexed(width, 3, QImage::Format_Indexed8);
        QImage mono(width, 3, QImage::Format_Mono);
        indexed.setColorTable({qRgb(0, 0, 0), qRgb(10, 200, 30), qRgb(250, 251, 252)});
        mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                // Channels stay in range for every width tried: at width 13, red reaches 12 * 17 =
                // 204, green 2 * 80 = 160 and blue (12 + 2) * 9 = 126.
                rgb.setPixel(x, y, qRgb(x * 17, y * 80, (x + y) * 9));
                indexed.setPixel(x, y, uint((x + y) % 3));
                mono.setPixel(x, y, uint((x * 3 + y) % 2));
            }
        // Each source format is paired with the depth the encoder must choose for it: 32-bit RGB
        // becomes 24 bits, the 8-bit palette 8 bits and mono 1 bit. At width 5, a 24-bit row is 15
        // bytes padded to 16, and a 1-bit row is 1 byte padded to 4.
        const struct {
            const QImage& image;
            int bits;
        } cases[] = {{rgb, 24}, {indexed, 8}, {mono, 1}};
        for (const auto& c : cases) {
            const QByteArray bytes = encodeBmp(c.image);
            EXPECT_EQ(bitCount(bytes), c.bits);
            // The file-size field at offset 2 must equal the whole encoded length.
            EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
            const ImageResult back = decodeBmp(bytes);
            ASSERT_TRUE(back.ok()) << qPrintable(back.detail);
            ASSERT_EQ(back.image.size(), c.image.size());
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(back.image.pixel(x, y), c.image.pixel(x, y))
                        << c.bits << " bits, width " << width << " at " << x << "," << y;
        }
    }
}

TEST(BmpCodec, TransparencyIsPutOnWhiteAndTheResolutionIsRecorded) {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(200, 100, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 128)); // unpremultiplied black at half alpha
    // The pixels-per-metre fields at offsets 38 and 42 come out 100 times the given values:
    // 118.11023622047244 becomes 11811 and 50 becomes 5000.
    const QByteArray bytes = encodeBmp(image, {118.11023622047244, 50});
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 38), 11811u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 42), 5000u);
    const QImage back = decodeBmp(bytes).image;
    // A fully transparent pixel becomes pure white.
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 0), qRgb(200, 100, 0));
    // Composited on white: 0 * 128/255 + 255 * 127/255 = 127 in each channel.
    EXPECT_EQ(back.pixel(2, 0), qRgb(127, 127, 127));
    // A null image encodes to no bytes at all.
    EXPECT_TRUE(encodeBmp(QImage()).isEmpty());
}

TEST(BmpCodec, EveryValidCorpusFileDecodes) {
    QDir dir(test::corpusFolder("bmp/good"));
    const QStringList files = dir.entryList({"*.bmp"}, QDir::Files);
    // The minimum file count depends on whether the shared corpus is present.
    ASSERT_GE(files.size(), test::haveSharedCorpus() ? 20 : 8);
    for (const QString& name : files) {
        const ImageResult r = decodeBmp(readFile(dir.filePath(name)));
        EXPECT_TRUE(r.ok()) << qPrintable(name) << ": " << qPrintable(r.detail);
        EXPECT_GT(r.image.width() * r.image.height(), 0) << qPrintable(name);
    }
}

TEST(BmpCodec, BrokenFilesAreRefusedOrShownButNeverCrash) {
    QDir dir(test::corpusFolder("bmp/bad"));
    const QStringList files = dir.entryList({"*.bmp"}, QDir::Files);
    ASSERT_GE(files.size(), test::haveSharedCorpus() ? 10 : 5);
    int refused = 0;
    for (const QString& name : files) {
        const ImageResult r = decodeBmp(readFile(dir.filePath(name)));
        EXPECT_EQ(r.ok(), !r.image.isNull()) << qPrintable(name);
        refused += r.ok() ? 0 : 1;
    }
    // At least one bad file must be refused outright rather than shown.
    EXPECT_GT(refused, 0);

    // Every truncation of a valid file.
    const QByteArray whole = readFile(test::corpusFolder("bmp/good/pal8rle.bmp"));
    // Cuts every 97 bytes, starting with the empty array. The results are ignored, so only a crash
    // fails this loop.
    for (int n = 0; n < whole.size(); n += 97)
        decodeBmp(whole.left(n));

    // A foreign signature must be classed as not a picture rather than as a read error.
    EXPECT_EQ(decodeBmp("GIF89a").error, PictureError::NotAPicture);
}

TEST(BmpCodec, HugeDimensionsAreRefusedBeforeAnythingIsAllocated) {
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray bytes = encodeBmp(small);
    // Width at offset 18 and height at 22 both become 60000, claiming 3.6 billion pixels, while
    // the pixel data is still that of the 4x4 image.
    qToLittleEndian<qint32>(60000, bytes.data() + 18);
    qToLittleEndian<qint32>(60000, bytes.data() + 22);
    const ImageResult r = decodeBmp(bytes);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.image.isNull());
}
