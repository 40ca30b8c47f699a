/*
 * Covers TSimpleLine. It takes its pen colour, style and width from state().Line when created,
 * writes little-endian records, and reads them in two layouts. It also scales its pen width with
 * its box, takes defaults by kind, publishes its attributes when selected, and gathers its colour
 * into a list. A record is read back from the byte after the type byte.
 */
#include "document/program_state.h"
#include "document/simple_line.h"
#include "document/stream.h"
#include "support/records.h"

#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Gives the double's 8 bytes in memory order, which match the record only on a little-endian
// machine.
QByteArray le(double v) {
    return QByteArray(reinterpret_cast<const char*>(&v), 8);
}

} // namespace

TEST(TSimpleLine, TakesTheCurrentLineAttributes) {
    state().Line = {0x00FF00, 2, 0.8};
    TSimpleLine o;
    EXPECT_EQ(o.TypeTag, 10);
    EXPECT_EQ(o.PenColor, 0x00FF00);
    EXPECT_EQ(o.PenStyle, 2);
    EXPECT_EQ(o.PenWidth, 0.8);
}

TEST(TSimpleLine, RecordsOfBothVersions) {
    state().ScaleX = state().ScaleY = 10;
    TSimpleLine o;
    o.SetBounds(1.5, -2, 3, 0.25);
    o.Angle = 3599;
    o.PenColor = 0x00332211;
    o.PenStyle = 4;
    o.PenWidth = 0.5;
    // In the newer layout the type byte 0a is followed by four doubles. Then come the angle 3599 =
    // 0x0E0F as the four bytes 0f 0e 00 00, the colour 0x00332211 as 11 22 33 00, the style byte,
    // and the width as a double.
    const QByteArray expected = QByteArray::fromHex("0a") + le(1.5) + le(-2) + le(3) + le(0.25) +
                                QByteArray::fromHex("0f0e0000"
                                                    "11223300"
                                                    "04") +
                                le(0.5);
    EXPECT_EQ(record(o), expected);

    // mid(1) drops the type byte, because the reading constructor starts at the body.
    MemoryStream in(expected.mid(1));
    TSimpleLine back(in, RecordFormat::V30);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(record(back), expected);
    // 1.5 cm at scale 10 is 15 pixels.
    EXPECT_EQ(back.PixelX(), 15);
    EXPECT_EQ(back.PixelHeight(), 2); // 2.5 rounds to even

    // The older layout: 6-byte reals, a 16-bit angle, two reserved bytes before the style.
    MemoryStream old(QByteArray::fromHex("810000000040" // 1.5
                                         "820000000080" // -2
                                         "820000000040" // 3
                                         "7f0000000000" // 0.25
                                         "8403"         // 900
                                         "11223300"
                                         "ffff"
                                         "01"
                                         "800000000000")); // 0.5
    // The same kinds of values are read from the older layout; the two reserved bytes are skipped,
    // and the stream ends exactly.
    TSimpleLine v20(old, RecordFormat::V20);
    EXPECT_TRUE(old.atEnd());
    EXPECT_EQ(v20.X(), 1.5);
    EXPECT_EQ(v20.Y(), -2);
    EXPECT_EQ(v20.Width(), 3);
    EXPECT_EQ(v20.Height(), 0.25);
    EXPECT_EQ(v20.Angle, 900);
    EXPECT_EQ(v20.PenColor, 0x00332211);
    EXPECT_EQ(v20.PenStyle, 1);
    EXPECT_EQ(v20.PenWidth, 0.5);
}

TEST(TSimpleLine, ATruncatedRecordIsAReadError) {
    MemoryStream in(QByteArray(40, 0));
    // 40 bytes fall short of the 49-byte body: four doubles, a 4-byte angle, a 4-byte colour, a
    // style byte and a width double. Reading therefore throws.
    EXPECT_THROW(TSimpleLine(in, RecordFormat::V30), ReadError);
}

TEST(TSimpleLine, SetBoundsScalesThePenWidth) {
    TSimpleLine o;
    o.SetBounds(0, 0, 3, -1);
    o.PenWidth = 0.5;
    // The box doubles on both axes (3 to 6, and a size of 1 to 2), and the pen width doubles with
    // it.
    o.SetBounds(1, 1, 6, 2);
    EXPECT_DOUBLE_EQ(o.PenWidth, 1.0);
    EXPECT_DOUBLE_EQ(o.X(), 1);
    TSimpleLine empty; // no size to scale from: the width stays
    empty.PenWidth = 0.4;
    empty.SetBounds(0, 0, 2, 2);
    EXPECT_DOUBLE_EQ(empty.PenWidth, 0.4);
}

// Kinds 0, 1 and 2 take only the width, the style and the colour respectively. Kind 14 takes all
// three, 16 takes style and width, and 3 takes none.
TEST(TSimpleLine, ApplyDefaultTakesTheAttributesOfItsKind) {
    const struct {
        uint8_t kind;
        bool colour, style, width;
    } cases[] = {
        {0, false, false, true}, {1, false, true, false}, {2, true, false, false},
        {14, true, true, true},  {16, false, true, true}, {3, false, false, false},
    };
    for (const auto& c : cases) {
        // The object is built under one set of defaults and then the state changes, so only
        // ApplyDefault can bring in the new values.
        state().Line = {0, 0, 0.3};
        TSimpleLine o;
        state().Line = {0xFF, 5, 1.5};
        o.ApplyDefault(c.kind);
        EXPECT_EQ(o.PenColor == 0xFF, c.colour) << int(c.kind);
        EXPECT_EQ(o.PenStyle == 5, c.style) << int(c.kind);
        EXPECT_EQ(o.PenWidth == 1.5, c.width) << int(c.kind);
    }
}

TEST(TSimpleLine, SelectingPublishesTheLineAttributes) {
    TSimpleLine o;
    o.PenColor = 0x0000FF;
    o.PenStyle = 3;
    o.PenWidth = 2.5;
    bool refreshed = false;
    // The refresh checks a width that is already published, so publishing happens before the
    // toolbar refresh.
    state().RefreshToolbar = [&] { refreshed = state().Line.PenWidth == 2.5; };
    o.SetSelected(true);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(state().Line.PenColor, 0x0000FF);
    EXPECT_EQ(state().Line.PenStyle, 3);
}

TEST(TSimpleLine, CollectColoursKeepsOneEntryPerColour) {
    QStringList list{"FF0000", "00ff00"};
    TSimpleLine o;
    o.PenColor = 0x00FF00;
    // 0x00FF00 matches "00ff00" regardless of case, and the entry stays where it is, as written.
    o.CollectColours(list, false);
    EXPECT_EQ(list, QStringList({"FF0000", "00ff00"}));
    o.CollectColours(list, true); // moved to the front
    EXPECT_EQ(list, QStringList({"00ff00", "FF0000"}));
    o.PenColor = 0x0A0B0C;
    o.CollectColours(list, false); // appended as six upper-case digits
    EXPECT_EQ(list, QStringList({"00ff00", "FF0000", "0A0B0C"}));
    o.PenColor = 0xFF0000;
    o.IsSelected = true; // a selected object counts as asked
    // Being selected moves FF0000 to the front, just as passing true does.
    o.CollectColours(list, false);
    EXPECT_EQ(list.first(), "FF0000");
}
