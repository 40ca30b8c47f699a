/*
 * Checks the PCX decoder on hand-made files. The pcx helper writes a 128-byte header for
 * run-length encoded 1-bit data and appends the given data bytes, and row turns one decoded row
 * into text. The tests cover runs and literals, several planes, runs that cross plane and row
 * borders, malformed headers and data, and loading from disk, where a missing file must be
 * NotFound and an empty one a ReadError.
 */
#include "pictures/codecs/pcx_decoder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using namespace papyrin;

namespace {

// Unwritten fields stay zero, so xmin, ymin and xmax are 0. In these tests the width comes out as
// bytesPerLine * 8 and the height as ymax + 1, so pcx(1, 2, 1, ...) decodes to 16x2.
QByteArray pcx(int ymax, int bytesPerLine, int planes, const QByteArray& data) {
    QByteArray header(128, '\0');
    header[0] = 0x0A; // manufacturer
    header[1] = 5;    // version
    header[2] = 1;    // run-length encoded
    header[3] = 1;    // bits per pixel and plane
    qToLittleEndian<qint16>(qint16(ymax), header.data() + 10);
    header[65] = char(planes);
    qToLittleEndian<qint16>(qint16(bytesPerLine), header.data() + 66);
    return header + data;
}

// The row as '#' for black and '.' for white.
std::string row(const QImage& image, int y) {
    // Only exact opaque black counts as '#'; any other colour prints '.'.
    std::string s;
    for (int x = 0; x < image.width(); ++x)
        s += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
    return s;
}

} // namespace

TEST(PcxDecoder, RunsAndLiteralsGiveBlackForSetBits) {
    // Row 0: literal 0x81, run of one 0xF0 (it needs the run form); row 1: a run of two 0x0F.
    const QByteArray data("\x81\xC1\xF0\xC2\x0F", 5);
    // 0xC1 marks a run of one, since its top two bits are set. 0x81 lacks them and is a literal,
    // while 0xF0 has them and so could only be stored as a run.
    const ImageResult r = decodePcx(pcx(1, 2, 1, data));
    ASSERT_TRUE(r.ok()) << qPrintable(r.detail);
    ASSERT_EQ(r.image.size(), QSize(16, 2));
    // Set bits are black: 0x81 = 10000001 gives "#......#" and 0xF0 gives "####....".
    EXPECT_EQ(row(r.image, 0), "#......#####....");
    EXPECT_EQ(row(r.image, 1), "....####....####");
}

TEST(PcxDecoder, PlanesGoIntoTheSameRowAndRunsMayCrossRows) {
    // Two planes of one byte per row: the second one shows. One run of four covers both
    // planes of both rows.
    const ImageResult planes = decodePcx(pcx(1, 1, 2, QByteArray("\x3F\x01\x2A\x02", 4)));
    ASSERT_TRUE(planes.ok());
    // The first plane's 0x3F leaves no black; only the second plane's 0x01 and 0x02 appear.
    EXPECT_EQ(row(planes.image, 0), ".......#");
    EXPECT_EQ(row(planes.image, 1), "......#.");

    // 0xC4 repeats 0x3C = 00111100 four times, filling both planes of row 0 and then both planes
    // of row 1.
    const ImageResult across = decodePcx(pcx(1, 1, 2, QByteArray("\xC4\x3C", 2)));
    ASSERT_TRUE(across.ok());
    EXPECT_EQ(row(across.image, 0), "..####..");
    EXPECT_EQ(row(across.image, 1), "..####..");
}

TEST(PcxDecoder, ShortOrEmptyDataIsAReadError) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no header", QByteArray(100, '\0')},
        {"zero bytes per line", pcx(0, 0, 1, QByteArray(10, '\0'))},
        {"zero height", pcx(-1, 1, 1, QByteArray(10, '\0'))},
        {"no planes", pcx(0, 1, 0, QByteArray(10, '\0'))},
        {"data ends early", pcx(3, 2, 1, QByteArray("\x00\x00\x00", 3))},
        {"run without its value", pcx(0, 2, 1, QByteArray("\x00\xC1", 2))},
        {"claims a huge picture", pcx(30000, 30000, 1, QByteArray("\xFF\x00", 2))},
    };
    // "Data ends early" declares four rows of two bytes, eight in all, but gives three. "Run
    // without its value" ends right after the run byte. None may be NotFound, which the disk test
    // requires for missing files.
    for (const auto& c : cases) {
        const ImageResult r = decodePcx(c.bytes);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error, PictureError::NotFound) << c.name;
    }
}

TEST(PcxDecoder, MissingFilesAreNotFoundAndEmptyFilesAreReadErrors) {
    QTemporaryDir dir;
    // A path that does not exist must be NotFound.
    EXPECT_EQ(loadPcxFile(dir.filePath("missing.pcx")).error, PictureError::NotFound);
    QFile empty(dir.filePath("empty.pcx"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(loadPcxFile(empty.fileName()).error, PictureError::ReadError);
    QFile good(dir.filePath("good.pcx"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    // The literal 0x80 sets only the high bit, so just the first of eight pixels is black.
    good.write(pcx(0, 1, 1, QByteArray("\x80", 1)));
    good.close();
    const ImageResult r = loadPcxFile(good.fileName());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(row(r.image, 0), "#.......");
}
