/*
 * Compresses a Qt picture to an in-memory JPEG with libjpeg, after converting it to 8-bit grey or
 * RGB rows. The library's fatal error exit is replaced by a long jump back into encodeJpeg, so a
 * failure gives an empty array and still reaches the cleanup.
 */
#include "export/jpeg_encoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace papyrin {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The cast holds because err points at base, the first member of an ErrorManager.
void failed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

} // namespace

QByteArray encodeJpeg(const QImage& image, int quality, bool grey) {
    if (image.isNull()) return {};
    const QImage pixels =
        image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    QByteArray result;
    // A jump back from the library returns 1, which skips the rest and leaves result empty.
    if (setjmp(errors.jump) == 0) {
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = JDIMENSION(pixels.width());
        cinfo.image_height = JDIMENSION(pixels.height());
        cinfo.input_components = grey ? 1 : 3;
        cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, std::clamp(quality, 0, 100), TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(pixels.constScanLine(int(cinfo.next_scanline)));
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        result = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    }
    jpeg_destroy_compress(&cinfo);
    // libjpeg allocates the output buffer but leaves freeing it to the caller.
    std::free(buffer);
    return result;
}

} // namespace papyrin
