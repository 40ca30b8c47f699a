/*
 * Decodes raster bytes through QImageReader over an in-memory buffer, checking the size the header
 * reports before any pixels are read.
 */
#include "pictures/codecs/qt_image_reader.h"

#include <QBuffer>
#include <QImageReader>

namespace papyrin {

ImageResult readImageWithQt(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // Only a size the reader can report is checked; when it cannot, the read goes ahead.
    if (size.isValid() && !fitsDecodeLimit(size.width(), size.height()))
        return ImageResult::failure(PictureError::TooLarge, QStringLiteral("picture too large"));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        const PictureError error = reader.error() == QImageReader::UnsupportedFormatError
                                       ? PictureError::Unsupported
                                       : PictureError::ReadError;
        return ImageResult::failure(error, reader.errorString());
    }
    return {image, PictureError::None, {}};
}

} // namespace papyrin
