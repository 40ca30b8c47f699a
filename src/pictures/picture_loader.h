#pragma once
// Picture files and byte streams turned into picture values, recognised by their content.
#include "pictures/codecs/bmp_codec.h"
#include "pictures/picture_data.h"
#include "pictures/picture_error.h"

#include <QByteArray>
#include <QString>

namespace papyrin {

enum class PictureFormat {
    Unknown,
    Bmp,
    Jpeg,
    Emf,
    Wmf,
    Svg,
    OtherRaster, // any other format the installed Qt image plugins read (PNG, GIF, TIFF, WebP ...)
};

// Recognises a picture format by the bytes alone.
PictureFormat detectPictureFormat(const QByteArray& bytes);

struct PictureLoad {
    PictureData picture; // the empty picture on failure
    PictureError error = PictureError::None;
    QString detail; // a short technical explanation, not meant for the user
    PictureFormat format = PictureFormat::Unknown;

    bool ok() const { return error == PictureError::None; }
};

// Turns picture bytes into a picture value:
// - BMP files keep their bytes ("bmp"); what the reader cannot decode is refused;
// - enhanced metafiles keep their bytes ("emf"); they must at least have a valid header;
// - JPEG, WMF, SVG and the formats of the Qt image plugins are decoded (vector formats
//   rasterised at the resolution, in pixels per cm) and stored as BMP bytes ("bmp").
// fileSuffix, when given, helps with formats whose content has no reliable signature.
PictureLoad loadPictureBytes(const QByteArray& bytes, PictureResolution resolution,
                             const QString& fileSuffix = QString());

// Reads a picture file: NotFound when it cannot be opened, ReadError when reading fails,
// otherwise as loadPictureBytes.
PictureLoad loadPictureFile(const QString& path, PictureResolution resolution);

} // namespace papyrin
