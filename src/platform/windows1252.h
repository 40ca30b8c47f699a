#pragma once
// Text in files and inside objects is kept as Windows-1252 bytes; this is the one place
// where it becomes Unicode and back. Our own table for 0x80-0x9F keeps the result
// independent of how Qt was built.
#include <QByteArray>
#include <QString>

namespace papyrin {

QString fromWindows1252(const QByteArray& bytes);
QChar charFromWindows1252(unsigned char byte);
// Characters without a Windows-1252 byte become "?".
QByteArray toWindows1252(const QString& text);

} // namespace papyrin
