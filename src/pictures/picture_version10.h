#pragma once
// The pictures of version-1.0 documents: each names a PCX file, converted into a bitmap
// picture when the document is read.
#include <QString>

namespace papyrin {

// Where the PCX file a document names is: the name as given (a DOS path with its
// backslashes), else a file of that base name, in any letter case, beside the document.
QString findVersion10PictureFile(const QString& storedName, const QString& documentName);

void registerPictureVersion10Reader();

} // namespace papyrin
