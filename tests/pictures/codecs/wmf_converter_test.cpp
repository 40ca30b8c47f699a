/*
 * Checks the WMF decoder against the shared corpus and against hand-made damage. It verifies that
 * each file decodes to a picture that is not blank, and that the pixel size follows the requested
 * resolution. Truncated or non-WMF bytes must be refused, and scrambled bytes must not crash. A
 * separate case checks that repairLibwmfSvg turns SVG text and font names holding raw `&`, `<`,
 * `>`, non-UTF-8 bytes or control bytes into XML that parses. The corpus cases skip themselves
 * when the shared corpus is absent.
 */
#include "pictures/codecs/wmf_converter.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

using namespace papyrin;

namespace {

// An unreadable file yields an empty array instead of an error, so it surfaces as a failing decode
// in the test that uses it.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 96 pixels per inch expressed per centimetre on both axes, about 37.8.
const PictureResolution kScreen{96 / 2.54, 96 / 2.54};

} // namespace

TEST(WmfConverter, EveryCorpusFileBecomesAPicture) {
    SKIP_WITHOUT_SHARED_CORPUS();
    QDir dir(test::sharedCorpus("wmf"));
    const QStringList files = dir.entryList({"*.wmf"}, QDir::Files);
    // At least ten files are required, so an empty or wrong folder cannot let the loop below pass
    // without checking anything.
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        const QByteArray bytes = readFile(dir.filePath(name));
        EXPECT_TRUE(looksLikeWmf(bytes)) << qPrintable(name);
        const ImageResult r = decodeWmf(bytes, kScreen);
        ASSERT_TRUE(r.ok()) << qPrintable(name) << ": " << qPrintable(r.detail);
        // Something was drawn on the white paper.
        const QImage small =
            r.image.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The image is first shrunk to 64 x 64 with smooth filtering, so thin strokes blend into
        // off-white pixels instead of being skipped. The scan stops at the first pixel that is not
        // pure white.
        bool drawn = false;
        for (int y = 0; y < 64 && !drawn; ++y)
            for (int x = 0; x < 64 && !drawn; ++x)
                drawn = small.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(drawn) << qPrintable(name);
    }
}

TEST(WmfConverter, TheResolutionSetsThePixelSize) {
    SKIP_WITHOUT_SHARED_CORPUS();
    const QByteArray bytes = readFile(test::sharedCorpus("wmf/formula1.wmf"));
    // Doubling the resolution from 20 to 40 pixels per cm must double both sides, within 2 pixels
    // for rounding; a width of 100 at 20 gives 198 to 202 at 40.
    const QSize low = decodeWmf(bytes, {20, 20}).image.size();
    const QSize high = decodeWmf(bytes, {40, 40}).image.size();
    EXPECT_NEAR(high.width(), 2 * low.width(), 2);
    EXPECT_NEAR(high.height(), 2 * low.height(), 2);
}

TEST(WmfConverter, TextsAndFontNamesAreMadeValidXml) {
    // Each input is placed raw inside a text element, and the expected text is what an XML reader
    // must return after repair. Non-UTF-8 bytes must come out as the shown umlaut word, the
    // control byte `\x01` as a space, and empty text as empty.
    const struct {
        QByteArray in;
        QString text;
    } cases[] = {
        {"a & b", "a & b"},
        {"x < y > z", "x < y > z"},
        {"Gr\xF6\xDF"
         "e",
         QString::fromUtf8("Größe")},
        {"tab\x01stop", "tab stop"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The style attribute holds an unescaped `&` and angle brackets too, so the repair must
        // escape attribute values as well. The check below wants the font name back unchanged
        // after XML decoding.
        const QByteArray svg =
            "<svg width=\"10\" height=\"10\">\n<text x=\"0\" y=\"0\" style=\"font-family:A&B<C>; "
            "font-size:3\"\n\t>" +
            c.in + "</text>\n</svg>\n";
        QXmlStreamReader xml(repairLibwmfSvg(svg));
        QString text, style;
        // The whole document is read, so hasError also covers anything broken after the text
        // element.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
                style = xml.attributes().value("style").toString();
                text = xml.readElementText();
            }
        }
        EXPECT_FALSE(xml.hasError()) << c.in.constData() << ": " << qPrintable(xml.errorString());
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(style.startsWith("font-family:A&B<C>;")) << qPrintable(style);
    }
}

TEST(WmfConverter, DamagedFilesAreReadErrors) {
    SKIP_WITHOUT_SHARED_CORPUS();
    QByteArray placeable = readFile(test::sharedCorpus("wmf/sample.wmf"));
    ASSERT_TRUE(looksLikeWmf(placeable));
    // Thirty bytes are too few to hold a complete picture, so decoding must fail.
    EXPECT_FALSE(decodeWmf(placeable.left(30), kScreen).ok());
    QByteArray scrambled = placeable;
    // Every seventh byte from offset 40 on becomes 0xFF; the first 40 bytes stay intact, so the
    // file still starts like a WMF while its records are damaged.
    for (int i = 40; i < scrambled.size(); i += 7)
        scrambled[i] = char(0xFF);
    decodeWmf(scrambled, kScreen); // refused or drawn, but no crash
    // Five bytes of plain text must be classed as not a picture, not as a read error.
    EXPECT_EQ(decodeWmf("hello", kScreen).error, PictureError::NotAPicture);
}
