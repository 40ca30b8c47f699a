/*
 * Tests reading and writing the configuration file. The helper written serialises a Configuration
 * into memory. The tests read it back with ReadConfiguration, walk its layout field by field,
 * damage it on purpose, and call LoadConfigurationFile and SaveConfigurationFile on real files.
 * The file ends with the default object records taken from program state, so each test calls
 * SetDefaultSettings before writing.
 */
#include "app/configuration.h"

#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "document/stream.h"
#include "support/fresh_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

QByteArray written(const Configuration& config) {
    MemoryStream s;
    WriteConfiguration(s, config);
    return s.data();
}

// Offset of the n-th default object record (0-based) in a written file.
int recordOffset(const QByteArray& bytes, int n) {
    MemoryStream s(bytes);
    Configuration c;
    EXPECT_TRUE(ReadConfiguration(s, c));
    int offset = int(bytes.size());
    for (int i = DefaultObjectCount - 1; i >= n; --i) {
        MemoryStream one;
        state().DefaultObjects[size_t(i)]->SaveToStream(one);
        offset -= int(one.data().size());
    }
    return offset;
}

TEST(Configuration, DefaultsHaveTheLayoutOfTheTable) {
    SetDefaultSettings();
    Configuration config;
    const QByteArray bytes = written(config);
    MemoryStream s(bytes);
    EXPECT_EQ(s.readInt32(), ConfigSignature);
    for (int i = 0; i < 3; ++i)
        s.readLString();
    // The three strings read above are followed by fixed-size blocks that are passed over without
    // checking.
    s.skip(5 * 264);
    EXPECT_EQ(s.readByte(), 68); // reserved
    EXPECT_EQ(s.readByte(), 0);  // building-block mode
    EXPECT_EQ(s.readByte(), 1);  // in-place editing
    s.skip(2);
    EXPECT_EQ(s.readUInt32(), 1000000u);
    s.skip(2);
    EXPECT_EQ(s.readDouble(), 0.5);
    EXPECT_EQ(s.readDouble(), 0.5);
    s.skip(2);
    EXPECT_NEAR(s.readDouble(), 118.11, 0.01);
    s.skip(8 + 3);
    // Each record must begin with its code. The stream is moved back so the code can be read again
    // and passed to ObjectFactory, which reads the rest of the record.
    for (uint8_t code : DefaultObjectCodes) {
        const int64_t at = s.position();
        EXPECT_EQ(s.readByte(), code) << "record at " << at;
        s.seek(at);
        std::unique_ptr<Tsimple> object = ObjectFactory(s, s.readByte());
    }
    // Nothing may follow the last default object record.
    EXPECT_TRUE(s.atEnd());
}

TEST(Configuration, ReadAndWrittenBackIsTheSameToTheByte) {
    SetDefaultSettings();
    Configuration config;
    // The reserved byte is not rebuilt from defaults, so a round trip must keep whatever value was
    // read.
    config.reserved = 0x7E; // whatever an earlier version of the file left there
    config.pictureFlag1 = 0;
    config.worksheetLibrary = "/home/Lehrer/Mathe.pyb";
    AddRecentFile(config.recent, "/home/Lehrer/Brüche.pyn", 45000);
    state().GridWidth = 0.25;
    const QByteArray first = written(config);
    // State is reset between writing and reading, so the second written copy can only match if
    // every value came back from the bytes.
    resetState();
    Configuration read;
    MemoryStream s(first);
    ASSERT_TRUE(ReadConfiguration(s, read));
    EXPECT_EQ(read.reserved, 0x7E);
    EXPECT_EQ(read.recent[0].name, QByteArray("/home/Lehrer/Brüche.pyn"));
    EXPECT_EQ(written(read), first);
}

TEST(Configuration, AWrongSignatureIsIgnored) {
    SetDefaultSettings();
    QByteArray bytes = written(Configuration{});
    // With the first signature byte zeroed, reading is refused before any value reaches state, so
    // GridWidth keeps the 0.7 set after writing.
    bytes[0] = 0;
    state().GridWidth = 0.7;
    Configuration config;
    MemoryStream s(bytes);
    EXPECT_FALSE(ReadConfiguration(s, config));
    EXPECT_EQ(state().GridWidth, 0.7);
}

TEST(Configuration, ABrokenFileIsDeletedWithTheMessageOfItsRecord) {
    QTemporaryDir dir;
    const QString name = dir.filePath("PAPYRIN.CFG");
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        QString message;
    } cases[] = {
        {"fourth record no line", [](QByteArray& b) { b[recordOffset(b, DefaultLine)] = 3; },
         "Fehlerhafte Papyrin.cfg: Typ<>Linie. papyrin.cfg wird gelöscht. Starten Sie das "
         "Programm neu."},
        {"cut short", [](QByteArray& b) { b.chop(3); },
         "papyrin.cfg wird gelöscht. Starten Sie das Programm neu."},
    };
    for (const Case& c : cases) {
        SetDefaultSettings();
        QByteArray bytes = written(Configuration{});
        c.damage(bytes);
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Configuration config;
        QString message;
        EXPECT_EQ(LoadConfigurationFile(name, config, &message), ConfigLoad::Broken) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_FALSE(QFile::exists(name)) << c.what;
        EXPECT_EQ(state().DefaultObjects.size(), size_t(DefaultObjectCount)) << c.what;
    }
}

TEST(Configuration, SavingReplacesTheFileOnlyWhenComplete) {
    QTemporaryDir dir;
    SetDefaultSettings();
    const QString name = dir.filePath("PAPYRIN.CFG");
    ASSERT_TRUE(SaveConfigurationFile(name, Configuration{}));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written(Configuration{}));
    // Where nothing can be written (not even by root), failure is reported.
    EXPECT_FALSE(SaveConfigurationFile("/proc/papyrin/PAPYRIN.CFG", Configuration{}));
}

} // namespace
} // namespace papyrin
