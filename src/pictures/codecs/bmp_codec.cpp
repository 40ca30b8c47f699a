/*
 * Recognises, decodes and writes BMP file images. Decoding checks the "BM" signature and then
 * hands the bytes to the Qt image reader. Encoding picks 1, 8 or 24 bits from the image format and
 * builds the whole file in one zero-filled buffer: the 14-byte file header and the 40-byte info
 * header, written little-endian at fixed offsets, then the palette, then padded pixel rows from
 * bottom to top.
 */
#include "pictures/codecs/bmp_codec.h"

#include "pictures/codecs/qt_image_reader.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace papyrin {
namespace {

// Writes without a bounds check; every offset used lies within the 54 header bytes, which the
// buffer always has.
void put16(QByteArray& out, int offset, quint16 v) {
    qToLittleEndian(v, out.data() + offset);
}
void put32(QByteArray& out, int offset, quint32 v) {
    qToLittleEndian(v, out.data() + offset);
}

quint32 pixelsPerMetre(double pixelsPerCm) {
    // Non-finite, non-positive or absurd values give 0, which leaves the header field unset.
    // Example: 37.8 px/cm gives 3780 px/m.
    if (!std::isfinite(pixelsPerCm) || pixelsPerCm <= 0 || pixelsPerCm > 1e6) return 0;
    return quint32(std::lround(pixelsPerCm * 100));
}

// Alpha is dropped by putting each pixel on white paper.
QRgb onWhite(QRgb p) {
    const int a = qAlpha(p);
    // Fully opaque pixels pass through unchanged.
    if (a == 255) return p;
    const int inv = 255 - a;
    return qRgb(qRed(p) + inv, qGreen(p) + inv, qBlue(p) + inv);
}

} // namespace

bool looksLikeBmp(const QByteArray& bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// Data without the signature is refused as NotAPicture before the Qt reader sees it.
ImageResult decodeBmp(const QByteArray& bytes) {
    if (!looksLikeBmp(bytes))
        return ImageResult::failure(PictureError::NotAPicture, QStringLiteral("no BMP signature"));
    return readImageWithQt(bytes, "bmp");
}

QByteArray encodeBmp(const QImage& source, PictureResolution resolution) {
    if (source.isNull()) return {};
    QImage image;
    int bits = 24;
    if (source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB) {
        // Both mono formats become Format_Mono, whose MSB-first bit order the row copy relies on.
        image = source.convertToFormat(QImage::Format_Mono);
        bits = 1;
    } else if (source.format() == QImage::Format_Indexed8) {
        image = source;
        bits = 8;
    } else {
        // All other formats become 32-bit ARGB, so the row loop can read each pixel as a QRgb.
        image = source.convertToFormat(QImage::Format_ARGB32);
    }
    QList<QRgb> palette = image.colorTable();
    // A mono image without a two-entry table gets black and white.
    if (bits == 1 && palette.size() != 2) palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // An indexed image without a table gets a single black entry.
    if (bits == 8 && palette.isEmpty()) palette.append(qRgb(0, 0, 0));

    const int width = image.width();
    const int height = image.height();
    // Rows are padded to 4 bytes. Example: 10 px at 24 bits is 240 bits, (240 + 31) / 32 = 8
    // words, 32 bytes; 10 px at 1 bit is 4 bytes.
    const qint64 rowBytes = ((qint64(width) * bits + 31) / 32) * 4;
    const qint64 paletteBytes = qint64(palette.size()) * 4;
    // A 24-bit image's table is empty, so its pixels start right after the headers.
    const qint64 dataOffset = 14 + 40 + paletteBytes;
    const qint64 fileSize = dataOffset + rowBytes * height;
    // The header stores the file size in 32 bits, so larger images give an empty array.
    if (fileSize > std::numeric_limits<qint32>::max()) return {};

    // Zero-filled, so row padding and reserved fields need no writes.
    QByteArray out(qsizetype(fileSize), '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, quint32(fileSize));
    put32(out, 10, quint32(dataOffset));
    put32(out, 14, 40);
    put32(out, 18, quint32(width));
    put32(out, 22, quint32(height)); // positive: rows are stored bottom-up
    put16(out, 26, 1);
    put16(out, 28, quint16(bits));
    put32(out, 30, 0); // uncompressed
    put32(out, 34, quint32(rowBytes * height));
    put32(out, 38, pixelsPerMetre(resolution.x));
    put32(out, 42, pixelsPerMetre(resolution.y));
    // The colour count is 0 for 24-bit images, which have no palette.
    put32(out, 46, bits == 24 ? 0 : quint32(palette.size()));
    put32(out, 50, 0);

    // Palette entries follow the headers as blue, green, red and a zero byte.
    uchar* p = reinterpret_cast<uchar*>(out.data()) + 54;
    for (QRgb c : palette) {
        const QRgb w = onWhite(c);
        *p++ = uchar(qBlue(w));
        *p++ = uchar(qGreen(w));
        *p++ = uchar(qRed(w));
        *p++ = 0;
    }
    uchar* data = reinterpret_cast<uchar*>(out.data()) + dataOffset;
    for (int y = 0; y < height; ++y) {
        // Image row y is stored as file row height − 1 − y, giving the bottom-up order.
        uchar* row = data + rowBytes * (height - 1 - y);
        const uchar* src = image.constScanLine(y);
        if (bits == 1) {
            std::memcpy(row, src, size_t((width + 7) / 8)); // Format_Mono is MSB first, as BMP
        } else if (bits == 8) {
            // Indexed pixels are copied unchanged, since the palette was written in the image's
            // table order.
            std::memcpy(row, src, size_t(width));
        } else {
            const QRgb* px = reinterpret_cast<const QRgb*>(src);
            for (int x = 0; x < width; ++x) {
                const QRgb w = onWhite(px[x]);
                row[3 * x] = uchar(qBlue(w));
                row[3 * x + 1] = uchar(qGreen(w));
                row[3 * x + 2] = uchar(qRed(w));
            }
        }
    }
    return out;
}

} // namespace papyrin
