/*
 * Decodes PCX bytes into a one-bit Format_Mono image. It reads three header fields, then refuses
 * sizes that break the decode limit or that the file is too short to hold. It then expands the
 * run-length data row by row and plane by plane into each scan line. The run state is carried
 * across planes and rows, so one run may fill the end of one line and the start of the next.
 * loadPcxFile reads the file first and maps its errors before handing the bytes on.
 */
#include "pictures/codecs/pcx_decoder.h"

#include "pictures/picture_file.h"

#include <QtEndian>

#include <cstring>

namespace papyrin {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kMaxRun = 63;

} // namespace

ImageResult decodePcx(const QByteArray& bytes) {
    if (bytes.size() < kHeaderSize)
        return ImageResult::failure(PictureError::ReadError,
                                    QStringLiteral("PCX header too short"));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    // Only Ymax is read: the height is Ymax plus one, so a negative Ymax gives zero or less and is
    // refused below.
    const int height = int(qFromLittleEndian<qint16>(data + 10)) + 1;
    const int bytesPerLine = qFromLittleEndian<qint16>(data + 66);
    const int planes = data[65];
    if (height <= 0 || bytesPerLine <= 0 || planes == 0)
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("PCX of zero size"));
    // One bit per pixel, so each line byte holds eight pixels.
    const int width = 8 * bytesPerLine;
    if (!fitsDecodeLimit(width, height))
        return ImageResult::failure(PictureError::TooLarge, QStringLiteral("PCX too large"));

    // Two encoded bytes give at most 63 decoded ones, one literal byte gives one: a file too
    // short to hold the picture is refused before the picture is allocated.
    const qint64 needed = qint64(bytesPerLine) * planes * height;
    const qint64 available = bytes.size() - kHeaderSize;
    // The bound is ceil(2 × needed / 63). Example: 10 bytes per line, one plane and 63 rows need
    // 630 bytes, so at least (1260 + 62) / 63 = 20 encoded bytes, which is ten full runs.
    if (available < (2 * needed + kMaxRun - 1) / kMaxRun)
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("PCX data too short"));

    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull())
        return ImageResult::failure(PictureError::TooLarge, QStringLiteral("out of memory"));
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});

    const uchar* in = data + kHeaderSize;
    const uchar* const end = data + bytes.size();
    int runLength = 0; // a run may go on across the end of a plane or a row
    uchar runValue = 0;
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < bytesPerLine; ++x) {
                if (runLength == 0) {
                    if (in == end)
                        return ImageResult::failure(PictureError::ReadError,
                                                    QStringLiteral("PCX data ends early"));
                    const uchar b = *in++;
                    // Both top bits set mark a run: the low six bits are its count (0 to 63) and
                    // the next byte is its value.
                    if ((b & 0xC0) == 0xC0) {
                        if (in == end)
                            return ImageResult::failure(PictureError::ReadError,
                                                        QStringLiteral("PCX data ends early"));
                        runLength = b & 0x3F;
                        runValue = *in++;
                        if (runLength == 0) { // an empty run writes nothing
                            // x steps back so that the same output byte is filled from the next
                            // code.
                            --x;
                            continue;
                        }
                    } else {
                        runLength = 1;
                        runValue = b;
                    }
                }
                row[x] = runValue;
                --runLength;
            }
        }
    }
    return {image, PictureError::None, {}};
}

ImageResult loadPcxFile(const QString& path) {
    QByteArray bytes;
    QString detail;
    // NotFound passes through unchanged; any other read failure becomes ReadError.
    if (const PictureError error = readPictureFile(path, bytes, detail);
        error != PictureError::None)
        return ImageResult::failure(
            error == PictureError::NotFound ? error : PictureError::ReadError, detail);
    if (bytes.isEmpty())
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("empty file"));
    return decodePcx(bytes);
}

} // namespace papyrin
