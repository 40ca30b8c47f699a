/*
 * Reads and writes library files in three layouts: version 3 with an 11-byte magic and
 * length-prefixed strings, version 2 with a "PAPYBIB20" header and fixed-size short-string
 * records, and headerless version 1 made of 204-byte records in code page 850. Fixtures are built
 * byte by byte with Bytes, parsed through readLibrary on a MemoryStream or loadLibraryFile on a
 * real file, and compared with the Library they should give. Libraries read from versions 1 and 2
 * are written back as version 3 and compared byte for byte or area by area. Lying counts, a cut
 * file, failed writes, the text dump and the OEM 850 table are covered as well.
 */
#include "library/library_file.h"

#include "document/stream.h"
#include "library/oem850.h"
#include "support/document_bytes.h"
#include "support/fresh_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Parses from memory, so no messages about files are involved.
LibraryRead readBytes(const QByteArray& bytes) {
    MemoryStream s(bytes);
    return readLibrary(s);
}

// A failed write is recorded as a test failure, but the bytes written so far are still returned.
QByteArray written(const Library& lib) {
    MemoryStream out;
    EXPECT_TRUE(writeLibrary(out, lib));
    return out.data();
}

// Version 3 as this program writes it: one area "Klasse 5" with an entry that has a
// solution and one whose remark and solution are empty.
QByteArray version3Fixture() {
    Bytes b;
    // Magic, one area, its name and two entries; each entry then follows as content, remark, file
    // and solution.
    b.text(QByteArray(LibraryMagic, 11)).i32(1).lstring("Klasse 5").i32(2);
    b.lstring("Br\xfc"
              "che")
        .lstring("K\xfcrzen")
        .lstring("brueche.pyn")
        .lstring("brueche_l.pyn");
    // i32(0) stands where an empty lstring goes: a zero length with no characters after it.
    b.lstring("Karo").i32(0).lstring("karo.pyn").i32(0);
    return b.data;
}

Library version3Library() {
    Library lib;
    lib.area("Klasse 5").entries = {{"Br\xfc"
                                     "che",
                                     "K\xfcrzen", "brueche.pyn", "brueche_l.pyn"},
                                    {"Karo", "", "karo.pyn", ""}};
    return lib;
}

// A short-string record of version 2: Int16 size, length byte, characters, padding.
void shortRecord(Bytes& b, const QByteArray& s, int size) {
    // The record is padded so that it fills exactly size bytes: "Klasse 6" in 31 takes 1 length
    // byte, 8 characters and 22 padding bytes.
    b.i16(int16_t(size)).u8(uint8_t(s.size())).text(s).text(QByteArray(size - 1 - s.size(), 'x'));
}

QByteArray version2Fixture() {
    Bytes b;
    // The header is "PAPYBIB20" as a length-prefixed string, then a zero byte and the area count,
    // 2.
    b.u8(9).text("PAPYBIB20").u8(0).i16(2);
    // Area "Klasse 6" with one entry made of three records: content and remark in 51 bytes each
    // and the file name in 13, with no solution.
    shortRecord(b, "Klasse 6", 31);
    b.i16(1);
    shortRecord(b, "Prozente", 51);
    shortRecord(b, "Anteile", 51);
    shortRecord(b, "prozent.pyn", 13);
    shortRecord(b, "Klasse 7", 31);
    // The second area, "Klasse 7", has no entries.
    b.i16(0);
    return b.data;
}

// One version-1 record: four 51-byte short strings in the DOS code page.
QByteArray record(const QByteArray& file, const QByteArray& area, const QByteArray& content,
                  const QByteArray& remark) {
    QByteArray r;
    // Each string is a length byte, the text and zero padding to 50, so each field is 51 bytes and
    // a record is 4 * 51 = 204.
    for (const QByteArray& s : {file, area, content, remark})
        r += char(s.size()) + s + QByteArray(50 - s.size(), '\0');
    return r;
}

} // namespace

// Reading and writing back must give the same bytes, so the fixture is also the writer's exact
// output.
TEST(LibraryFile, Version3ReadsAndWritesBackByteForByte) {
    const LibraryRead read = readBytes(version3Fixture());
    EXPECT_EQ(read.version, 3);
    EXPECT_EQ(read.status, LibraryStatus::Complete);
    EXPECT_EQ(read.library.areas, version3Library().areas);
    // The written form is compared with the fixture itself, not just read again.
    EXPECT_EQ(written(read.library), version3Fixture());
}

TEST(LibraryFile, Version2BecomesVersion3WithEmptySolutions) {
    const LibraryRead read = readBytes(version2Fixture());
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(read.status, LibraryStatus::Complete);
    ASSERT_EQ(read.library.areas.size(), 2u);
    EXPECT_EQ(read.library.areas[0].name, "Klasse 6");
    ASSERT_EQ(read.library.areas[0].entries.size(), 1u);
    EXPECT_EQ(read.library.areas[0].entries[0],
              (TInhalt{"Prozente", "Anteile", "prozent.pyn", ""}));
    EXPECT_TRUE(read.library.areas[1].entries.empty());
    // Version 2 areas and entries become version 3, with an empty solution written as a zero
    // length.
    Bytes expected;
    expected.text(QByteArray(LibraryMagic, 11)).i32(2).lstring("Klasse 6").i32(1);
    expected.lstring("Prozente").lstring("Anteile").lstring("prozent.pyn").i32(0);
    expected.lstring("Klasse 7").i32(0);
    EXPECT_EQ(written(read.library), expected.data);
}

TEST(LibraryFile, Version1RecordsInTheDosCodePage) {
    // 0x81 is "ü", 0x84 "ä" and 0xE1 "ß" in code page 850; spaces around are trimmed.
    const QByteArray bytes = record("  bruch.pyn ", "Klasse 5",
                                    "Br\x81"
                                    "che",
                                    "Gr\x84\xe1"
                                    "e") +
                             record("karo.pyn", "Klasse 6", "Karo", "") +
                             record("x.pyn", "Klasse 5", "Zweites", "");
    // Version 1 has no header; the reader recognises it by its records.
    const LibraryRead read = readBytes(bytes);
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.status, LibraryStatus::Complete);
    // Areas are grouped by name in order of first appearance, so the third record joins "Klasse 5"
    // instead of starting a third area.
    ASSERT_EQ(read.library.areas.size(), 2u);
    EXPECT_EQ(read.library.areas[0].name, "Klasse 5");
    ASSERT_EQ(read.library.areas[0].entries.size(), 2u);
    EXPECT_EQ(read.library.areas[0].entries[0], (TInhalt{"Br\xfc"
                                                         "che",
                                                         "Gr\xe4\xdf"
                                                         "e",
                                                         "bruch.pyn", ""}));
    // The second area holds the "Karo" record.
    EXPECT_EQ(read.library.areas[1].entries[0].Inhalt, "Karo");
    // Saved again, it is version 3 with empty solutions.
    const LibraryRead again = readBytes(written(read.library));
    // The second read is version 3, because the writer always produces that layout.
    EXPECT_EQ(again.version, 3);
    EXPECT_EQ(again.library.areas, read.library.areas);
}

TEST(LibraryFile, Version1SizeDecidesWhetherItIsALibrary) {
    QTemporaryDir dir;
    const QByteArray two = record("a.pyn", "K", "A", "") + record("b.pyn", "K", "B", "");
    // Two records are 2 * 204 = 408 bytes.
    ASSERT_EQ(two.size(), 408);
    struct Case {
        QByteArray bytes;
        LibraryStatus status;
        size_t entries;
        QStringList messages;
    } cases[] = {
        {two, LibraryStatus::Complete, 2, {}},
        {two + 'x', LibraryStatus::NotLibrary, 0, {"Das ist keine Papyrin-Bibliothek."}},
        {record("a.pyn", "", "A", "") + record("b.pyn", "  ", "B", "") +
             record("c.pyn", "K", "C", ""),
         LibraryStatus::Complete,
         1,
         {"Kein Bereich angegeben."}},
        {QByteArray(), LibraryStatus::Complete, 0, {}},
    };
    // The same file name is reused, so each case opens with Truncate to drop the longer bytes of
    // the case before.
    for (const Case& c : cases) {
        // Messages are cleared per case so that each case's expected list stands on its own.
        shownMessages().shown.clear();
        const QString name = dir.filePath("v1.pyb");
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const LibraryRead read = loadLibraryFile(name);
        EXPECT_EQ(read.status, c.status) << c.bytes.size();
        EXPECT_EQ(read.library.entryCount(), c.entries) << c.bytes.size();
        EXPECT_EQ(shownMessages().texts(), c.messages) << c.bytes.size();
    }
}

// Counts and lengths that lie: the reader keeps what came before and stops, at once.
TEST(LibraryFile, HostileCountsEndTheReadingWithoutHarm) {
    // The first 11 bytes of LibraryMagic, the same magic the version 3 fixture starts with.
    const QByteArray magic(LibraryMagic, 11);
    // Each case pairs the bytes with the status and the number of areas that must survive.
    struct Case {
        const char* what;
        QByteArray bytes;
        LibraryStatus status;
        size_t areas;
    } cases[] = {
        {"area count beyond the file", Bytes().text(magic).i32(0x7fffffff).data,
         LibraryStatus::Partial, 0},
        {"negative area count", Bytes().text(magic).i32(-5).data, LibraryStatus::Complete, 0},
        {"entry count beyond the file", Bytes().text(magic).i32(1).lstring("A").i32(1000000).data,
         LibraryStatus::Partial, 1},
        {"negative entry count", Bytes().text(magic).i32(1).lstring("A").i32(-1).data,
         LibraryStatus::Complete, 1},
        {"string longer than the file",
         Bytes()
             .text(magic)
             .i32(1)
             .lstring("A")
             .i32(1)
             .i32(0x7ffffff0)
             .text(QByteArray(12, 0))
             .data,
         LibraryStatus::Partial, 1},
        {"negative string length reads as empty", Bytes().text(magic).i32(1).i32(-7).i32(0).data,
         LibraryStatus::Complete, 1},
        {"cut after the magic", magic, LibraryStatus::Partial, 0},
        {"version 2 with a huge area count", Bytes().u8(9).text("PAPYBIB20").u8(0).i16(32767).data,
         LibraryStatus::Partial, 0},
        {"version 2 with a negative record size",
         Bytes().u8(9).text("PAPYBIB20").u8(0).i16(1).i16(-3).i16(0).data, LibraryStatus::Complete,
         1},
        {"version 2 length byte beyond its record",
         Bytes().u8(9).text("PAPYBIB20").u8(0).i16(1).i16(2).u8(200).text("A").i16(0).data,
         LibraryStatus::Complete, 1},
    };
    // Each read must end with the expected status, keeping only the areas read before the lie.
    for (const Case& c : cases) {
        const LibraryRead read = readBytes(c.bytes);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.library.areas.size(), c.areas) << c.what;
    }
}

TEST(LibraryFile, AFileReadInPartSaysSoAndAFailedWriteIsReported) {
    QTemporaryDir dir;
    const QString name = dir.filePath("cut.pyb");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sixty bytes end inside the entries of the fixture, so the read is partial.
    f.write(version3Fixture().left(60));
    f.close();
    const LibraryRead read = loadLibraryFile(name);
    EXPECT_EQ(read.status, LibraryStatus::Partial);
    // The one message shown is the text built by partialLibraryMessage for that file name.
    EXPECT_EQ(shownMessages().texts(), QStringList{partialLibraryMessage(name)});

    MemoryStream full;
    // A capacity of 20 bytes is too small for the library, so writeLibrary returns false.
    full.setCapacity(20);
    EXPECT_FALSE(writeLibrary(full, version3Library()));
    // The folder does not exist, so saving fails instead of creating it.
    EXPECT_FALSE(saveLibraryFile(dir.filePath("missing/folder/x.pyb"), version3Library()));
}

TEST(LibraryFile, DumpPrintsVersionAreasAndEntries) {
    QTemporaryDir dir;
    const QString name = dir.filePath("lib.pyb");
    ASSERT_TRUE(saveLibraryFile(name, version3Library()));
    // A file written by saveLibraryFile is recognised as a library by looksLikeLibrary.
    EXPECT_TRUE(looksLikeLibrary(name));
    const QString out = dir.filePath("dump.txt");
    std::FILE* f = std::fopen(out.toLocal8Bit().constData(), "w");
    ASSERT_NE(f, nullptr);
    // Zero is the success result of the dump.
    EXPECT_EQ(dumpLibrary(name, f), 0);
    std::fclose(f);
    QFile dump(out);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    // Entries are indented by two spaces with tab-separated fields; an empty remark or solution
    // leaves two tabs next to each other or a tab at the end, and text is printed in UTF-8.
    EXPECT_EQ(QString::fromUtf8(dump.readAll()),
              QString::fromUtf8("version 3\narea Klasse 5\n"
                                "  Brüche\tKürzen\tbrueche.pyn\tbrueche_l.pyn\n"
                                "  Karo\t\tkaro.pyn\t\n"));
}

TEST(Oem850, TheUpperHalfFollowsTheDosTable) {
    struct Case {
        unsigned char byte;
        char16_t expected;
    } cases[] = {{0x41, u'A'},      {0x80, u'\u00C7'}, {0x81, u'\u00FC'}, {0x8E, u'\u00C4'},
                 {0x99, u'\u00D6'}, {0x9A, u'\u00DC'}, {0xE1, u'\u00DF'}, {0x9F, u'\u0192'},
                 {0xB3, u'\u2502'}, {0xD5, u'\u0131'}, {0xF8, u'\u00B0'}, {0xFF, u'\u00A0'}};
    // Each byte is decoded on its own, and the table expects one character for each.
    for (const Case& c : cases)
        EXPECT_EQ(fromOem850(QByteArray(1, char(c.byte))), QString(QChar(c.expected)))
            << int(c.byte);
    // Box drawing has no Windows-1252 byte.
    EXPECT_EQ(oem850ToWindows1252("\x84\xb3"), QByteArray("\xe4?"));
}
