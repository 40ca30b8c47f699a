/*
 * Test helpers that write an object's record or a whole document into memory, read one record back
 * through the object factory of a version, and read and write files. Failures are reported as
 * gtest expectations, and each helper still returns whatever it produced.
 */
#include "support/records.h"

#include "document/document_file.h"
#include "document/object_factory.h"
#include "document/simple.h"
#include "document/stream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace papyrin::test {

QByteArray record(const Tsimple& object) {
    MemoryStream s;
    EXPECT_TRUE(object.SaveToStream(s));
    return s.data();
}

std::unique_ptr<Tsimple> readBack(const QByteArray& bytes, int version) {
    MemoryStream s(bytes);
    FactoryVersionScope scope(s, version);
    // A record begins with a one-byte type code, which ObjectFactory takes separately. The atEnd
    // check then requires the object's reader to have consumed every remaining byte.
    const uint8_t code = s.readByte();
    auto object = ObjectFactory(s, code);
    EXPECT_TRUE(s.atEnd());
    return object;
}

QByteArray documentBytes(PageVector& pages) {
    MemoryStream out;
    EXPECT_TRUE(WriteDocument(out, pages));
    return out.data();
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty array, the same result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return path;
}

} // namespace papyrin::test
