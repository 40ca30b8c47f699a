/*
 * Picture bytes are classified by their content and handed to the matching decoder.
 * detectPictureFormat tries the program's own signature tests first, then Qt's content detection
 * limited to formats with strong signatures, then SVG. loadPictureBytes dispatches on that result
 * and falls back to the file suffix only when nothing matched. Each outcome is a PictureLoad with
 * the picture or an error, a detail text and the format, and loadPictureFile puts reading the
 * file, with its limits, in front.
 */
#include "pictures/picture_loader.h"

#include "pictures/codecs/emf_renderer.h"
#include "pictures/codecs/jpeg_decoder.h"
#include "pictures/codecs/qt_image_reader.h"
#include "pictures/codecs/svg_raster.h"
#include "pictures/codecs/wmf_converter.h"
#include "pictures/picture_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace papyrin {
namespace {

// Formats that Qt's plugins recognise reliably by their content. Others (TGA, WBMP, ICO)
// have signatures so weak that other files pass for them; they are tried by suffix only.
bool reliablyDetected(const QByteArray& format) {
    static const char* const formats[] = {"png",  "gif", "tiff", "webp", "mng",
                                          "icns", "pbm", "pgm",  "ppm",  "xpm"};
    for (const char* f : formats) {
        if (format == f) return true;
    }
    return false;
}

// Formats this file handles itself, never through the Qt plugins.
bool ownFormat(const QByteArray& format) {
    // Excluding these keeps the suffix fallback from sending a file named .bmp, whose bytes
    // already failed the BMP signature test, to Qt's reader.
    return format == "bmp" || format == "jpeg" || format == "jpg" || format == "svg" ||
           format == "svgz" || format == "dib";
}

QByteArray qtFormatOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

PictureLoad fromRaster(const ImageResult& decoded, PictureResolution resolution,
                       PictureFormat format) {
    // The decoder's error and detail are kept, but the detected format is still reported, so
    // callers learn what was attempted.
    if (!decoded.ok()) return {PictureData(), decoded.error, decoded.detail, format};
    return {PictureData::fromImage(decoded.image, resolution), PictureError::None, {}, format};
}

} // namespace

PictureFormat detectPictureFormat(const QByteArray& bytes) {
    if (looksLikeBmp(bytes)) return PictureFormat::Bmp;
    if (looksLikeJpeg(bytes)) return PictureFormat::Jpeg;
    if (looksLikeEmf(bytes)) return PictureFormat::Emf;
    if (looksLikeWmf(bytes)) return PictureFormat::Wmf;
    const QByteArray qtFormat = qtFormatOf(bytes);
    // A weakly detected Qt format is ignored here, so such content moves on to the SVG test and
    // then to the suffix fallback.
    if (!qtFormat.isEmpty() && reliablyDetected(qtFormat)) return PictureFormat::OtherRaster;
    if (looksLikeSvg(bytes)) return PictureFormat::Svg;
    return PictureFormat::Unknown;
}

PictureLoad loadPictureBytes(const QByteArray& bytes, PictureResolution resolution,
                             const QString& fileSuffix) {
    const PictureFormat format = detectPictureFormat(bytes);
    switch (format) {
    case PictureFormat::Bmp: {
        ImageResult decoded = decodeBmp(bytes);
        if (!decoded.ok()) return {PictureData(), decoded.error, decoded.detail, format};
        // The decode acts as a gate: on success the file's original bytes are kept together with
        // the decoded image instead of being re-encoded.
        return {PictureData::fromBmpBytes(bytes, decoded.image), PictureError::None, {}, format};
    }
    case PictureFormat::Emf:
        // An EMF is not rasterised here; a header with a frame size is the only check before its
        // bytes are stored.
        if (!emfFrameSize(bytes))
            return {PictureData(), PictureError::ReadError,
                    QStringLiteral("metafile header without a frame"), format};
        return {PictureData::fromMetafile(bytes), PictureError::None, {}, format};
    case PictureFormat::Jpeg:
        return fromRaster(decodeJpeg(bytes), resolution, format);
    case PictureFormat::Wmf:
        return fromRaster(decodeWmf(bytes, resolution), resolution, format);
    case PictureFormat::Svg:
        return fromRaster(rasterizeSvg(bytes, resolution), resolution, format);
    case PictureFormat::OtherRaster:
        // The Qt format name is detected a second time, since detectPictureFormat returns only the
        // enum.
        return fromRaster(readImageWithQt(bytes, qtFormatOf(bytes)), resolution, format);
    case PictureFormat::Unknown:
        break;
    }
    // No signature: a format with a weak one may still be named by the suffix.
    const QByteArray suffix = fileSuffix.toLower().toLatin1();
    if (!suffix.isEmpty() && !ownFormat(suffix) &&
        QImageReader::supportedImageFormats().contains(suffix)) {
        // Example: a TGA file, which has no reliable signature, arrives here and is read when its
        // suffix is "tga" and an installed plugin supports it.
        const ImageResult decoded = readImageWithQt(bytes, suffix);
        // A failed suffix decode is not reported as such; the result falls through to NotAPicture.
        if (decoded.ok()) return fromRaster(decoded, resolution, PictureFormat::OtherRaster);
    }
    return {PictureData(), PictureError::NotAPicture, QStringLiteral("no known picture format"),
            PictureFormat::Unknown};
}

PictureLoad loadPictureFile(const QString& path, PictureResolution resolution) {
    QByteArray bytes;
    QString detail;
    if (const PictureError error = readPictureFile(path, bytes, detail);
        error != PictureError::None)
        return {PictureData(), error, detail, PictureFormat::Unknown};
    return loadPictureBytes(bytes, resolution, QFileInfo(path).suffix());
}

} // namespace papyrin
