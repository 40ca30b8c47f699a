/*
 * Checks loading pictures from bytes and from files. Raster formats must be recognised by content
 * alone and stored as BMP bitmaps, and SVG must be rasterised at the requested resolution, with
 * its paper size taken from the root element. Each failure must map to its error kind, and a TGA
 * must be read only when its file name gives the suffix. The corpus sweep requires every valid
 * file to load, draw and report a size, and every damaged one to be refused or drawn without
 * crashing. The corpus checks work with the small corpus alone and use the shared one where
 * present.
 */
#include "pictures/picture_loader.h"

#include "pictures/codecs/svg_raster.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

using namespace papyrin;

namespace {

// 300 dpi expressed as pixels per cm.
const PictureResolution kStart{118.11023622047244, 118.11023622047244};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A uniform colour with one yellow corner pixel, so lossy formats still give a known colour away
// from the corner.
QImage sample(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    image.setPixel(0, 0, qRgb(255, 255, 0));
    return image;
}

// Quality 100 keeps lossy formats close to the source. A failed write marks the test and returns
// whatever bytes were written.
QByteArray written(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    EXPECT_TRUE(writer.write(image)) << format << ": " << qPrintable(writer.errorString());
    return bytes;
}

// True when drawing the picture on white paper changes at least one pixel.
bool drawsSomething(const PictureData& picture) {
    QImage page(64, 48, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The picture is inset 2 pixels. end() finishes painting before the pixels are read.
    picture.draw(painter, QRectF(2, 2, 60, 44));
    painter.end();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

} // namespace

TEST(PictureLoader, RasterFormatsAreRecognisedByContentAndStoredAsBitmaps) {
    const QImage image = sample(30, 20);
    const struct {
        const char* format;
        PictureFormat expected;
    } cases[] = {
        {"png", PictureFormat::OtherRaster},  {"gif", PictureFormat::OtherRaster},
        {"tiff", PictureFormat::OtherRaster}, {"webp", PictureFormat::OtherRaster},
        {"jpeg", PictureFormat::Jpeg},        {"bmp", PictureFormat::Bmp},
    };
    for (const auto& c : cases) {
        // Qt writes no GIF: that one is a small file made for this test.
        const QByteArray bytes = c.format == std::string("gif")
                                     ? readFile(PAPYRIN_TEST_DATA "/pictures/sample.gif")
                                     : written(image, c.format);
        // No file name is given, so recognition rests on the content alone.
        const PictureLoad load = loadPictureBytes(bytes, kStart); // no file name to help
        ASSERT_TRUE(load.ok()) << c.format << ": " << qPrintable(load.detail);
        EXPECT_EQ(load.format, c.expected) << c.format;
        EXPECT_EQ(load.picture.kind(), PictureKind::Bitmap) << c.format;
        // Every raster format is stored as BMP bytes, and decoding those bytes must give the same
        // pixel that the picture shows.
        EXPECT_TRUE(load.picture.bytes().startsWith("BM")) << c.format;
        EXPECT_EQ(load.picture.image().size(), QSize(30, 20)) << c.format;
        // The stored bytes give back the picture that is shown.
        EXPECT_EQ(decodeBmp(load.picture.bytes()).image.pixel(5, 5),
                  load.picture.image().pixel(5, 5));
        const QRgb p = load.picture.image().pixel(15, 10);
        // The blue channel is allowed 6 steps of loss, for JPEG and WebP.
        EXPECT_NEAR(qBlue(p), 200, 6) << c.format;
    }
}

TEST(PictureLoader, SvgIsRasterisedAtThePictureResolution) {
    const QByteArray cm =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2cm\" height=\"1cm\" "
        "viewBox=\"0 0 20 10\"><rect width=\"20\" height=\"10\" fill=\"red\"/></svg>";
    // Two cm at 100 pixels per cm gives 200 pixels wide; 1 cm at 50 gives 50 high. The centre
    // pixel must be the red of the rectangle.
    const PictureLoad load = loadPictureBytes(cm, {100, 50});
    ASSERT_TRUE(load.ok()) << qPrintable(load.detail);
    EXPECT_EQ(load.format, PictureFormat::Svg);
    EXPECT_EQ(load.picture.image().size(), QSize(200, 50));
    EXPECT_EQ(load.picture.image().pixel(100, 25), qRgb(255, 0, 0));

    const struct {
        QByteArray root;
        QSizeF cm;
    } sizes[] = {
        {"<svg width=\"96\" height=\"48px\">", {2.54, 1.27}},
        {"<svg width=\"72pt\" height=\"1in\">", {2.54, 2.54}},
        {"<svg viewBox=\"0 0 192 96\">", {5.08, 2.54}},
        {"<svg width=\"10mm\" viewBox=\"0 0 40 20\">", {1.0, 0.5}},
    };
    // The units are traced as follows: 96 px at 96 per inch is 2.54 cm, and 72 pt is one inch. A
    // viewBox alone counts user units as pixels, so 192 gives 5.08. A 10 mm width with a 40 x 20
    // viewBox takes its height from the aspect ratio: 0.5 cm.
    for (const auto& s : sizes) {
        const auto got = svgPaperSizeCm(s.root + "</svg>");
        ASSERT_TRUE(got.has_value()) << s.root.constData();
        EXPECT_NEAR(got->width(), s.cm.width(), 1e-9) << s.root.constData();
        EXPECT_NEAR(got->height(), s.cm.height(), 1e-9) << s.root.constData();
    }
}

TEST(PictureLoader, FailuresSayWhatWentWrong) {
    QTemporaryDir dir;
    // A missing file gives NotFound, while text, empty bytes or a text file give NotAPicture. The
    // 12-bit JPEG, checked only with the shared corpus, must be Unsupported.
    EXPECT_EQ(loadPictureFile(dir.filePath("missing.png"), kStart).error, PictureError::NotFound);
    EXPECT_EQ(loadPictureBytes("just some words", kStart).error, PictureError::NotAPicture);
    EXPECT_EQ(loadPictureBytes(QByteArray(), kStart).error, PictureError::NotAPicture);
    EXPECT_EQ(loadPictureFile(test::smallCorpus("README.md"), kStart).error,
              PictureError::NotAPicture);
    if (test::haveSharedCorpus()) { // a 12-bit JPEG of the libjpeg-turbo test images
        EXPECT_EQ(loadPictureFile(test::sharedCorpus("jpeg/monkey12.jpg"), kStart).error,
                  PictureError::Unsupported);
    }
    QByteArray png = written(sample(8, 8), "png");
    // Half a PNG keeps its signature, so it is recognised but fails to decode: ReadError, not
    // NotAPicture.
    png.truncate(png.size() / 2);
    EXPECT_EQ(loadPictureBytes(png, kStart).error, PictureError::ReadError);
    EXPECT_FALSE(loadPictureBytes(png, kStart).ok());
}

TEST(PictureLoader, AFileNamedByItsSuffixIsReadWhenItsContentHasNoSignature) {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.tga");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray tga;
    // An uncompressed true-colour TGA 2.0 of 5 x 4 pixels, first row at the top.
    tga = QByteArray(18, '\0');
    tga[2] = 2;
    tga[12] = 5;
    tga[14] = 4;
    tga[16] = 24;
    tga[17] = 0x20;
    // Twenty pixels fill the 5 x 4 image, each the same three bytes in blue, green, red order;
    // they are read back as rgb(30, 120, 200).
    for (int i = 0; i < 20; ++i)
        tga += QByteArray("\xC8\x78\x1E", 3);                         // blue, green, red
    tga += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18); // the 2.0 footer
    f.write(tga);
    f.close();
    const PictureLoad load = loadPictureFile(path, kStart);
    ASSERT_TRUE(load.ok()) << qPrintable(load.detail);
    EXPECT_EQ(load.picture.image().size(), QSize(5, 4));
    EXPECT_EQ(load.picture.image().pixel(2, 2), qRgb(30, 120, 200));
    // The same bytes without the file name are refused, since this content has no signature and
    // only the suffix identifies it.
    EXPECT_EQ(loadPictureBytes(tga, kStart).error, PictureError::NotAPicture); // without its name
}

// WMF files are converted and load as bitmaps, while EMF files stay metafiles.
TEST(PictureLoader, EveryCorpusPictureLoadsAndDrawsAndEveryBrokenOneIsHandled) {
    // Without the shared corpus: the small one, which has no Windows metafiles.
    const struct {
        const char* folder;
        const char* pattern;
        bool valid;
        PictureKind kind;
    } folders[] = {
        {"bmp/good", "*.bmp", true, PictureKind::Bitmap},
        {"jpeg", "test*.jpg", true, PictureKind::Bitmap},
        {"wmf", "*.wmf", true, PictureKind::Bitmap},
        {"emf/good", "*.emf", true, PictureKind::Metafile},
        {"bmp/bad", "*.bmp", false, PictureKind::Bitmap},
        {"emf/corrupted", "*.emf", false, PictureKind::Metafile},
    };
    for (const auto& f : folders) {
        QDir dir(test::corpusFolder(f.folder));
        const QStringList files = dir.entryList({f.pattern}, QDir::Files);
        // Folders are skipped only when the shared corpus is absent and the folder is missing.
        // With the shared corpus, a missing folder gives an empty list and fails below.
        if (!test::haveSharedCorpus() && !dir.exists()) continue;
        ASSERT_FALSE(files.isEmpty()) << f.folder;
        for (const QString& name : files) {
            const QString path = dir.filePath(name);
            const PictureLoad load = loadPictureFile(path, kStart);
            const std::string what = std::string(f.folder) + "/" + name.toStdString();
            // Damaged files that load are drawn to exercise the drawing path; what they draw is
            // not checked.
            if (!f.valid) {
                // Refused, or taken and drawn (perhaps as the placeholder): never a crash.
                if (load.ok()) drawsSomething(load.picture);
                continue;
            }
            ASSERT_TRUE(load.ok()) << what << ": " << qPrintable(load.detail);
            EXPECT_EQ(load.picture.kind(), f.kind) << what;
            EXPECT_TRUE(load.picture.isUsable()) << what;
            // Only these two EMF files are expected to leave the page white; every other valid
            // file must change at least one pixel.
            const bool empty = name == "test-030.emf" || name == "test-038.emf";
            EXPECT_EQ(drawsSomething(load.picture), !empty) << what;
            if (f.kind == PictureKind::Metafile) {
                // Metafiles must be stored byte for byte as read from disk, and every valid
                // picture must report a positive natural width at the start resolution.
                EXPECT_EQ(load.picture.bytes(), readFile(path)) << what; // stored unchanged
            }
            const auto cm = load.picture.naturalSizeCm(kStart);
            ASSERT_TRUE(cm.has_value()) << what;
            EXPECT_GT(cm->width(), 0) << what;
        }
    }
}
