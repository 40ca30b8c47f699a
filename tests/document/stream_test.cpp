/*
 * Tests the byte stream that the document file is built on. Each primitive is written to a
 * MemoryStream, compared with its exact hex bytes, and read back after seeking to the start.
 * Further cases cover the six-byte real format in both directions, read errors on short data or
 * impossible counts, write errors once a capacity is reached, and a FileStream over a real file.
 */
#include "document/stream.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace papyrin;

TEST(Stream, PrimitivesAreLittleEndianAndRoundTrip) {
    MemoryStream s;
    s.writeByte(0xAB);
    s.writeInt16(-2);
    s.writeInt32(0x01020304);
    s.writeDouble(1.0);
    s.writeLString("Maß");
    s.writeShortString("abc");
    // Every value is stored low byte first: -2 becomes fe ff and 0x01020304 is reversed. 1.0 is an
    // IEEE double whose exponent sits in the last two bytes. The long string has a four-byte count
    // of 4, because ß takes two UTF-8 bytes. The short string has a one-byte count of 3.
    EXPECT_EQ(s.data().toHex(), QByteArray("ab"
                                           "feff"
                                           "04030201"
                                           "000000000000f03f"
                                           "04000000"
                                           "4d61c39f"
                                           "03616263"));
    s.seek(0);
    EXPECT_EQ(s.readByte(), 0xAB);
    EXPECT_EQ(s.readInt16(), -2);
    EXPECT_EQ(s.readInt32(), 0x01020304);
    EXPECT_EQ(s.readDouble(), 1.0);
    EXPECT_EQ(s.readLString(), QByteArray("Maß"));
    // Each read must consume exactly the bytes its write produced, so that the final atEnd holds.
    EXPECT_EQ(s.readShortString(), QByteArray("abc"));
    EXPECT_TRUE(s.atEnd());
}

TEST(Stream, Real48DecodesTheSixByteFormat) {
    const struct {
        const char* hex;
        double value;
    } cases[] = {
        {"000000000000", 0.0}, {"810000000000", 1.0},  // exponent 129, no fraction
        {"820000000000", 2.0}, {"810000000080", -1.0}, // sign in the top bit of the last byte
        {"800000000000", 0.5}, {"830000000020", 5.0},  // 4 * (1 + 0.25)
        {"820000000040", 3.0},
    };
    // Each case is checked both ways: decoding the hex must give the exact value, and encoding the
    // value must give the same six bytes, zero included.
    for (const auto& c : cases) {
        MemoryStream s(QByteArray::fromHex(c.hex));
        EXPECT_EQ(s.readReal48(), c.value) << c.hex;
        MemoryStream w;
        w.writeReal48(c.value);
        EXPECT_EQ(w.data().toHex(), QByteArray(c.hex)) << c.value;
    }
    // These values have no exact six-byte form, so they are checked to a relative tolerance of
    // 1e-11 rather than exactly.
    for (double v : {0.1, -29.6, 123456.789, 1e-20, 3.14159}) {
        MemoryStream w;
        w.writeReal48(v);
        w.seek(0);
        EXPECT_NEAR(w.readReal48(), v, std::fabs(v) * 1e-11) << v;
    }
}

TEST(Stream, ReadingPastTheEndOrAnImpossibleCountIsAReadError) {
    MemoryStream s(QByteArray::fromHex("0100"));
    // Two bytes cannot make a four-byte int, so the read throws instead of returning part of a
    // value.
    EXPECT_THROW(s.readInt32(), ReadError);
    MemoryStream huge(QByteArray::fromHex("ffffff7f") + QByteArray(10, 'x')); // 2 GB promised
    EXPECT_THROW(huge.readLString(), ReadError);
    MemoryStream negative(QByteArray::fromHex("feffffff") + "abc");
    EXPECT_EQ(negative.readLString(), QByteArray()); // a count below 1 reads as empty
    // requireItems checks that count items of the given size fit in the bytes left. Here 16 bytes
    // hold 2 items of 8 but not 3. A negative count is refused, and so is INT64_MAX, whose product
    // with 8 would overflow.
    MemoryStream items(QByteArray(16, 0));
    EXPECT_NO_THROW(items.requireItems(2, 8));
    EXPECT_THROW(items.requireItems(3, 8), ReadError);
    EXPECT_THROW(items.requireItems(-1, 8), ReadError);
    EXPECT_THROW(items.requireItems(INT64_MAX, 8), ReadError);
}

TEST(Stream, AFullMediumRefusesWrites) {
    MemoryStream s;
    s.setCapacity(4);
    s.writeInt16(1);
    // After the two-byte write only 2 bytes of the capacity of 4 are left, so a four-byte write
    // throws WriteError.
    EXPECT_THROW(s.writeInt32(1), WriteError);
}

TEST(Stream, FileStreamReadsWhatItWrote) {
    QTemporaryDir dir;
    QFile f(dir.filePath("s.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    FileStream s(f);
    s.writeInt32(77);
    s.writeReal48(2.0);
    // The int takes 4 bytes and the six-byte real takes 6, so the size is 10. Once both are read
    // back the stream is at its end, and one more byte is a ReadError.
    EXPECT_EQ(s.size(), 10);
    s.seek(0);
    EXPECT_EQ(s.readInt32(), 77);
    EXPECT_EQ(s.readReal48(), 2.0);
    EXPECT_THROW(s.readByte(), ReadError);
}
