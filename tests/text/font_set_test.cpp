/*
 * Tests for font sets: the key name the German keyboard layout gives a byte character, loading set
 * files named F<n>.pyf from a directory, lookup by set number and key, and the binary record
 * format handled by readFontSet and writeFontSet. Broken files are reported through the shown
 * messages and then treated as absent.
 */
#include "document/stream.h"
#include "platform/directories.h"
#include "support/fresh_state.h"
#include "text/font_set.h"
#include "text/ftext.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Writes the records through writeFontSet into memory, then to the file. An ASSERT here only
// returns from this helper, and the test goes on.
void writeSet(const QString& path, const std::vector<FontSetRecord>& records) {
    MemoryStream s;
    writeFontSet(s, records);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(s.data());
}

} // namespace

// Keys are "K" plus the key for unshifted characters and "G" plus the unshifted key for shifted
// ones, so '!' is "G1" and '*' is "G+".
TEST(FontSet, KeysOfTheGermanLayout) {
    const struct {
        uint8_t ch;
        const char* key;
    } cases[] = {{'a', "Ka"}, {'A', "Ga"},     {'!', "G1"},  {'/', "G7"},
                 {'*', "G+"}, {0xC4, "G\xE4"}, {0xA7, "G3"}, {'1', "K1"},
                 {'+', "K+"}, {'_', "G-"},     {' ', "K "},  {0xB0, "G^"},
                 {'^', "K^"}, {'\'', "G#"},    {'>', "G<"},  {'`', "G\xB4"}};
    for (const auto& c : cases)
        EXPECT_EQ(keyForCharacter(c.ch), QByteArray(c.key)) << int(c.ch);
}

TEST(FontSet, FilesRecordsAndLookup) {
    QTemporaryDir dir;
    // Set 3 holds two records for the key "Ka". Set 4's file announces a record count with no
    // records after it.
    writeSet(dir.path() + "/F3.pyf",
             {{"Ka", 97, "Symbol"}, {"G1", 200, "Symbol"}, {"Ka", 98, "Courier New"}});
    QFile broken(dir.path() + "/F4.pyf");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray::fromHex("0500"));
    broken.close();
    FontSets sets;
    sets.load(dir.path());
    EXPECT_TRUE(sets.present(3));
    EXPECT_FALSE(sets.present(2));
    EXPECT_FALSE(sets.present(4)); // unreadable: reported, then absent
    // Exactly one message is shown, for the unreadable set 4.
    EXPECT_EQ(test::shownMessages().texts(), QStringList{"Kann Font nicht lesen!"});
    const auto a = sets.lookup(3, "Ka");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Code, 98); // the later record wins
    EXPECT_EQ(a->Face, "Courier New");
    // The key from keyForCharacter finds the record stored under "G1".
    EXPECT_EQ(sets.lookup(3, keyForCharacter('!'))->Code, 200);
    EXPECT_FALSE(sets.lookup(2, "Ka"));
    EXPECT_FALSE(sets.lookup(3, "Kz"));
}

TEST(FontSet, ReadsRecordsLaidOutByHand) {
    // Count, then per record: key length, key as a short string, code (low byte used), face
    // length, face as a short string.
    const QByteArray bytes = QByteArray::fromHex(
        "0300"                                         // three records
        "0200024b61610106000653796d626f6c"             // "Ka", 0x161, "Symbol"
        "0200024731c800000000"                         // "G1", 200, no face
        "0200024b2bb2000b000b436f7572696572204e6577"); // "K+", 0xB2, "Courier New"
    MemoryStream s(bytes);
    const auto records = readFontSet(s);
    // The whole buffer is consumed, including the second record's empty face.
    EXPECT_TRUE(s.atEnd());
    ASSERT_EQ(records.size(), 3u);
    const struct {
        const char* key;
        uint8_t code;
        const char* face;
    } expected[] = {{"Ka", 0x61, "Symbol"}, {"G1", 200, ""}, {"K+", 0xB2, "Courier New"}};
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Key, QByteArray(expected[i].key)) << i;
        EXPECT_EQ(records[i].Code, expected[i].code) << i;
        EXPECT_EQ(records[i].Face, QByteArray(expected[i].face)) << i;
    }
}

TEST(FontSet, RecordsRoundTripAndCorruptCounts) {
    const std::vector<FontSetRecord> records = {{"K1", 0xB2, "Standard"}, {"Gq", 64, ""}};
    MemoryStream s;
    writeFontSet(s, records);
    // The same stream is rewound and read back, so the round trip checks that writing and reading
    // agree.
    s.seek(0);
    const auto back = readFontSet(s);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Key, "K1");
    EXPECT_EQ(back[0].Code, 0xB2);
    EXPECT_EQ(back[1].Face, "");
    // A count far beyond the bytes that follow makes readFontSet throw ReadError.
    MemoryStream huge(QByteArray::fromHex("ff7f0100"));
    EXPECT_THROW(readFontSet(huge), ReadError);
}
