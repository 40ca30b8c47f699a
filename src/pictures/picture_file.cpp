/*
 * Reads a picture file's bytes with two size checks: the size reported before opening, and the
 * count actually read, which can exceed it when the file grows meanwhile.
 */
#include "pictures/picture_file.h"

#include <QFile>
#include <QFileInfo>

namespace papyrin {

PictureError readPictureFile(const QString& path, QByteArray& bytes, QString& detail) {
    const QFileInfo info(path);
    // isFile is false for directories, devices and pipes, so these never reach open or read.
    if (!info.isFile()) {
        detail = QStringLiteral("no ordinary file");
        return PictureError::NotFound;
    }
    if (info.size() > kMaxPictureFileBytes) {
        detail = QStringLiteral("file too large");
        return PictureError::TooLarge;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        detail = file.errorString();
        return PictureError::NotFound;
    }
    // Asking for one byte beyond the limit lets the check below tell a file that is exactly full
    // from one that grew.
    bytes = file.read(kMaxPictureFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        detail = file.errorString();
        return PictureError::ReadError;
    }
    if (bytes.size() > kMaxPictureFileBytes) { // it grew while it was read
        bytes.clear();
        detail = QStringLiteral("file too large");
        return PictureError::TooLarge;
    }
    return PictureError::None;
}

} // namespace papyrin
