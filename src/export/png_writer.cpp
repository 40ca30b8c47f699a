#include "export/png_writer.h"

#include <png.h>

#include <csetjmp>

namespace papyrin {
namespace {

struct Output {
    QIODevice& device;
    bool failed = false;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->device.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        out->failed = true;
}

void flushNothing(png_structp) {}

} // namespace

bool writeFastPng(const QImage& picture, QIODevice& device) {
    const QImage image = picture.format() == QImage::Format_RGB32
                             ? picture
                             : picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    Output out{device};
    // libpng reports its errors by a long jump back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, writeBytes, flushNothing);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()),
                     png_uint_32(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The 32-bit pixels of the picture are B, G, R and an unused byte in memory (on a
    // little-endian machine): drop the fourth and swap to R, G, B.
    png_set_filler(png, 0, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_bgr(png);
    for (int y = 0; y < image.height() && !out.failed; ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    if (!out.failed) png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !out.failed;
}

} // namespace papyrin
