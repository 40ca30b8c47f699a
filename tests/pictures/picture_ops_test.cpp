/*
 * Checks the pixel operations on pictures: mirrors, quarter turns and the kind-numbered
 * transforms, greyscale conversion, colour keying, crop clamping and its page box, size reduction
 * under a byte limit and rotated sampling into a box. Small helpers build pictures whose pixels
 * can be told apart. abcdef gives six named colours in a 3 x 2 grid, so letters can spell any
 * rearrangement; twoColour gives a Format_Mono pattern, and gradient an RGB32 picture whose colour
 * varies with position. Each test runs an operation on such a source and compares sizes, formats,
 * single pixels or the whole result.
 */
#include "pictures/picture_ops.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace papyrin;

namespace {

// Six distinct colours for a 3 x 2 picture:  a b c / d e f.
const QRgb kColours[6] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
                          qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};

// Draws in RGB32 first and converts afterwards, so every format starts from the same pixels.
// Indexed8 gets exactly the six colours as its palette, so each pixel maps onto its own palette
// entry.
QImage abcdef(QImage::Format format) {
    QImage image(3, 2, QImage::Format_RGB32);
    for (int k = 0; k < 6; ++k)
        image.setPixel(k % 3, k / 3, kColours[k]);
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, QList<QRgb>(kColours, kColours + 6));
    return image.convertToFormat(format);
}

// The picture as letters, row by row, "/" between rows.
std::string letters(const QImage& image) {
    std::string out;
    for (int y = 0; y < image.height(); ++y) {
        if (y) out += '/';
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque so that formats with and without an alpha channel compare
            // equal against the opaque kColours. Any colour not in the table shows as '?'.
            const QRgb p = image.pixel(x, y) | 0xFF000000;
            char c = '?';
            for (int k = 0; k < 6; ++k)
                if (p == kColours[k]) c = char('a' + k);
            out += c;
        }
    }
    return out;
}

// Pixel index 1 is black through the colour table. The whole first column is black; elsewhere a
// pixel is black where 7x + 3y is a multiple of 5. For example, (1, 0) gives 7, so it stays white.
QImage twoColour(int w, int h) {
    QImage image(w, h, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 7 + y * 3) % 5 == 0 || x == 0) image.setPixel(x, y, 1);
    return image;
}

// Each channel depends on the position and wraps modulo 256; for x = 7 the red 280 comes back as
// 24.
QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 40 % 256, y * 60 % 256, (x * y) % 256));
    return image;
}

} // namespace

// The expected strings read the result row by row. Kind 0 swaps the rows and kind 1 reverses each
// row. Kind 2 builds row k from column 2 - k read upwards, and kind 3 builds row k from column k
// read downwards. quarterTurn builds row k from column 2 - k read downwards, which is a quarter
// turn anticlockwise. An unknown kind returns the picture unchanged.
TEST(PixelTransforms, MoveEveryPixelWhereTheKindSays) {
    const struct {
        const char* name;
        QImage (*apply)(const QImage&);
        const char* expected;
    } cases[] = {
        {"kind 0", [](const QImage& i) { return transformPixels(i, 0); }, "def/abc"},
        {"kind 1", [](const QImage& i) { return transformPixels(i, 1); }, "cba/fed"},
        {"kind 2", [](const QImage& i) { return transformPixels(i, 2); }, "fc/eb/da"},
        {"kind 3", [](const QImage& i) { return transformPixels(i, 3); }, "ad/be/cf"},
        {"unknown kind", [](const QImage& i) { return transformPixels(i, 7); }, "abc/def"},
        {"mirror both", [](const QImage& i) { return mirrorPixels(i, true, true); }, "fed/cba"},
        {"mirror top-bottom", [](const QImage& i) { return mirrorPixels(i, true, false); },
         "def/abc"},
        {"mirror left-right", [](const QImage& i) { return mirrorPixels(i, false, true); },
         "cba/fed"},
        {"quarter turn", [](const QImage& i) { return quarterTurn(i); }, "cf/be/ad"},
    };
    // The same cases run over four storage formats, so each operation must keep the pixel
    // arrangement whether the rows hold 32-bit, palette or 24-bit pixels.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                  QImage::Format_Indexed8, QImage::Format_RGB888}) {
        const QImage source = abcdef(format);
        for (const auto& c : cases)
            EXPECT_EQ(letters(c.apply(source)), c.expected) << c.name << ", format " << format;
    }
}

// Mirroring kinds 0 and 1, the double mirror and four quarter turns must each give back the
// picture exactly, on both a one-bit and a full-colour source. At 13 pixels wide, a mono row does
// not end on a byte boundary.
TEST(PixelTransforms, TwoColourPicturesStayTwoColourAndMirroringTwiceRestores) {
    const QImage mono = twoColour(13, 7);
    const QImage rgb = gradient(13, 7);
    for (const QImage& source : {mono, rgb}) {
        for (int kind = 0; kind < 2; ++kind)
            EXPECT_EQ(transformPixels(transformPixels(source, kind), kind), source) << kind;
        EXPECT_EQ(mirrorPixels(mirrorPixels(source, true, true), true, true), source);
        EXPECT_EQ(quarterTurn(quarterTurn(quarterTurn(quarterTurn(source)))), source);
    }
    // A turned mono picture stays one-bit and swaps width and height, 13 x 7 becoming 7 x 13. Its
    // top-left pixel comes from the source's top-right corner (12, 0), as an anticlockwise turn
    // requires.
    const QImage turned = quarterTurn(mono);
    EXPECT_EQ(turned.format(), QImage::Format_Mono);
    EXPECT_EQ(turned.size(), QSize(7, 13));
    EXPECT_EQ(turned.pixel(0, 0), mono.pixel(12, 0));
}

// The grey level is the truncated mean of red, green and blue. It is stored as an index into a
// palette of 256 greys in which index k is grey k, so pixelIndex equals the level.
TEST(Greyscale, EightBitsWithTheFullGreyPaletteAndTheTruncatedMean) {
    QImage source(3, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(10, 20, 31));    // 61 / 3 = 20
    source.setPixel(1, 0, qRgb(255, 255, 254)); // 764 / 3 = 254
    source.setPixel(2, 0, qRgb(0, 0, 2));       // 2 / 3 = 0
    const QImage grey = toGreyscale(source);
    ASSERT_EQ(grey.format(), QImage::Format_Indexed8);
    ASSERT_EQ(grey.colorCount(), 256);
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(grey.color(k), qRgb(k, k, k)) << k;
    EXPECT_EQ(grey.pixelIndex(0, 0), 20);
    EXPECT_EQ(grey.pixelIndex(1, 0), 254);
    EXPECT_EQ(grey.pixelIndex(2, 0), 0);

    // In twoColour the first column is black and (1, 0) is white, so the grey picture holds 0 and
    // 255 there.
    const QImage fromMono = toGreyscale(twoColour(9, 4));
    EXPECT_EQ(fromMono.pixelIndex(0, 0), 0);   // black
    EXPECT_EQ(fromMono.pixelIndex(1, 0), 255); // white
}

// In a 4-pixel-wide gradient the red is always a multiple of 40, so no gradient pixel can match
// qRgb(1, 2, 3). Exactly the two set pixels must therefore turn transparent. The one at the top
// right shows that every pixel of the key colour goes, not only the corner the colour was taken
// from.
TEST(Transparency, OnlyPixelsOfTheColourDisappear) {
    QImage source = gradient(4, 3);
    source.setPixel(0, 2, qRgb(1, 2, 3));
    source.setPixel(3, 0, qRgb(1, 2, 3));
    EXPECT_EQ(automaticTransparentColor(source), qRgb(1, 2, 3)); // the bottom-left pixel
    const QImage masked = withTransparentColor(source, qRgb(1, 2, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool key = (x == 0 && y == 2) || (x == 3 && y == 0);
            EXPECT_EQ(qAlpha(masked.pixel(x, y)), key ? 0 : 255) << x << "," << y;
        }
}

// The cases show the clamping rules. Negative margins become 0, and left and top are capped at one
// less than the width or height. Right and bottom are then capped so that at least one column and
// one row remain, e.g. 100 - 30 - 1 = 69 and 50 - 20 - 1 = 29. An empty picture gets no margins.
TEST(Crop, MarginsAreClampedSoThatSomethingRemains) {
    const struct {
        QSize size;
        CropMargins in, out;
    } cases[] = {
        {{100, 50}, {10, 5, 20, 6}, {10, 5, 20, 6}},
        {{100, 50}, {150, 0, 0, 0}, {99, 0, 0, 0}}, // left beyond the width: width - 1
        {{100, 50}, {0, 80, 0, 0}, {0, 49, 0, 0}},
        {{100, 50}, {30, 0, 80, 0}, {30, 0, 69, 0}}, // one column stays
        {{100, 50}, {99, 0, 5, 0}, {99, 0, 0, 0}},
        {{100, 50}, {0, 20, 0, 30}, {0, 20, 0, 29}},
        {{100, 50}, {-4, -1, -2, -3}, {0, 0, 0, 0}},
        {{0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const CropMargins got = clampCrop(c.size, c.in);
        EXPECT_EQ(got, c.out) << c.in.left << " " << c.in.top << " " << c.in.right << " "
                              << c.in.bottom;
        // Cropping with the clamped margins leaves the width minus left and right and the height
        // minus top and bottom. The empty picture is cropped as well, but its size is not checked.
        const QImage cropped = cropPixels(QImage(c.size, QImage::Format_RGB32), got);
        if (!c.size.isEmpty()) {
            EXPECT_EQ(cropped.width(), c.size.width() - got.left - got.right);
            EXPECT_EQ(cropped.height(), c.size.height() - got.top - got.bottom);
        }
    }
}

TEST(Crop, ThePictureKeepsItsScaleAndItsPlace) {
    // 10 of 100 pixels cut on the left of a 5 cm picture: 0.5 cm further right, 4.5 cm wide.
    const QRectF box = croppedBox(QRectF(2, 3, 5, 4), {100, 80}, {10, 0, 0, 0});
    EXPECT_DOUBLE_EQ(box.x(), 2.5);
    EXPECT_DOUBLE_EQ(box.width(), 4.5);
    EXPECT_DOUBLE_EQ(box.y(), 3);
    EXPECT_DOUBLE_EQ(box.height(), 4);

    // The box shrinks in proportion to the pixels cut. 8 cm over 80 pixels is 0.1 cm per pixel, so
    // margins 8, 4, 16, 8 move the corner by 0.8 and 0.4 and leave 8 - 2.4 = 5.6 by 4 - 1.2 = 2.8.
    // A picture of zero pixels leaves the box unchanged.
    const QRectF all = croppedBox(QRectF(0, 0, 8, 4), {80, 40}, {8, 4, 16, 8});
    EXPECT_DOUBLE_EQ(all.x(), 0.8);
    EXPECT_DOUBLE_EQ(all.y(), 0.4);
    EXPECT_DOUBLE_EQ(all.width(), 5.6);
    EXPECT_DOUBLE_EQ(all.height(), 2.8);
    EXPECT_EQ(croppedBox(QRectF(1, 1, 2, 2), {0, 0}, {1, 0, 0, 0}), QRectF(1, 1, 2, 2));

    const QImage source = gradient(10, 6);
    // Margins 2, 1, 3, 2 on a 10 x 6 picture leave 5 x 3, and pixel (x, y) of the cut is source
    // pixel (x + 2, y + 1).
    const QImage cut = cropPixels(source, {2, 1, 3, 2});
    ASSERT_EQ(cut.size(), QSize(5, 3));
    EXPECT_EQ(cut.pixel(0, 0), source.pixel(2, 1));
    EXPECT_EQ(cut.pixel(4, 2), source.pixel(6, 3));
}

// The data size is width x height x bits / 8 bytes. Above the limit, both sides are divided by the
// square root of size over limit: 4000 x 2000 at 8 bits is 8,000,000 bytes, a factor of about
// 2.83, giving 1414 x 707. Pictures under the limit, and any picture with a limit of 0, are left
// alone. For 100000 x 1 at 24 bits the factor is about 548, so the width becomes 183 from about
// 182.6 and the height of about 0.002 is held at one pixel.
TEST(ReduceLargeBitmap, KeepsTheDataNearTheLimit) {
    const struct {
        QSize in;
        int bits;
        qint64 limit;
        QSize out;
    } cases[] = {
        {{2000, 2000}, 24, 1000000, {577, 577}}, // 12,000,000 bytes: factor sqrt(12)
        {{1000, 1000}, 24, 1000000, {577, 577}}, // 3,000,000 bytes: factor sqrt(3)
        {{2000, 2000}, 1, 1000000, {2000, 2000}}, {{4000, 2000}, 8, 1000000, {1414, 707}},
        {{500, 500}, 24, 1000000, {500, 500}},    {{2000, 2000}, 24, 0, {2000, 2000}}, // no limit
        {{100000, 1}, 24, 1, {183, 1}}, // never below one pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(reducedBitmapSize(c.in, c.bits, c.limit), c.out)
            << c.in.width() << "x" << c.in.height();

    QImage indexed16(10, 10, QImage::Format_Indexed8);
    indexed16.setColorCount(16);
    QImage indexed256(10, 10, QImage::Format_Indexed8);
    indexed256.setColorCount(256);
    // The bit count follows the storage: 1 for mono, 4 or 8 for a palette of 16 or 256 colours,
    // and 24 for both RGB32 and ARGB32, so an alpha channel does not add to the estimate.
    EXPECT_EQ(reductionBitsPerPixel(twoColour(8, 8)), 1);
    EXPECT_EQ(reductionBitsPerPixel(indexed16), 4);
    EXPECT_EQ(reductionBitsPerPixel(indexed256), 8);
    EXPECT_EQ(reductionBitsPerPixel(gradient(2, 2)), 24);
    EXPECT_EQ(reductionBitsPerPixel(QImage(2, 2, QImage::Format_ARGB32)), 24);

    // A 2000 x 2000 RGB32 picture counts as 24 bits, 12,000,000 bytes, so it shrinks by the square
    // root of 12 to 577 x 577. A uniform fill keeps its colour through the resampling.
    QImage big(2000, 2000, QImage::Format_RGB32);
    big.fill(qRgb(12, 34, 56));
    const QImage reduced = reduceLargeBitmap(big, 1000000);
    EXPECT_EQ(reduced.size(), QSize(577, 577));
    EXPECT_EQ(reduced.pixel(300, 300) | 0xFF000000, qRgb(12, 34, 56));
}

// The angle is given in tenths of a degree, so 900 is a quarter turn and 1800 a half turn. The
// result's topLeft places the sampled image on the page.
TEST(SampleRotated, QuarterAndHalfTurnsMatchThePixelOperations) {
    const QImage source = gradient(6, 4);
    const auto same = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((a.pixel(x, y) | 0xFF000000) != (b.pixel(x, y) | 0xFF000000)) return false;
        return true;
    };
    const RotatedImage none = sampleRotated(source, QRectF(10, 20, 6, 4), 0);
    EXPECT_EQ(none.topLeft, QPoint(10, 20));
    EXPECT_TRUE(same(none.image, source));

    // Anticlockwise on the page, like the dialog's quarter turn; about the box centre.
    const RotatedImage quarter = sampleRotated(source, QRectF(10, 20, 6, 4), 900);
    // Turning the 6 x 4 box about its centre (13, 22) gives a 4 x 6 box whose top-left is (13 - 2,
    // 22 - 3) = (11, 19).
    EXPECT_EQ(quarter.topLeft, QPoint(11, 19));
    EXPECT_TRUE(same(quarter.image, quarterTurn(source)));

    const RotatedImage half = sampleRotated(source, QRectF(0, 0, 6, 4), 1800);
    EXPECT_TRUE(same(half.image, mirrorPixels(source, true, true)));

    // A box twice the picture's size samples each source pixel twice in each direction.
    const RotatedImage scaled = sampleRotated(source, QRectF(0, 0, 12, 8), 0);
    ASSERT_EQ(scaled.image.size(), QSize(12, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(scaled.image.pixel(x, y) | 0xFF000000, source.pixel(x / 2, y / 2))
                << x << "," << y;
}

// At 450, an eighth turn, the 40 x 40 square becomes a diamond about 40 x 1.414 = 56.6 pixels
// wide. The corners of its bounding image lie outside the turned square and stay transparent,
// while the centre is opaque red.
TEST(SampleRotated, OutsideTheTurnedBoxIsTransparentAndTheClipLimitsTheWork) {
    QImage source(40, 40, QImage::Format_RGB32);
    source.fill(Qt::red);
    const RotatedImage diamond = sampleRotated(source, QRectF(0, 0, 40, 40), 450);
    ASSERT_FALSE(diamond.image.isNull());
    EXPECT_NEAR(diamond.image.width(), 40 * std::sqrt(2.0), 2);
    EXPECT_EQ(qAlpha(diamond.image.pixel(0, 0)), 0);
    const QPoint mid(diamond.image.width() / 2, diamond.image.height() / 2);
    EXPECT_EQ(diamond.image.pixel(mid), qRgb(255, 0, 0));

    // A clip limits the output to that page rectangle, so the image starts at the clip's corner
    // and has the clip's size. A clip off the turned box gives a null image, as do a null source
    // and a box of zero width.
    const RotatedImage clipped =
        sampleRotated(source, QRectF(0, 0, 40, 40), 450, QRect(15, 15, 10, 5));
    EXPECT_EQ(clipped.topLeft, QPoint(15, 15));
    EXPECT_EQ(clipped.image.size(), QSize(10, 5));
    EXPECT_TRUE(
        sampleRotated(source, QRectF(0, 0, 40, 40), 450, QRect(500, 500, 5, 5)).image.isNull());
    EXPECT_TRUE(sampleRotated(QImage(), QRectF(0, 0, 40, 40), 450).image.isNull());
    EXPECT_TRUE(sampleRotated(source, QRectF(0, 0, 0, 40), 450).image.isNull());
}
