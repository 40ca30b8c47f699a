#include "pictures/codecs/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

namespace papyrin {
namespace {

// Progressive files may hold any number of scans; a few hundred are plenty for real
// pictures, while a crafted file with thousands would keep the decoder busy for minutes.
constexpr int kMaxScans = 500;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's own error_exit ends the process; ours unwinds to the decoder instead.
[[noreturn]] void errorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings about recoverable damage would go to standard error; the picture is shown anyway.
void outputMessage(j_common_ptr) {}

void limitScans(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = JERR_UNKNOWN_MARKER; // any code; only the exit matters
        std::snprintf(reinterpret_cast<ErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX,
                      "too many scans");
        std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
    }
}

enum class Outcome { Ok, Failed, TooLarge, UnsupportedColours };

// Everything between setjmp and longjmp lives in this function and has trivial destructors;
// the image is owned by the caller, so unwinding skips no C++ destructor.
Outcome runDecoder(jpeg_decompress_struct* cinfo, ErrorManager* errors, const QByteArray& bytes,
                   QImage* image) {
    if (setjmp(errors->jump)) return Outcome::Failed;
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(cinfo, TRUE);
    if (!fitsDecodeLimit(cinfo->image_width, cinfo->image_height)) return Outcome::TooLarge;

    bool cmyk = false;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        cinfo->out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32
#else
        cinfo->out_color_space = JCS_EXT_XRGB;
#endif
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        return Outcome::UnsupportedColours;
    }
    jpeg_start_decompress(cinfo);
    *image = QImage(int(cinfo->output_width), int(cinfo->output_height), QImage::Format_RGB32);
    if (image->isNull()) return Outcome::TooLarge;
    // Adobe writes CMYK inverted; files with its marker are read that way.
    const bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = image->scanLine(int(cinfo->output_scanline));
        jpeg_read_scanlines(cinfo, &row, 1);
        if (cmyk) {
            // Four bytes in, one RGB32 pixel out, in place.
            auto* px = reinterpret_cast<QRgb*>(row);
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
                int c = row[4 * x], m = row[4 * x + 1], y = row[4 * x + 2], k = row[4 * x + 3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    y = 255 - y;
                    k = 255 - k;
                }
                px[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
            }
        }
    }
    jpeg_finish_decompress(cinfo);
    return Outcome::Ok;
}

} // namespace

bool looksLikeJpeg(const QByteArray& bytes) {
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 &&
           uchar(bytes[2]) == 0xFF;
}

ImageResult decodeJpeg(const QByteArray& bytes) {
    if (!looksLikeJpeg(bytes))
        return ImageResult::failure(PictureError::NotAPicture, QStringLiteral("no JPEG signature"));
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = errorExit;
    errors.base.output_message = outputMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = limitScans;
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;

    QImage image;
    const Outcome outcome = runDecoder(&cinfo, &errors, bytes, &image);
    const int code = errors.base.msg_code;
    jpeg_destroy_decompress(&cinfo);

    switch (outcome) {
    case Outcome::Ok:
        return {image, PictureError::None, {}};
    case Outcome::TooLarge:
        return ImageResult::failure(PictureError::TooLarge, QStringLiteral("JPEG too large"));
    case Outcome::UnsupportedColours:
        return ImageResult::failure(PictureError::Unsupported,
                                    QStringLiteral("unsupported JPEG colour space"));
    case Outcome::Failed:
        break;
    }
    const bool unsupported =
        code == JERR_BAD_PRECISION || code == JERR_NOT_COMPILED || code == JERR_CONVERSION_NOTIMPL;
    return ImageResult::failure(unsupported ? PictureError::Unsupported : PictureError::ReadError,
                                QString::fromLatin1(errors.message));
}

} // namespace papyrin
