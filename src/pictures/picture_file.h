#pragma once
// Reading the bytes of a picture file, whose name may come from a document: only ordinary
// files of a sane size are read, so that a name such as /dev/zero or a pipe can neither
// hang the program nor exhaust its memory.
#include "pictures/picture_error.h"

#include <QByteArray>
#include <QString>

namespace papyrin {

// Picture files larger than this are refused as TooLarge without being read.
inline constexpr qint64 kMaxPictureFileBytes = 512LL * 1024 * 1024;

// Reads the whole file into bytes: NotFound when it is no ordinary file or cannot be
// opened, TooLarge above the limit, ReadError when reading fails.
PictureError readPictureFile(const QString& path, QByteArray& bytes, QString& detail);

} // namespace papyrin
