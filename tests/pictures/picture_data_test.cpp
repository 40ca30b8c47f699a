/*
 * Checks PictureData on its own, covering kind tags, natural size in cm, undecodable record bytes,
 * the bitmap round trip, key-colour transparency and metafiles. The helper drawn() paints a
 * picture across a whole white 40 x 30 page, so any result can be compared with page() pixel by
 * pixel. Undecodable bytes must be kept unchanged and drawn as a light grey placeholder, while
 * empty data draws nothing. Metafiles keep their bytes, take their size from their frame, and
 * share one rendering between copies.
 */
#include "pictures/picture_data.h"

#include "pictures/codecs/emf_renderer.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

using namespace papyrin;

namespace {

// A white page, so any drawing shows up as a changed pixel.
QImage page() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Fills the whole page with the picture, optionally letting one colour show the paper through.
QImage drawn(const PictureData& picture, std::optional<QRgb> transparent = std::nullopt) {
    QImage image = page();
    QPainter painter(&image);
    picture.draw(painter, QRectF(0, 0, 40, 30), transparent);
    return image;
}

} // namespace

// The tags written are checked against the record layout with the picture records; here
// only that no other spelling is taken for one of them.
TEST(PictureData, OnlyTheTwoLowerCaseKindTagsAreKnown) {
    // Wrong case, near misses and the empty string must all be rejected.
    for (const char* tag : {"wmf", "BMP", "Emf", "bm", "bmpx", ""})
        EXPECT_FALSE(pictureKindFromTag(tag).has_value()) << tag;
}

TEST(PictureData, ABitmapOfTheStartResolutionHasItsSizeOnPaper) {
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const PictureData picture = PictureData::fromImage(image);
    // 118.11 pixels per cm is 300 dpi: 3000 / 118.11 = 25.4 cm and 2000 / 118.11 ≈ 16.93 cm. An
    // empty picture has no natural size.
    const auto cm = picture.naturalSizeCm({118.11023622047244, 118.11023622047244});
    ASSERT_TRUE(cm.has_value());
    EXPECT_NEAR(cm->width(), 25.4, 1e-9);
    EXPECT_NEAR(cm->height(), 16.93, 0.005);
    EXPECT_FALSE(PictureData().naturalSizeCm({118, 118}).has_value());
}

TEST(PictureData, RecordBytesAreKeptEvenWhenTheyDoNotDecode) {
    const QByteArray garbage("BM this is no bitmap at all");
    const PictureData broken = PictureData::fromRecord(PictureKind::Bitmap, garbage);
    EXPECT_EQ(broken.bytes(), garbage);
    EXPECT_FALSE(broken.isUsable());
    // Undecodable bytes of either kind draw the light grey placeholder 224, 224, 224. Empty data
    // leaves the page exactly as it was.
    EXPECT_EQ(drawn(broken).pixel(20, 3), qRgb(224, 224, 224)); // the placeholder

    const PictureData brokenMetafile = PictureData::fromRecord(PictureKind::Metafile, garbage);
    EXPECT_EQ(brokenMetafile.bytes(), garbage);
    EXPECT_FALSE(brokenMetafile.isUsable());
    EXPECT_EQ(drawn(brokenMetafile).pixel(20, 3), qRgb(224, 224, 224));

    const PictureData empty = PictureData::fromRecord(PictureKind::Bitmap, {});
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(drawn(empty), page());
    EXPECT_EQ(drawn(PictureData()), page());
}

TEST(PictureData, BitmapsRoundTripThroughTheirRecordBytes) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(3, 2, qRgb(200, 0, 100));
    const PictureData picture = PictureData::fromImage(image);
    const PictureData reread = PictureData::fromRecord(picture.kind(), picture.bytes());
    EXPECT_EQ(reread.bytes(), picture.bytes());
    EXPECT_EQ(reread.image().pixel(3, 2), qRgb(200, 0, 100));
    // Rendering the 4 x 3 bitmap at 8 x 6 doubles it, so source pixel (3, 2) covers (6..7, 4..5),
    // and (7, 5) keeps its colour.
    EXPECT_EQ(reread.renderImage({8, 6}).pixel(7, 5), qRgb(200, 0, 100));
}

TEST(PictureData, TheTransparentColourLetsThePaperShowThrough) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    const PictureData picture = PictureData::fromImage(image);
    const QImage plain = drawn(picture);
    EXPECT_EQ(plain.pixel(5, 15), qRgb(0, 0, 255));
    // Keyed blue shows the white paper while red stays red. Keying red on the next call hides red
    // instead, so the key is applied on each draw.
    const QImage keyed = drawn(picture, qRgb(0, 0, 255));
    EXPECT_EQ(keyed.pixel(5, 15), qRgb(255, 255, 255));
    EXPECT_EQ(keyed.pixel(35, 15), qRgb(255, 0, 0));
    EXPECT_EQ(drawn(picture, qRgb(255, 0, 0)).pixel(35, 15), qRgb(255, 255, 255)); // new colour
}

TEST(PictureData, MetafilesKeepTheirBytesAndTakeTheirSizeFromTheFrame) {
    QFile f(test::corpusMetafile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const PictureData picture = PictureData::fromRecord(PictureKind::Metafile, bytes);
    EXPECT_EQ(picture.bytes(), bytes);
    EXPECT_TRUE(picture.image().isNull());
    const QSize frame = *emfFrameSize(bytes);
    // A metafile's natural size ignores the resolution, which is why (1, 1) serves: frame / 1000
    // in cm.
    const QSizeF cm = *picture.naturalSizeCm({1, 1});
    EXPECT_DOUBLE_EQ(cm.width(), frame.width() / 1000.0);
    EXPECT_DOUBLE_EQ(cm.height(), frame.height() / 1000.0);
    EXPECT_EQ(picture.renderImage({50, 20}).size(), QSize(50, 20));
    // The copy returns an image with the same cacheKey, so both share one rendering rather than
    // rendering twice.
    const PictureData copy = picture; // copies share the rendering
    EXPECT_EQ(copy.renderImage({50, 20}).cacheKey(), picture.renderImage({50, 20}).cacheKey());
}
