// Shapes of version-1.0 documents, assembled byte by byte.
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "support/document_bytes.h"

#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Common head of the version-1.0 shape fields: width and height as 6-byte reals, then a zero byte.
Bytes header10(double w, double h) {
    return Bytes().r48(w).r48(h).u8(0);
}
// Adds the pen width as a 6-byte real, a zero word and the old line-style word; for example, style
// 5 reads back as PenStyle 2.
Bytes lineFields(double w, double h, double pen, int16_t style) {
    return header10(w, h).r48(pen).i16(0).i16(style);
}
// Rectangle-like fields use pen 0.5 and style 0, then the pattern word, a zero word and the
// transparency word. Pattern 0 with transparency 1 reads as FillStyle 1 with BkMode 1.
Bytes rectFields(double w, double h, int16_t pattern, int16_t transparency) {
    return lineFields(w, h, 0.5, 0).i16(pattern).i16(0).i16(transparency);
}

// The page's single child after reading a version-1.0 file holding one object, placed as
// the file placed it in its page group (which stands 1 mm inside the margins).
std::unique_ptr<Tsimple> readOne(const Bytes& object) {
    // The object is wrapped in a 15 by 20 group inside a version-1.0 file; any read error fails
    // the EXPECT. When no page or child results, this returns nullptr, which the callers'
    // dynamic_cast and ASSERT_TRUE turn into a failure.
    PageVector pages;
    EXPECT_EQ(readPages(file10(groupContent10(15, 20, {object})).data, pages), QString());
    if (pages.empty() || pages[0]->Children.empty()) return nullptr;
    std::unique_ptr<Tsimple> o = std::move(pages[0]->Children[0]);
    // The left and top margins plus 0.1 are removed, so X and Y compare directly with the
    // coordinates given to object10.
    o->SetX(o->X() - document().MarginLeft - 0.1);
    o->SetY(o->Y() - document().MarginTop - 0.1);
    return o;
}

} // namespace

TEST(ShapesVersion10, PointsAndEllipsesAreCentredAndDoubled) {
    // Kind 1001 with a 0.1 by 0.1 head reads as a point 0.2 wide and centred on the placed (5,6).
    // EXPECT_NEAR allows for the 6-byte real encoding of 0.1.
    auto p = readOne(object10(5, 6, 1001, header10(0.1, 0.1).i16(1)));
    auto* point = dynamic_cast<TPunkt*>(p.get());
    ASSERT_TRUE(point);
    EXPECT_EQ(point->PointShape, FilledPoint);
    EXPECT_NEAR(point->Width(), 0.2, 1e-9); // from 6-byte reals
    EXPECT_DOUBLE_EQ(point->CentreX(), 5);
    EXPECT_DOUBLE_EQ(point->CentreY(), 6);
    EXPECT_DOUBLE_EQ(point->PenWidth, 0.1);

    // Kind 1004 with width 2 reads as an oval 4 wide, centred on (5,6); the final word 900 gives
    // Arc, while 3600 gives FullEllipse below.
    auto e = readOne(object10(5, 6, 1004, rectFields(2, 1, 0, 1).i16(0).i16(900)));
    auto* oval = dynamic_cast<Toval*>(e.get());
    ASSERT_TRUE(oval);
    EXPECT_DOUBLE_EQ(oval->Width(), 4);
    EXPECT_DOUBLE_EQ(oval->CentreX(), 5);
    EXPECT_DOUBLE_EQ(oval->CentreY(), 6);
    EXPECT_EQ(oval->OvalKind, Arc);
    EXPECT_EQ(oval->FillStyle, 1); // pattern 0 with transparency: clear
    EXPECT_EQ(oval->BkMode, 1);
    // Pattern 0 without transparency fills the oval with opaque white instead of leaving it clear.
    auto full = readOne(object10(5, 6, 1004, rectFields(2, 1, 0, 0).i16(0).i16(3600)));
    EXPECT_EQ(static_cast<Toval&>(*full).OvalKind, FullEllipse);
    EXPECT_EQ(static_cast<Toval&>(*full).FillColor, 0xFFFFFF); // opaque white
}

TEST(ShapesVersion10, LineStylesAndFillPatternsMapToTodaysStyles) {
    // Old line-style words and the PenStyle each becomes: 2 and 4 both give 1, 3 and 7 both give
    // 4, and 9 is kept as 9.
    const struct {
        int16_t old;
        uint8_t style;
    } lines[] = {
        {0, 0}, {1, 5}, {2, 1}, {3, 4}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {9, 9},
    };
    for (const auto& c : lines) {
        // Lines are kind 1002 placed at (1,2). Unlike points and ovals, they keep X at 1 and
        // Height at the given 4, with no doubling.
        auto l = readOne(object10(1, 2, 1002, lineFields(3, 4, 0.7, c.old)));
        auto* line = dynamic_cast<TLine*>(l.get());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->PenStyle, c.style) << c.old;
        EXPECT_NEAR(line->PenWidth, 0.7, 1e-9);
        EXPECT_DOUBLE_EQ(line->X(), 1);
        EXPECT_DOUBLE_EQ(line->Height(), 4);
    }
    // Old fill patterns and their FillStyle: 8 and 12 give 4, 24 and 31 give 7, 5 and 22 give 6,
    // and 40 is kept as 40.
    const struct {
        int16_t pattern;
        uint8_t style;
    } fills[] = {
        {1, 0},  {8, 4},  {12, 4}, {13, 5}, {18, 2},  {21, 3},
        {24, 7}, {31, 7}, {5, 6},  {22, 6}, {40, 40},
    };
    for (const auto& c : fills) {
        auto r = readOne(object10(1, 2, 1003, rectFields(3, 4, c.pattern, 0)));
        auto* rect = dynamic_cast<TRechteck*>(r.get());
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->FillStyle, c.style) << c.pattern;
        // With transparency 0, every rectangle is opaque (BkMode 2) and kind 1003 is never
        // rounded.
        EXPECT_EQ(rect->BkMode, 2);
        EXPECT_FALSE(rect->Rounded);
    }
}

TEST(ShapesVersion10, PolylinesUseTheFirstOfTenSlotsAndAreClosed) {
    // After the count 3 come ten fixed coordinate pairs. Only the first three, (0,3), (1,2) and
    // (2,1), become vertices, and the pairs holding 99 are ignored.
    Bytes fields = rectFields(3, 3, 1, 0).i16(3);
    for (int i = 0; i < 10; ++i)
        fields.r48(i).r48(i < 3 ? 3 - i : 99);
    auto p = readOne(object10(2, 2, 1008, fields));
    auto* poly = dynamic_cast<TPoly*>(p.get());
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->Vertices, (std::vector<TRealPoint>{{0, 3}, {1, 2}, {2, 1}}));
    EXPECT_TRUE(poly->Closed);
    // A count of 11, with no coordinate pairs after it, makes the read return a non-empty error
    // message.
    Bytes tooMany = rectFields(3, 3, 1, 0).i16(11);
    PageVector pages;
    EXPECT_FALSE(
        readPages(file10(groupContent10(15, 20, {object10(0, 0, 1008, tooMany)})).data, pages)
            .isEmpty());
}
