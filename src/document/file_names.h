#pragma once
// Small text and file-name helpers. Paths use the platform's separator "/".
#include <QString>

namespace papyrin {

QString RemoveSpaces(const QString& text);
QString Trim(const QString& text);
// Appends the separator unless the path is empty or already ends in one.
QString WithBackslash(const QString& path);
// Removes a final separator, except from the root directory.
QString WithoutBackslash(const QString& path);

struct ExtensionPos {
    bool found = false;
    qsizetype dot = -1; // index of the last "."
};
// A "." exists and no separator follows it.
ExtensionPos FindExtension(const QString& name);
// Replaces the text after the last "." or appends "." + extension (at most 3 characters).
QString ChangeExtension(const QString& name, const QString& extension);
// Compares the first three characters after the last "." case-insensitively.
bool HasExtension(const QString& name, const QString& extension);

} // namespace papyrin
