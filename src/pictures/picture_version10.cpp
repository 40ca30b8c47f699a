/*
 * Version-1.0 documents store a PCX file name for each picture. findVersion10PictureFile resolves
 * that name against the file system, and readPcxPicture, registered under 1007, converts the file
 * into a bitmap picture while the document is read.
 */
#include "pictures/picture_version10.h"

#include "document/stream.h"
#include "document/version10.h"
#include "document/view_feedback.h"
#include "pictures/bild.h"
#include "pictures/codecs/pcx_decoder.h"
#include "platform/messages.h"
#include "platform/windows1252.h"

#include <QDir>
#include <QFileInfo>

namespace papyrin {

QString findVersion10PictureFile(const QString& storedName, const QString& documentName) {
    QString path = storedName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name is used as given when it exists; without a document name there is no folder to
    // search.
    if (QFileInfo::exists(path) || documentName.isEmpty()) return path;
    // Only what follows the last slash and then the last colon is kept, so both "C:\PICS\A.PCX"
    // and "C:A.PCX" give "A.PCX".
    const QString base = path.section(QLatin1Char('/'), -1).section(QLatin1Char(':'), -1);
    const QDir dir = QFileInfo(documentName).absoluteDir();
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(base, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    // When no entry matches, the unresolved path is returned and loading then fails on it.
    return path;
}

namespace {

// A picture that could not be converted stays in the document as an empty picture of its
// box, so that the page keeps its layout; the user is told why.
std::unique_ptr<Tsimple> readPcxPicture(Stream& s) {
    auto picture = std::make_unique<TBild>();
    readVersion10Header(s, *picture);
    const QString name = fromWindows1252(s.readShortString());
    StatusText status(QStringLiteral("Umwandlung PCX-BMP. Bitte etwas Geduld!"));
    const ImageResult pcx = loadPcxFile(findVersion10PictureFile(name, s.sourceName()));
    if (pcx.ok())
        picture->SetPicture(PictureData::fromImage(pcx.image));
    else
        showError(pictureLoadMessage(name, pcx.error == PictureError::NotFound
                                               ? PictureError::NotFound
                                               : PictureError::ReadError));
    return picture;
}

} // namespace

void registerPictureVersion10Reader() {
    registerVersion10Reader(1007, readPcxPicture);
}

} // namespace papyrin
