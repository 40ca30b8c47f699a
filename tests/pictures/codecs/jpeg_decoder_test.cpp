/*
 * Checks the JPEG decoder on several coding variants, CMYK input, unsupported sample precision,
 * damaged and cut data, and a frame header that claims huge dimensions, mapping each outcome to a
 * PictureError. Tests that need the shared corpus skip or shrink when it is absent. The baseline
 * file of the small corpus serves for cutting and for patching the frame header.
 */
#include "pictures/codecs/jpeg_decoder.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace papyrin;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The libjpeg-turbo test images of the shared corpus; a baseline file of the small one.
QString sharedJpeg(const char* name) {
    return papyrin::test::sharedCorpus(QStringLiteral("jpeg/") + name);
}
// Every test in this file reads the small corpus's baseline file through this path.
const QString kBaseline = papyrin::test::smallCorpus("jpeg/testorig.jpg");

} // namespace

TEST(JpegDecoder, BaselineArithmeticAndIntegerDctFilesDecode) {
    SKIP_WITHOUT_SHARED_CORPUS();
    const QImage reference = decodeJpeg(readFile(sharedJpeg("testorig.jpg"))).image;
    ASSERT_EQ(reference.size(), QSize(227, 149));
    // Both variants must match the reference's size and agree at its centre pixel (113, 74) within
    // 8 levels per channel.
    for (const char* name : {"testimgari.jpg", "testimgint.jpg"}) {
        const ImageResult r = decodeJpeg(readFile(sharedJpeg(name)));
        ASSERT_TRUE(r.ok()) << name << ": " << qPrintable(r.detail);
        ASSERT_EQ(r.image.size(), reference.size()) << name;
        // Same picture, differently coded: colours agree within a few levels.
        const QRgb a = r.image.pixel(113, 74), b = reference.pixel(113, 74);
        EXPECT_NEAR(qRed(a), qRed(b), 8) << name;
        EXPECT_NEAR(qGreen(a), qGreen(b), 8) << name;
        EXPECT_NEAR(qBlue(a), qBlue(b), 8) << name;
    }
}

TEST(JpegDecoder, CmykFilesComeOutInTheirColours) {
    const ImageResult r =
        decodeJpeg(readFile(QStringLiteral(PAPYRIN_TEST_DATA "/pictures/cmyk_red.jpg")));
    ASSERT_TRUE(r.ok()) << qPrintable(r.detail);
    // A pixel near the corner must come out strongly red, with little green or blue.
    const QRgb p = r.image.pixel(4, 4);
    EXPECT_GT(qRed(p), 220);
    EXPECT_LT(qGreen(p), 40);
    EXPECT_LT(qBlue(p), 40);
}

TEST(JpegDecoder, TwelveBitFilesAreUnsupportedAndDamageIsAReadErrorNotAnExit) {
    if (papyrin::test::haveSharedCorpus()) {
        const ImageResult twelve = decodeJpeg(readFile(sharedJpeg("monkey12.jpg")));
        // Twelve-bit precision is reported as unsupported, not as damage.
        EXPECT_EQ(twelve.error, PictureError::Unsupported);
    }

    static const char kGarbage[] = "\xFF\xD8\xFF\xE0 this is not a JPEG at all";
    // The data starts with the JPEG start-of-image and APP0 markers, so it is taken as a JPEG and
    // its damage must be a ReadError. "plain text" lacks those markers and counts as NotAPicture.
    // The sizeof - 1 drops the terminating null.
    const QByteArray garbage(kGarbage, sizeof kGarbage - 1);
    EXPECT_EQ(decodeJpeg(garbage).error, PictureError::ReadError);
    EXPECT_EQ(decodeJpeg("plain text").error, PictureError::NotAPicture);

    // Cut at every point: refused, or shown as far as it goes; the process survives.
    const QByteArray whole = readFile(kBaseline);
    ASSERT_FALSE(whole.isEmpty());
    // Cuts start at 3 bytes and grow by 151. Each cut must succeed exactly when an image comes
    // back.
    for (int n = 3; n < whole.size(); n += 151) {
        const ImageResult r = decodeJpeg(whole.left(n));
        EXPECT_EQ(r.ok(), !r.image.isNull()) << n;
    }
    EXPECT_TRUE(decodeJpeg(whole.left(whole.size() * 3 / 4)).ok()); // a truncated scan still shows
}

TEST(JpegDecoder, HugeDimensionsAreRefusedBeforeDecoding) {
    QByteArray bytes = readFile(kBaseline);
    const int sof = bytes.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    // Height and width of the start-of-frame segment: 60000 x 60000.
    bytes[sof + 5] = char(0xEA);
    bytes[sof + 6] = char(0x60);
    bytes[sof + 7] = char(0xEA);
    bytes[sof + 8] = char(0x60);
    EXPECT_EQ(decodeJpeg(bytes).error, PictureError::TooLarge);
}
