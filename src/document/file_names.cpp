/*
 * String helpers for spaces, trailing "/" separators and three-character extensions, where an
 * extension is the text after the last "." when no "/" follows that dot.
 */
#include "document/file_names.h"

namespace papyrin {

QString RemoveSpaces(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString Trim(const QString& text) {
    qsizetype a = 0, b = text.size();
    // Only the space character is stripped; tabs and newlines stay.
    while (a < b && text[a] == QLatin1Char(' '))
        ++a;
    while (b > a && text[b - 1] == QLatin1Char(' '))
        --b;
    return text.mid(a, b - a);
}

QString WithBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

QString WithoutBackslash(const QString& path) {
    // The size check keeps the root "/" intact.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) return path.left(path.size() - 1);
    return path;
}

ExtensionPos FindExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "dir.v1/file": the last dot is at index 3, but a "/" follows it, so there is no extension.
    if (dot < 0 || name.indexOf(QLatin1Char('/'), dot) >= 0) return {};
    return {true, dot};
}

QString ChangeExtension(const QString& name, const QString& extension) {
    if (name.isEmpty()) return name;
    // The extension is cut to three characters: ChangeExtension("a.txt", "html") gives "a.htm".
    const QString ext = extension.left(3);
    const ExtensionPos pos = FindExtension(name);
    if (pos.found) return name.left(pos.dot + 1) + ext;
    return name + QLatin1Char('.') + ext;
}

bool HasExtension(const QString& name, const QString& extension) {
    const ExtensionPos pos = FindExtension(name);
    if (!pos.found) return false;
    // Only three characters are compared, so "x.pynx" counts as having the extension "pyn".
    return name.mid(pos.dot + 1, 3).compare(extension.left(3), Qt::CaseInsensitive) == 0;
}

} // namespace papyrin
