// Every shape writes a record that reads back into an identical record, and the older
// layout reads into the same values.
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "shapes/bezier.h"
#include "shapes/circle.h"
#include "shapes/hilfslinie.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/punkt.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <functional>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Sets every base, pen and fill field away from its default, including a negative height, so a
// field that the writer or reader drops changes the rewritten bytes.
void fillRect(TRechteck& r) {
    r.SetBounds(1.25, 2.5, 3.75, -4.0);
    r.Angle = 123;
    r.PenColor = 0x00112233;
    r.PenStyle = 1;
    r.PenWidth = 0.35;
    r.FillStyle = 6;
    r.FillColor = 0x00445566;
    r.BkMode = 2;
    r.Rounded = true;
    r.CornerFactor = 0.25;
}

} // namespace

TEST(ShapeRecords, EveryShapeRoundTripsByteForByte) {
    // Each maker builds one shape type; besides the shared fields, the oval, circle, line, guide,
    // point and curve set fields of their own.
    const std::vector<std::function<std::unique_ptr<Tsimple>()>> makers = {
        [] {
            auto r = std::make_unique<TRechteck>();
            fillRect(*r);
            return r;
        },
        [] {
            auto o = std::make_unique<Toval>();
            fillRect(*o);
            o->StartAngle = 450;
            o->EndAngle = 2700;
            o->OvalKind = Sector;
            o->ShowCentre = true;
            o->ShowFoci = true;
            return o;
        },
        [] {
            auto c = std::make_unique<TCircle>();
            c->SetBounds(1, 1, 2, 2);
            c->OvalKind = Arc;
            c->EndAngle = 900;
            return c;
        },
        [] {
            auto l = std::make_unique<TLine>();
            l->SetBounds(1, 2, -3, 4);
            l->ArrowAtEnd = true;
            l->ArrowLength = 0.7;
            l->ArrowStyle = FilledArrow;
            l->SetArrowAngle(55);
            return l;
        },
        [] {
            auto h = std::make_unique<THilfslinie>();
            h->Place(true, 7.5);
            return h;
        },
        [] {
            auto p = std::make_unique<TPunkt>(3, 4);
            p->PointShape = FilledPoint;
            return p;
        },
        [] {
            auto p = std::make_unique<TPoly>();
            fillRect(*p);
            // These vertices are relative to the box that fillRect set.
            p->Vertices = {{0, 1}, {2.5, 0}, {3, 3}};
            p->Closed = true;
            return p;
        },
        [] {
            auto b = std::make_unique<TBezier>();
            b->Vertices = {{0, 0}, {1, 2}, {4, 1}, {2, 0.5}};
            b->SetBounds(5, 5, 4, 2);
            return b;
        },
    };
    for (const auto& make : makers) {
        const auto original = make();
        // A record starts with a one-byte type code, as the last test here shows by reading that
        // byte before calling ObjectFactory.
        const QByteArray bytes = record(*original);
        const auto copy = readBack(bytes);
        // ASSERT returns from the whole test, so when one shape fails to read, the later makers
        // are not checked; Describe names the failing shape.
        ASSERT_TRUE(copy) << original->Describe().toStdString();
        EXPECT_EQ(copy->TypeTag, original->TypeTag);
        // Comparing the rewritten bytes rather than single fields checks every stored field of
        // every shape at once.
        EXPECT_EQ(record(*copy), bytes) << original->Describe().toStdString();
    }
}

TEST(ShapeRecords, RectangleRecordLayout) {
    // A new rectangle takes its pen and fill from these defaults, which fixes the fill bytes
    // checked below.
    state().Line = {0, 0, 0.5};
    state().Fill = {4, 0x00ABCDEF, 2, true, 0.2};
    TRechteck r;
    const QByteArray bytes = record(r);
    // 68 bytes in all; the fill begins at offset 1 + 32 + 4 + 4 + 1 + 8 = 50.
    ASSERT_EQ(bytes.size(), 1 + 32 + 4 + 4 + 1 + 8 + 1 + 4 + 4 + 1 + 8); // base, pen, fill
    // Fill style 4, then the colour 0x00ABCDEF as four little-endian bytes, then the third fill
    // default 2 as a 32-bit integer, then Rounded as one byte.
    EXPECT_EQ(bytes.mid(50, 10).toHex(), QByteArray("04"
                                                    "efcdab00"
                                                    "02000000"
                                                    "01"));
    // The last eight bytes hold the corner factor as a double.
    MemoryStream s(bytes.right(8));
    EXPECT_EQ(s.readDouble(), 0.2);
}

TEST(ShapeRecords, OlderLayoutsReadIntoTheSameValues) {
    // A version-20 ellipse: base with 6-byte reals, pen with two reserved bytes, fill with a
    // reserved 16-bit word and a 16-bit background mode, 16-bit angles.
    const QByteArray v20 = QByteArray::fromHex("04"
                                               "810000000000"
                                               "820000000000"
                                               "820000000040"
                                               "810000000000"
                                               "0000" // 1, 2, 3, 1, angle 0
                                               "ff000000"
                                               "0000"
                                               "00"
                                               "800000000000" // red, solid, 0.5 mm
                                               "00"
                                               "00ff0000"
                                               "0000"
                                               "0200"
                                               "00"
                                               "7e0000000000" // solid green, opaque
                                               "8403"
                                               "1007"
                                               "02"
                                               "01"
                                               "00"); // 900..1808, sector
    // The second argument is the file version, so the reader uses the version-20 layout.
    const auto o = readBack(v20, 20);
    auto* oval = dynamic_cast<Toval*>(o.get());
    // ASSERT, since the checks below dereference oval.
    ASSERT_TRUE(oval);
    EXPECT_EQ(oval->Width(), 3);
    EXPECT_EQ(oval->PenWidth, 0.5);
    EXPECT_EQ(oval->FillColor, 0x0000FF00);
    EXPECT_EQ(oval->BkMode, 2);
    EXPECT_EQ(oval->CornerFactor, 0.125);
    EXPECT_EQ(oval->StartAngle, 900);
    EXPECT_EQ(oval->EndAngle, 1808);
    EXPECT_EQ(oval->OvalKind, Sector);
    EXPECT_TRUE(oval->ShowCentre);

    // A version-20 point comes with code 14; a polyline with 16-bit count and real pairs.
    const QByteArray point = QByteArray::fromHex("0e"
                                                 "810000000000"
                                                 "810000000000"
                                                 "7e0000000000"
                                                 "7e0000000000"
                                                 "0000"
                                                 "00000000"
                                                 "0000"
                                                 "00"
                                                 "7c0000000000"
                                                 "02");
    const auto p = readBack(point, 20);
    ASSERT_TRUE(dynamic_cast<TPunkt*>(p.get()));
    // Point code 14 from version 20 is read as TypeTag 13.
    EXPECT_EQ(p->TypeTag, 13);
    EXPECT_EQ(static_cast<TPunkt&>(*p).PointShape, FilledPoint);

    const QByteArray poly = QByteArray::fromHex("0b"
                                                "000000000000"
                                                "000000000000"
                                                "810000000000"
                                                "810000000000"
                                                "0000"
                                                "00000000"
                                                "0000"
                                                "00"
                                                "000000000000"
                                                "01"
                                                "00000000"
                                                "0000"
                                                "0100"
                                                "00"
                                                "000000000000"
                                                "0200"
                                                "000000000000"
                                                "000000000000"
                                                "810000000000"
                                                "810000000000"
                                                "01");
    const auto pl = readBack(poly, 20);
    auto* tp = dynamic_cast<TPoly*>(pl.get());
    // ASSERT, since the checks below dereference tp.
    ASSERT_TRUE(tp);
    EXPECT_EQ(tp->Vertices, (std::vector<TRealPoint>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(tp->Closed);
}

TEST(ShapeRecords, AVertexCountBeyondTheRecordIsAReadError) {
    TPoly p;
    p.Vertices = {{0, 0}, {1, 1}};
    QByteArray bytes = record(p);
    // The count follows the 37-byte base, the 13-byte pen and the 18-byte fill, at offset 68,
    // matching the rectangle layout above.
    const int countAt = 1 + 36 + 13 + 18; // after base, pen and fill
    bytes[countAt] = char(0xff);
    bytes[countAt + 1] = char(0xff);
    bytes[countAt + 2] = char(0xff);
    // Little-endian 0x0FFFFFFF is 268,435,455 vertices, far more than the bytes left in the
    // record.
    bytes[countAt + 3] = char(0x0f); // 268 million vertices promised
    MemoryStream s(bytes);
    // Reads the type byte, because ObjectFactory is given the type 11 separately and reads from
    // the byte after it.
    s.readByte();
    // A count that the remaining bytes cannot hold must end the read with ReadError.
    EXPECT_THROW(ObjectFactory(s, 11), ReadError);
}
