/*
 * Checks how a text object is written to and read from its stored record. Two helpers build the
 * expected bytes by hand: baseAndPen gives the type tag, the bounds and the pen part, and
 * textFields gives the text fields that follow and end in the character count. The tests compare a
 * written record against these bytes, read records back through readBack or ObjectFactory and
 * write them again, and probe zero, negative and oversized counts and a full stream. Every test
 * reads or writes the shared state().Text defaults.
 */
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "support/records.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Copies the raw in-memory bytes of v, in host byte order, so a field can be spelled exactly as it
// is stored.
template <typename T> QByteArray le(T v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

// The fields after the pen part of a plain default text, with n characters following.
QByteArray textFields(const QByteArray& face, int32_t count) {
    // The character count is the last field, so a test can vary it without rebuilding the rest.
    return le<int32_t>(0x112233) + le<int32_t>(1) + QByteArray::fromHex("05000101") +
           le<int32_t>(face.size()) + face + le(12.0) + le(0.5) + le(0.5) + le(0.1) + le(0.1) +
           le(0.1) + le(0.1) + le<int32_t>(120) + QByteArray::fromHex("0207") + le(0.6) + le(0.4) +
           le(-0.3) + QByteArray::fromHex("0003") + le<int32_t>(count);
}

// The leading 08 byte is the type tag, the same value as TypeTag and the tag passed to
// ObjectFactory below.
QByteArray baseAndPen() {
    return QByteArray::fromHex("08") + le(1.0) + le(2.0) + le(3.0) + le(4.0) + le<int32_t>(0) +
           le<int32_t>(0xFF) + QByteArray::fromHex("00") + le(0.3);
}

} // namespace

TEST(TextRecord, NewTextTakesTheCurrentTextAttributes) {
    TextDefaults& d = state().Text;
    d.Color = 0x0000FF;
    d.FontSize = 18;
    d.FontName = "Times New Roman";
    d.Ruling = RulingDigitCells;
    d.LineSpacing = 150;
    d.FixedSize = 0;
    ttext t;
    EXPECT_EQ(t.TypeTag, 8);
    EXPECT_EQ(t.PenColor, 0x0000FF);
    EXPECT_EQ(t.FontSize, 18);
    EXPECT_EQ(t.FontName, "Times New Roman");
    EXPECT_EQ(t.Ruling, RulingDigitCells);
    EXPECT_EQ(t.LineSpacing, 150);
    EXPECT_EQ(t.FixedSize, 0);
    EXPECT_TRUE(t.AutoFit);
    EXPECT_TRUE(t.Chars.empty());
    // A new character takes its size from the current defaults, here 18.
    const TcharWithAttr c = newCharacter('x');
    EXPECT_EQ(c.Size, 18);
    EXPECT_EQ(c.Glyph, 'x');
}

TEST(TextRecord, FieldOrderOfTheRecord) {
    ttext t;
    t.SetBounds(1, 2, 3, 4);
    t.PenColor = 0xFF;
    t.RulingColour = 0x112233;
    t.VCenter = 1;
    t.FontStyle = 5;
    t.OutlineDefault = false;
    t.Alignment = 2;
    t.Ruling = RulingCells;
    t.ReservedByte = 3;
    t.FixedSize = 0;
    EXPECT_EQ(record(t), baseAndPen() + textFields("Arial", 0));
}

TEST(TextRecord, MixedFontsRoundTripByteForByte) {
    ttext t;
    t.SetBounds(1, 2, 3, 4);
    t.SetPlainText("a\"b\rc");
    t.Chars[0].CharFont = TextCharFont{0x00FF00, 3, "Courier New"};
    // A character font with an empty face, so the round trip can check that the empty name is
    // kept.
    t.Chars[2].CharFont = TextCharFont{0, 0, ""};
    t.Chars[2].Glyph2 = 'e';
    t.Chars[4].Shift = 0.12;
    t.Chars[4].Outline = true;
    t.Relayout();
    t.FitBox();
    // Cache bytes that the layout does not set must still be written and read back unchanged.
    t.Chars[1].Cache.Filler = {1, 2, 3, 4, 5, 6, 7}; // stored bytes without meaning survive
    const QByteArray bytes = record(t);
    auto back = readBack(bytes);
    auto* u = dynamic_cast<ttext*>(back.get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(record(*u), bytes);
    EXPECT_FALSE(u->AutoFit);
    EXPECT_EQ(u->FirstLineExtra, 0);
    ASSERT_EQ(u->Chars.size(), 5u);
    EXPECT_EQ(u->Chars[0].CharFont->Name, "Courier New");
    EXPECT_EQ(u->Chars[2].CharFont->Name, ""); // an empty face stays empty
    EXPECT_EQ(u->Chars[1].Glyph, 132);
    EXPECT_TRUE(u->Chars[1].Cache.Valid);
    EXPECT_EQ(u->Chars[1].Cache.X, t.Chars[1].Cache.X);
}

TEST(TextRecord, CountsBelowOneAndCorruptCounts) {
    // Count 0 and a negative count: no characters; an empty face name reads as empty.
    for (int32_t count : {0, -5}) {
        auto o = readBack(baseAndPen() + textFields("", count));
        auto* t = dynamic_cast<ttext*>(o.get());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->Chars.empty());
        EXPECT_EQ(t->FontName, "");
    }
    // A count larger than the bytes left is refused before anything is allocated.
    MemoryStream in(baseAndPen() + textFields("Arial", 0x7FFFFFFF));
    // Skips the tag byte, because ObjectFactory is given the tag as its second argument.
    in.readByte();
    EXPECT_THROW(ObjectFactory(in, 8), ReadError);
}

TEST(TextRecord, WriteFailureIsReported) {
    ttext t;
    t.SetPlainText("Hallo");
    MemoryStream s;
    // A 200-byte limit is too small for this record, so SaveToStream must return false.
    s.setCapacity(200);
    EXPECT_FALSE(t.SaveToStream(s));
}
