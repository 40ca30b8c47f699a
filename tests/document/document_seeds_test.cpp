// The fuzzer's seed corpus: small valid documents of every version. With
// PAPYRIN_WRITE_FUZZ_SEEDS set the seeds are (re)written into fuzz/corpus/document;
// otherwise every stored seed must read without error.
#include "document/document_file.h"
#include "document/stream.h"
#include "support/document_bytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>

using namespace papyrin;
using namespace papyrin::test;

namespace {

const QString corpusDir = QStringLiteral(PAPYRIN_TEST_DATA "/../../fuzz/corpus/document");

std::map<QString, QByteArray> seeds() {
    Bytes v30 = header30(2.5, 1);
    v30.u8(5).base30(0, 0, 9, 9).i32(3).append(group30(1, 1, 2, 2, 2));
    v30.append(group30(3, 3, 1, 1, 1, 6)).append(group30(4, 4, 1, 1, 0, 99));
    v30.append(group30(0, 0, 1, 1, 1));

    Bytes v20 = header20(2.0, 0);
    v20.append(group20Head(0, 0, 21, 29.6)).i16(2).append(extended20(77));
    v20.append(group20Head(1, 2, 3, 4)).i16(0);

    Bytes v15 = header20(3.0, 1, "15");
    v15.append(group20Head(0, 0, 1, 1)).i16(0);

    const Bytes v10 = file10(groupContent10(10, 20, {object10(3, 4, 1000, groupContent10(2, 1))}));

    Bytes empty = header30();
    empty.append(group30(0, 0, 0, 0));
    return {{"v30_groups.pyn", v30.data},
            {"v30_empty.pyn", empty.data},
            {"v20_ext.pyn", v20.data},
            {"v15_signature.pyn", v15.data},
            {"v10_groups.pyn", v10.data}};
}

} // namespace

// The stored seeds are what the fixtures here build (PAPYRIN_WRITE_FUZZ_SEEDS=1 writes
// them anew), and each stored file, as it lies on disk, is a readable document.
TEST(FuzzSeeds, EverySeedIsAReadableDocument) {
    const bool write = qEnvironmentVariableIsSet("PAPYRIN_WRITE_FUZZ_SEEDS");
    for (const auto& [name, bytes] : seeds()) {
        const QString path = corpusDir + "/" + name;
        if (write) {
            QDir().mkpath(corpusDir);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        QFile stored(path);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray onDisk = stored.readAll();
        if (!write) {
            EXPECT_EQ(onDisk, bytes) << qPrintable(name) << ": the seed is out of date";
        }
        MemoryStream in(onDisk);
        PageVector pages;
        EXPECT_GT(ReadDocumentPages(in, true, true, pages), 0) << qPrintable(name);
        EXPECT_FALSE(pages.empty()) << qPrintable(name);
    }
}
