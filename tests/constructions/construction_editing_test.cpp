/*
 * Tests the construction editing functions on a ConstructionFixture at 20 pixels per cm, so px(5,
 * 5) is (100, 100). The functions find the object under the pointer, build points, lines, circles
 * and measures from gestures, delete a selection together with what is built on it, and freeze
 * dependent objects into plain copies. Each gesture is a ConstructionGesture made from the
 * fixture's geometry, a tool and an angle. Its press reports whether the gesture goes on. The
 * object made comes out as a unique_ptr, from release or from takeMade.
 */
#include "constructions/construction_editing.h"

#include "constructions/circle_ab.h"
#include "constructions/construction_fixture.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "constructions/text_a.h"
#include "document/program_state.h"
#include "text/text.h"

#include <gtest/gtest.h>

namespace papyrin::test {
namespace {

// 20 pixels a cm, so that pixel positions are easy to read off.
struct Editing : ::testing::Test {
    void SetUp() override { state().ScaleX = state().ScaleY = 20; }
    ConstructionFixture f;

    static QPoint px(double x, double y) { return {int(x * 20), int(y * 20)}; }
    // A line through a and b drawn with the clear pen: present but invisible.
    TLineAB& hiddenLine(TPunkt& a, TPunkt& b) {
        TLineAB& l = f.add<TLineAB>(a, b);
        l.PenStyle = ClearPenStyle;
        return l;
    }
};

TEST_F(Editing, TheObjectUnderThePointerIsFoundInThreeRounds) {
    // A horizontal line through (5, 5), a point on it, a text over the line elsewhere and an
    // invisible line on top of everything.
    TLine& line = f.line({1, 5}, {8, 0});
    TPunkt& point = f.point(5, 5);
    ttext& text = f.add<ttext>();
    text.Tsimple::SetBounds(2, 4.5, 1.5, 1);
    ttext& lonely = f.add<ttext>();
    lonely.Tsimple::SetBounds(2, 10, 2, 1);
    TLine& hidden = f.line({0, 5}, {10, 0});
    hidden.PenStyle = ClearPenStyle;
    hidden.UpdatePixels();
    const struct {
        QPoint at;
        const Tsimple* expected;
    } cases[] = {
        {px(5, 5), &point},    // round 1: the point before the line and the hidden line
        {px(2.5, 5), &line},   // round 2: the line before the text lying on it
        {px(3, 10.5), &lonely} // round 3: a text alone
    };
    // Points win over lines, and lines over texts.
    for (const auto& c : cases)
        EXPECT_EQ(constructionObjectAt(f.geo, c.at), c.expected) << c.at.x();
    // Only the invisible line there: nothing.
    EXPECT_EQ(constructionObjectAt(f.geo, px(0.2, 5)), nullptr);
    (void)text;
}

TEST_F(Editing, ThreeCrossingLinesMakeAPointOnlyWhenTwoAreKept) {
    const struct {
        size_t kept;
        bool made;
    } cases[] = {{2, true}, {3, false}, {1, false}};
    for (const auto& c : cases) {
        ConstructionFixture g;
        TLine& l1 = g.line({0, 5}, {10, 0});
        TLine& l2 = g.line({5, 0}, {0, 10});
        g.line({0, 0}, {10, 10});
        ConstructionGesture gesture(g.geo, GeoTool::Intersection, 0);
        size_t offered = 0;
        gesture.chooseCrossing = [&](const std::vector<Tsimple*>& all, QPoint) {
            offered = all.size();
            return std::vector<Tsimple*>(all.begin(), all.begin() + long(c.kept));
        };
        // press returns false: the intersection tool finishes on the press, leaving its result for
        // takeMade.
        EXPECT_FALSE(gesture.press(px(5, 5), {5, 5}));
        std::unique_ptr<Tsimple> made = gesture.takeMade();
        EXPECT_EQ(offered, 3u);
        ASSERT_EQ(made != nullptr, c.made) << c.kept;
        if (!made) continue;
        auto& cut = static_cast<TPunktAB&>(*made);
        EXPECT_EQ(&cut.O1(), &l1);
        EXPECT_EQ(&cut.O2(), &l2);
        // Only a choice of exactly two lines makes a point: the crossing of the first two, at (5,
        // 5).
        expectNear(centreOf(cut), {5, 5});
    }
}

TEST_F(Editing, TwoPointToolsNeedTwoDifferentPointsAndALargeEnoughBand) {
    TPunkt& a = f.point(2, 2);
    f.point(8, 2);
    // The plain-line and plain-circle rows compare the raw type codes as given.
    const struct {
        GeoTool tool;
        QPointF to;
        uint8_t made; // type code, 0 for none
    } cases[] = {
        {GeoTool::LineAB, {8, 2}, TLineAB::Code},
        {GeoTool::CircleAB, {8, 2}, TCircleAB::Code},
        {GeoTool::Measure, {8, 2}, tmess::Code},
        {GeoTool::LineAB, {2, 2}, 0},
        {GeoTool::LineAB, {5, 2}, 0}, // no point there
        {GeoTool::Line, {6, 6}, 2},
        {GeoTool::Line, {2.2, 2.1}, 0},
        {GeoTool::Circle, {4, 2}, 35},
        {GeoTool::Circle, {2.1, 2}, 0},
    };
    for (const auto& c : cases) {
        ConstructionGesture gesture(f.geo, c.tool, 0);
        // Every gesture here starts on the point a at (2, 2).
        ASSERT_TRUE(gesture.press(px(2, 2), {2, 2}));
        gesture.move(px(c.to.x(), c.to.y()), c.to);
        // A preview exists after the move even in the rows that make nothing.
        ASSERT_NE(gesture.preview(), nullptr);
        std::unique_ptr<Tsimple> made = gesture.release(px(c.to.x(), c.to.y()), c.to);
        // Nothing is made for an end on a itself, an end at (5, 2) where no point lies, or moves
        // of only 4 by 2 and 2 by 0 pixels.
        EXPECT_EQ(made ? made->TypeTag : 0, c.made) << int(c.tool) << " " << c.to.x();
        if (made && c.made == TLineAB::Code) {
            EXPECT_EQ(&static_cast<TLineAB&>(*made).A(), &a);
            expectNear(startOf(*made), {2, 2});
            expectNear(endOf(*made), {8, 2});
        }
    }
}

TEST_F(Editing, AFreeLegStartsOnALineAndEndsOnAPoint) {
    TLine& base = f.line({0, 8}, {10, 0});
    TPunkt& p = f.point(4, 3);
    // The gesture's angle, which the made leg keeps as LegAngle.
    ConstructionGesture onPoint(f.geo, GeoTool::FreeLeg, 900);
    EXPECT_FALSE(onPoint.press(px(4, 3), {4, 3})); // a point where a line is expected
    ConstructionGesture leg(f.geo, GeoTool::FreeLeg, 900);
    // (6, 8) lies on the base line y = 8.
    ASSERT_TRUE(leg.press(px(6, 8), {6, 8}));
    std::unique_ptr<Tsimple> made = leg.release(px(4, 3), {4, 3});
    ASSERT_NE(made, nullptr);
    auto& free = static_cast<TLineAg&>(*made);
    EXPECT_EQ(&free.L(), &base);
    EXPECT_EQ(&free.P(), &p);
    EXPECT_DOUBLE_EQ(free.LegAngle, 900);
    // Perpendicular to the base line, reaching from the foot to the point.
    EXPECT_NEAR(free.Width(), 0, 1e-9);
    // The foot is at (4, 8), 5 cm from the point at (4, 3).
    EXPECT_NEAR(std::abs(free.Height()), 5, 1e-9);
}

TEST_F(Editing, DeletingAVisibleCircleTakesItsUnusedHiddenHelpersAlong) {
    TPunkt &a = f.point(0, 0), &b = f.point(10, 10), &c = f.point(0, 10), &d = f.point(10, 0);
    TLineAB& l1 = hiddenLine(a, b);
    TLineAB& l2 = hiddenLine(c, d);
    // The centre is the crossing of the two hidden diagonals, at (5, 5).
    TPunktAB& centre = f.add<TPunktAB>(l1, l2, QPointF(5, 5));
    centre.PenStyle = ClearPenStyle;
    TCircleAB& circle = f.add<TCircleAB>(centre, a);
    // A second hidden line that a visible point still uses stays.
    TLineAB& used = hiddenLine(a, c);
    f.add<TPunktA>(used, QPointF(0, 5));
    circle.IsSelected = true;
    // The circle goes, and with it its hidden centre and both diagonals, which nothing else uses.
    EXPECT_TRUE(deleteConstructionSelection(f.geo));
    std::vector<uint8_t> left;
    for (const auto& child : f.geo.Children)
        left.push_back(child->TypeTag);
    // The four base points remain, then the used line at index 4, then the point on it.
    EXPECT_EQ(left, (std::vector<uint8_t>{13, 13, 13, 13, TLineAB::Code, TPunktA::Code}));
    EXPECT_EQ(f.geo.Children[4].get(), &used);
    EXPECT_FALSE(deleteConstructionSelection(f.geo)); // nothing selected
}

TEST_F(Editing, DeletingABaseObjectDeletesEverythingBuiltOnIt) {
    TPunkt &a = f.point(0, 0), &b = f.point(10, 0);
    TPunkt& c = f.point(5, 5);
    TLineAB& ab = f.add<TLineAB>(a, b);
    f.add<TPunktA>(ab, QPointF(3, 0));
    f.add<TCircleAB>(c, a);
    f.add<ttextA>(&ab, "g");
    b.IsSelected = true;
    // Deleting b removes ab together with the point on ab and its text. The circle uses only c and
    // a, so it stays.
    deleteConstructionSelection(f.geo);
    ASSERT_EQ(f.geo.Children.size(), 3u); // a, c and the circle through a
    EXPECT_EQ(f.geo.Children[0].get(), &a);
    EXPECT_EQ(f.geo.Children[1].get(), &c);
    EXPECT_EQ(f.geo.Children[2]->TypeTag, TCircleAB::Code);
}

TEST_F(Editing, FreezingGivesPlainObjectsInTheSamePlace) {
    TPunkt &a = f.point(1, 1), &b = f.point(6, 4);
    TLine& base = f.line({0, 8}, {10, 0});
    Tsimple* dependents[] = {&f.add<TLineAB>(a, b), &f.add<TCircleAB>(a, b),
                             &f.add<TPunktA>(base, QPointF(3, 7)), &f.add<TLineAg>(b, base, 900),
                             &f.add<tmess>(a, &b)};
    // The type tag each plain copy must have, in the order of dependents, compared as given.
    const uint8_t plain[] = {2, 35, 13, 2, 8};
    static_cast<TLineAB*>(dependents[0])->PenColor = 0x0000FF;
    for (size_t i = 0; i < std::size(dependents); ++i) {
        std::unique_ptr<Tsimple> copy = plainCopy(*dependents[i]);
        ASSERT_NE(copy, nullptr) << i;
        EXPECT_EQ(copy->TypeTag, plain[i]);
        // A plain copy refers to nothing but keeps the same start and end.
        EXPECT_EQ(copy->References().count, 0);
        expectNear(startOf(*copy), startOf(*dependents[i]));
        expectNear(endOf(*copy), endOf(*dependents[i]));
    }
    // Objects without a plain form give null: a base point, and a text built on a point.
    EXPECT_EQ(plainCopy(*f.geo.Children[0]), nullptr); // a base point
    EXPECT_EQ(plainCopy(f.add<ttextA>(&a, "A")), nullptr);
}

TEST_F(Editing, FreezingThePageKeepsNoReferencesAndDropsInvisibleResults) {
    TKomplex page;
    auto& a = static_cast<TPunkt&>(*page.Children.emplace_back(std::make_unique<TPunkt>(1, 1)));
    auto& b = static_cast<TPunkt&>(*page.Children.emplace_back(std::make_unique<TPunkt>(5, 1)));
    page.Add(std::make_unique<TLineAB>(a, b));
    // freezeLast turns the newest child into a plain object and reports whether it changed
    // anything.
    EXPECT_TRUE(freezeLast(page));
    EXPECT_EQ(page.Children.back()->TypeTag, 2);
    EXPECT_FALSE(freezeLast(page)); // already plain
    auto hidden = std::make_unique<TCircleAB>(a, b);
    hidden->PenStyle = ClearPenStyle;
    page.Add(std::move(hidden));
    page.Add(std::make_unique<ttextA>(&a, "A"));
    // After freezeAll(page, 3) the hidden circle is gone and the text on a is a plain text at
    // index 3.
    freezeAll(page, 3);
    ASSERT_EQ(page.Children.size(), 4u);
    EXPECT_EQ(page.Children[3]->TypeTag, TextCode);
}

} // namespace
} // namespace papyrin::test
