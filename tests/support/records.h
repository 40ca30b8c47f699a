#pragma once
// Helpers shared by the tests of records and files.
#include "document/komplex.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace papyrin {
class Tsimple;
}

namespace papyrin::test {

// The object's record as its SaveToStream writes it (a failed write fails the test).
QByteArray record(const Tsimple& object);

// Reads one record with the factory of the version; the whole record must be read.
std::unique_ptr<Tsimple> readBack(const QByteArray& bytes, int version = 30);

// The document file of the pages as WriteDocument writes it (a failed write fails the test).
QByteArray documentBytes(PageVector& pages);

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// Writes a file into the directory and returns its path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

} // namespace papyrin::test
