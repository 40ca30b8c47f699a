// The construction lines against values computed here independently: feet of
// perpendiculars by projection onto the unit direction, bisectors from unit vectors, legs
// from a rotation matrix.
#include "construction_fixture.h"
#include "constructions/line_ab.h"
#include "document/program_state.h"

#include <cmath>
#include <numbers>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Scales v to length 1 by dividing by its length; every vector passed in here joins two distinct
// points, so the length is never zero.
QPointF unit(QPointF v) {
    return v / std::hypot(v.x(), v.y());
}
// The z part of the 2D cross product; it is zero when a and b are parallel, which is how the
// direction checks below work.
double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}
// The dot product; with a unit vector u, dotp(v, u) is the length of v's projection onto u.
double dotp(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

} // namespace

// A and B start at (0, 0) and (6, 0), and the segment is first drawn from drawnStart along
// drawnDir. Then B moves to (10, 0). In the first case the drawn part, 2 to 5, grows to cover both
// visible points: 0 to 10. With hidden points it keeps its start and its length of 3. A segment
// from -1 to 11 already covers 0 and 10, so it stays.
TEST(TLineAB, CoversItsVisiblePointsAndKeepsTheLengthThroughHiddenOnes) {
    struct Case {
        const char* name;
        QPointF drawnStart, drawnDir; // the segment before B moves
        bool hidden;
        QPointF start, end; // after B moved to (10, 0)
    };
    const Case cases[] = {
        {"visible points outside the segment", {2, 0}, {3, 0}, false, {0, 0}, {10, 0}},
        {"hidden points keep the length", {2, 0}, {3, 0}, true, {2, 0}, {5, 0}},
        {"a segment covering both stays", {-1, 0}, {12, 0}, false, {-1, 0}, {11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstructionFixture f;
        TPunkt &a = f.point(0, 0), &b = f.point(6, 0);
        // In these cases PenStyle 5 is what makes A and B count as hidden points, and 0 makes them
        // visible.
        a.PenStyle = b.PenStyle = c.hidden ? 5 : 0;
        TLineAB& l = f.add<TLineAB>(a, b);
        // The qualified call uses Tsimple's SetBounds, so any override in TLineAB is skipped and
        // the drawn extent is set exactly as given.
        l.Tsimple::SetBounds(c.drawnStart.x(), c.drawnStart.y(), c.drawnDir.x(), c.drawnDir.y());
        ConstructionFixture::moveTo(b, {10, 0});
        // moveTo only moves the point; the line takes up B's new place only after this recompute.
        f.geo.RecomputeAll();
        EXPECT_FALSE(l.Undefined);
        expectNear(startOf(l), c.start);
        expectNear(endOf(l), c.end);
    }
}

// (4, 5) - (1, 1) = (3, 4), so the first segment is 5 long. Once B sits on A, there is no
// direction for the line.
TEST(TLineAB, ANewLineRunsFromAToBAndCoincidentPointsLeaveItUndefined) {
    ConstructionFixture f;
    TPunkt &a = f.point(1, 1), &b = f.point(4, 5);
    TLineAB& l = f.add<TLineAB>(a, b);
    expectNear(startOf(l), {1, 1});
    expectNear(endOf(l), {4, 5});
    ConstructionFixture::moveTo(b, {1, 1});
    f.geo.RecomputeAll();
    EXPECT_TRUE(l.Undefined);
    expectNear(startOf(l), {1, 1}); // the geometry stays as it was
    expectNear(endOf(l), {4, 5});
    ConstructionFixture::moveTo(b, {1, 3});
    f.geo.RecomputeAll();
    EXPECT_FALSE(l.Undefined); // turned upright; covering A and B, it keeps its length
    expectNear(startOf(l), {1, 1});
    // That is length 5 from A along the new upright direction, so the segment runs past B at (1,
    // 3).
    expectNear(endOf(l), {1, 6});
}

// Each foot is C's projection onto the unit direction of AB. For A (0, 0), B (4, 0) and C (1, 3):
// u = (1, 0), dotp = 1, so the foot is (1, 0).
TEST(TLot, RunsFromCToItsFootOrIsCentredOnAPointOfTheLine) {
    const struct {
        QPointF a, b, c;
    } cases[] = {{{0, 0}, {4, 0}, {1, 3}}, {{1, 1}, {5, 3}, {2, 4}}, {{2, 7}, {-3, 1}, {0, 0}}};
    for (const auto& c : cases) {
        ConstructionFixture f;
        TLot& lot = f.add<TLot>(f.point(c.a.x(), c.a.y()), f.point(c.b.x(), c.b.y()),
                                f.point(c.c.x(), c.c.y()));
        const QPointF u = unit(c.b - c.a);
        const QPointF foot = c.a + dotp(c.c - c.a, u) * u;
        expectNear(startOf(lot), c.c);
        expectNear(endOf(lot), foot);
    }
    // Here the foot would equal C and give a segment of zero length, so the line is expected to be
    // perpendicular to AB and centred on C instead.
    ConstructionFixture f; // C on AB itself
    TLot& lot = f.add<TLot>(f.point(0, 0), f.point(4, 0), f.point(2, 0));
    EXPECT_FALSE(lot.Undefined);
    expectNear((startOf(lot) + endOf(lot)) / 2, {2, 0});
    EXPECT_NEAR(dotp(endOf(lot) - startOf(lot), {1, 0}), 0, 1e-12); // perpendicular
    // The segment must still have a length above 1, so it does not collapse to the point.
    EXPECT_GT(std::hypot(lot.Width(), lot.Height()), 1);
}

// AB here is (3, 1), so the parallel must be centred on C (0, 5), have a zero cross product with
// (3, 1) and be 2 * sqrt(10) long.
TEST(TParallele, IsCentredOnCAlongABAndTwiceAsLong) {
    ConstructionFixture f;
    TParallele& p = f.add<TParallele>(f.point(1, 1), f.point(4, 2), f.point(0, 5));
    expectNear((startOf(p) + endOf(p)) / 2, {0, 5});
    EXPECT_NEAR(cross(endOf(p) - startOf(p), {3, 1}), 0, 1e-12);
    EXPECT_NEAR(std::hypot(p.Width(), p.Height()), 2 * std::hypot(3, 1), 1e-12);
}

// The bisector direction is the sum of the unit vectors along the two arms. In the first case (1,
// 0) + (0, 1) gives (1, 1), the 45 degree line through B at (0, 0).
TEST(TWinkelhalbierende, HalvesTheAngleAtTheVertexAndIsUndefinedWithoutAnArm) {
    const struct {
        QPointF a, b, c;
    } cases[] = {{{4, 0}, {0, 0}, {0, 4}}, {{5, 1}, {1, 1}, {2, 6}}, {{-2, 3}, {1, 1}, {4, 0.5}}};
    for (const auto& c : cases) {
        ConstructionFixture f;
        TWinkelhalbierende& w = f.add<TWinkelhalbierende>(
            f.point(c.a.x(), c.a.y()), f.point(c.b.x(), c.b.y()), f.point(c.c.x(), c.c.y()));
        const QPointF bisector = unit(c.a - c.b) + unit(c.c - c.b);
        expectNear((startOf(w) + endOf(w)) / 2, c.b);
        EXPECT_NEAR(cross(endOf(w) - startOf(w), bisector), 0, 1e-9);
    }
    // A is placed on the vertex, so the first arm has zero length and no direction.
    ConstructionFixture f;
    TPunkt& b = f.point(1, 1);
    TWinkelhalbierende& w = f.add<TWinkelhalbierende>(f.point(1, 1), b, f.point(3, 3));
    EXPECT_TRUE(w.Undefined);
}

// Angles are in tenths of a degree, so 900 is 90 degrees. For 900, a = pi/2 and d = (0, -4), so
// the leg from B (4, 0) ends at (4, 4).
TEST(TSchenkel, TurnsBAByTheAngleAtTheVertex) {
    for (double tenths : {900.0, 450.0, 1800.0, 3150.0}) {
        ConstructionFixture f;
        TSchenkel& s = f.add<TSchenkel>(f.point(0, 0), f.point(4, 0), tenths);
        // Turned anticlockwise on the page, whose y axis points down.
        const double a = tenths / 1800 * std::numbers::pi;
        const QPointF d(4 * std::cos(a), -4 * std::sin(a));
        expectNear(startOf(s), {4, 0});
        expectNear(endOf(s), QPointF(4, 0) - d);
    }
}

// The leg leaves the point (2, 3) at 90 degrees to the x axis and meets it at the vertex (2, 0). A
// short drawn leg from y = 2 to 4 grows down to the vertex but keeps its far end at 4. A leg drawn
// from -1 to 5 already covers both the vertex and the point, so it stays.
TEST(TLineAg, ASteepLegReachesFromTheVertexToItsPoint) {
    struct Case {
        const char* name;
        QPointF drawnStart, drawnDir;
        QPointF start, end;
    };
    // Point (2, 3), base line along the x axis, a perpendicular (90 degrees): vertex (2, 0).
    const Case cases[] = {
        {"a new leg", {0, 0}, {0, 0}, {2, 0}, {2, 5}},
        {"a short leg beside the point grows to the vertex", {2, 2}, {0, 2}, {2, 0}, {2, 4}},
        {"a leg covering both stays", {2, -1}, {0, 6}, {2, -1}, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstructionFixture f;
        TPunkt& p = f.point(2, 3);
        TLine& l = f.line({0, 0}, {5, 0});
        TLineAg& leg = f.add<TLineAg>(p, l, 900);
        // A zero drawnDir marks the new-leg case, which keeps the geometry from construction. The
        // other cases overwrite the bounds and recompute only this object.
        if (c.drawnDir != QPointF(0, 0)) {
            leg.Tsimple::SetBounds(c.drawnStart.x(), c.drawnStart.y(), c.drawnDir.x(),
                                   c.drawnDir.y());
            leg.Recompute();
        }
        // top and bottom do not depend on which end is the start, so the reach checks hold either
        // way round.
        const double top = std::min(startOf(leg).y(), endOf(leg).y());
        const double bottom = std::max(startOf(leg).y(), endOf(leg).y());
        EXPECT_NEAR(startOf(leg).x(), 2, 1e-9);
        EXPECT_NEAR(endOf(leg).x(), 2, 1e-9);
        EXPECT_LE(top, 1e-9); // reaches the vertex
        EXPECT_GE(bottom, 3); // and the point
        expectNear(startOf(leg), c.start);
        expectNear(endOf(leg), c.end);
    }
}

// At 0 degrees the leg runs parallel to the base line. It cannot meet the line, so it is checked
// to be centred on the point with the base line's length of 5.
TEST(TLineAg, ANearlyParallelLegIsCentredOnItsPoint) {
    ConstructionFixture f;
    TPunkt& p = f.point(2, 3);
    TLine& l = f.line({0, 0}, {5, 0});
    TLineAg& leg = f.add<TLineAg>(p, l, 0);
    expectNear((startOf(leg) + endOf(leg)) / 2, {2, 3});
    EXPECT_NEAR(leg.Width(), -5, 1e-9); // L reversed
    EXPECT_NEAR(leg.Height(), 0, 1e-9);
}

TEST(TGeoLine, AnEndIsDraggedAlongTheLineAndNeverTurnsIt) {
    state().ScaleX = state().ScaleY = 10;
    ConstructionFixture f;
    TLineAB& l = f.add<TLineAB>(f.point(1, 1), f.point(5, 1));
    uint8_t zone = ZoneHit | ZoneRight | ZoneTop;
    l.TrackResize(zone, 0, 8, 4); // pointer off the line
    expectNear(startOf(l), {1, 1});
    // The pointer (8, 4) is projected onto the line y = 1, so only the x of the dragged end
    // follows it.
    expectNear(endOf(l), {8, 1});
    zone = ZoneHit | ZoneLeft | ZoneTop;
    l.TrackResize(zone, 0, -2, -3);
    expectNear(startOf(l), {-2, 1});
    expectNear(endOf(l), {8, 1});
    // The middle does not move it: no move zone, and a move recomputes instead.
    EXPECT_FALSE(l.HitZone(30, 10) & ZoneCentre);
    EXPECT_TRUE(l.HitZone(30, 10) & ZoneHit);
    // A's and B's places give the start back as it was, so the move leaves it at (-2, 1).
    l.MoveBy(3, 3);
    expectNear(startOf(l), {-2, 1});
}
