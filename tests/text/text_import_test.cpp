/*
 * Checks that reading a version-20 object stream through ObjectFactory turns type codes 8 and 9
 * into ttext objects, and that a record asking for more lines than the bytes hold throws
 * ReadError. The helpers build each record by hand. le and real48 give the raw fields. base20
 * gives the stored box, and counted gives a short string. read20 reads the code byte, hands it to
 * the factory and checks that every byte was used.
 */
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "text/text.h"

#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Gives the sizeof v bytes of v in host byte order, for example four bytes for an int32_t.
template <typename T> QByteArray le(T v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

QByteArray real48(double v) {
    uint8_t b[6];
    doubleToReal48(v, b);
    return QByteArray(reinterpret_cast<const char*>(b), 6);
}

// Four six-byte reals and a zero Int16 make up the 26-byte box part of each record.
QByteArray base20(double x, double y, double w, double h) {
    return real48(x) + real48(y) + real48(w) + real48(h) + le<int16_t>(0);
}

// An Int16 n, then n bytes holding a short string.
QByteArray counted(const QByteArray& s) {
    // The Int16 counts the length byte too. For example, counted("zweite") gives Int16 7, then
    // byte 6, then the six letters.
    return le<int16_t>(s.size() + 1) + char(s.size()) + s;
}

std::unique_ptr<ttext> read20(const QByteArray& bytes) {
    MemoryStream in(bytes);
    FactoryVersionScope v20(in, 20);
    const uint8_t code = in.readByte();
    auto o = ObjectFactory(in, code);
    // Fails the test when the reader stops short of the bytes the test wrote.
    EXPECT_TRUE(in.atEnd());
    // dynamic_cast gives null for a non-text object, which the callers' ASSERT_NE then reports.
    return std::unique_ptr<ttext>(dynamic_cast<ttext*>(o.release()));
}

} // namespace

TEST(TextImport, OlderTextBecomesAText) {
    auto t =
        read20(QByteArray("\x08") + base20(2, 3, 5, 1) + le<int32_t>(0x0000FF) + le<int16_t>(100) +
               QByteArray("\x01") + counted("Times New Roman") + real48(14) + QByteArray("\x02") +
               le<int16_t>(2) + counted("Erste \"Zeile\"") + counted("zweite"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->TypeTag, 8);
    EXPECT_EQ(t->PlainText(true), "Erste \"Zeile\"\r\nzweite");
    // Index 6 is the first double quote of "Erste", stored as glyph 132 once quotes are converted.
    EXPECT_EQ(t->Chars[6].Glyph, 132);
    EXPECT_EQ(t->FontName, "Times New Roman");
    EXPECT_EQ(t->FontSize, 14);
    EXPECT_EQ(t->Chars[0].Size, 14);
    EXPECT_EQ(t->FontStyle, 1);
    EXPECT_EQ(t->Alignment, 2);
    EXPECT_EQ(t->PenColor, 0x0000FF);
    EXPECT_EQ(t->X(), 2);
    EXPECT_GE(t->Width(), 5); // the stored box, grown to the text if it needs more
    // Two lines of 14 points at 0.035 cm per point need at least 2 × 0.49 = 0.98 cm.
    EXPECT_GE(t->Height(), 2 * 14 * 0.035);
}

TEST(TextImport, OlderKaroBecomesACellText) {
    auto t =
        read20(QByteArray("\x09") + base20(1, 1, 4, 3) + le<int32_t>(0x00FF00) +
               QByteArray(2, '\0') + QByteArray("\x02") + real48(0.5) + real48(0.4) + real48(0.6));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Ruling, RulingCells);
    EXPECT_EQ(t->RulingColour, 0x00FF00);
    EXPECT_EQ(t->PenStyle, 2);
    EXPECT_EQ(t->PenWidth, 0.5);
    EXPECT_NEAR(t->CellWidth, 0.4, 1e-11);
    EXPECT_NEAR(t->CellHeight, 0.6, 1e-11);
    EXPECT_EQ(t->Width(), 4);
    EXPECT_EQ(t->Height(), 3);
    EXPECT_FALSE(t->Chars.empty()); // so that its grid is drawn
}

TEST(TextImport, TruncatedOlderTextIsAReadError) {
    MemoryStream in(QByteArray("\x08") + base20(0, 0, 1, 1) + le<int32_t>(0) + le<int16_t>(0) +
                    QByteArray("\x00", 1) + counted("Arial") + real48(12) + QByteArray("\x00", 1) +
                    le<int16_t>(5000));
    FactoryVersionScope v20(in, 20);
    in.readByte();
    // The code byte was already read, so 8 is passed directly. The line count of 5000 asks for
    // more counted strings than follow.
    EXPECT_THROW(ObjectFactory(in, 8), ReadError);
}
