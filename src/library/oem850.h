#pragma once
// The DOS code page 850 of the oldest library files, turned into the Windows-1252 bytes
// the program keeps its texts in. Characters that have no Windows-1252 byte (the box
// drawing signs) become "?".
#include <QByteArray>
#include <QString>

namespace papyrin {

QString fromOem850(const QByteArray& bytes);
QByteArray oem850ToWindows1252(const QByteArray& bytes);

} // namespace papyrin
