#pragma once
// Outcome of reading a picture: what went wrong, so that the caller can pick its message.
#include <QImage>
#include <QString>

namespace papyrin {

enum class PictureError {
    None,
    NotFound,    // the file cannot be opened
    ReadError,   // the file cannot be read, or its data is truncated or corrupt
    Unsupported, // a known format in a variant this program cannot read (e.g. 12-bit JPEG)
    NotAPicture, // the content is no picture format this program knows
    TooLarge,    // the decoded picture would need more memory than allowed
};

// A decoded raster picture or the reason why there is none.
struct ImageResult {
    QImage image;
    PictureError error = PictureError::None;
    QString detail; // a short technical explanation, not meant for the user

    bool ok() const { return error == PictureError::None; }
    static ImageResult failure(PictureError e, QString why) {
        return {QImage(), e, std::move(why)};
    }
};

// Decoded pictures larger than this many bytes (at 4 bytes a pixel) are refused, so that a
// small file claiming huge dimensions cannot exhaust the memory.
inline constexpr qint64 kMaxDecodedPictureBytes = 256LL * 1024 * 1024;

inline bool fitsDecodeLimit(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width <= 65535 && height <= 65535 &&
           width * height * 4 <= kMaxDecodedPictureBytes;
}

} // namespace papyrin
