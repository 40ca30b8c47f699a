// Intersections and bound points against values solved here independently (Cramer's rule,
// the circle equations), including the degenerate cases.
#include "construction_fixture.h"
#include "constructions/circle_ab.h"
#include "constructions/punkt_ab.h"

#include <cmath>

using namespace papyrin;
using namespace papyrin::test;

// A line is given by its start and direction, and a circle by its centre and by b.x as radius.
// Lines count as unbounded: the segments in "beyond the segments" meet only where they are
// extended, at (5, 0). Where there are two solutions, the reference picks one. For example, y = 1
// cuts the circle of radius 2 at x = ±sqrt(3), and the reference (2, 1) picks +sqrt(3).
TEST(TPunktAB, SolvesEveryPairOfLinesAndCircles) {
    const double r3 = std::sqrt(3.0);
    struct Case {
        const char* name;
        bool circle1, circle2;
        QPointF a1, b1; // line: start, direction; circle: centre, (radius, -)
        QPointF a2, b2;
        QPointF reference;
        bool defined;
        QPointF expected;
    };
    const Case cases[] = {
        {"crossing lines", false, false, {0, 0}, {4, 4}, {0, 4}, {4, -4}, {}, true, {2, 2}},
        {"beyond the segments", false, false, {0, 0}, {1, 0}, {5, 3}, {0, 1}, {}, true, {5, 0}},
        {"parallel lines", false, false, {0, 0}, {4, 0}, {0, 2}, {-4, 0}, {}, false, {}},
        {"line, circle", false, true, {-5, 1}, {10, 0}, {0, 0}, {2, 0}, {2, 1}, true, {r3, 1}},
        {"circle, line", true, false, {0, 0}, {2, 0}, {-5, 1}, {10, 0}, {-2, 1}, true, {-r3, 1}},
        {"tangent line", false, true, {-5, 2}, {10, 0}, {0, 0}, {2, 0}, {0, 2}, true, {0, 2}},
        {"line missing", false, true, {-5, 3}, {10, 0}, {0, 0}, {2, 0}, {}, false, {}},
        {"circles, lower", true, true, {0, 0}, {5, 0}, {6, 0}, {5, 0}, {3, 5}, true, {3, 4}},
        {"circles, upper", true, true, {0, 0}, {5, 0}, {6, 0}, {5, 0}, {3, -5}, true, {3, -4}},
        {"stacked circles", true, true, {1, 1}, {5, 0}, {1, 7}, {5, 0}, {9, 4}, true, {5, 4}},
        {"tangent circles", true, true, {0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 0}, true, {1, 0}},
        {"concentric", true, true, {0, 0}, {1, 0}, {0, 0}, {2, 0}, {}, false, {}},
        {"circles apart", true, true, {0, 0}, {1, 0}, {5, 0}, {1, 0}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConstructionFixture f;
        // The cast gives both branches of the conditional the common type Tsimple&.
        auto make = [&](bool circle, QPointF a, QPointF b) -> Tsimple& {
            return circle ? static_cast<Tsimple&>(f.circle(a, b.x())) : f.line(a, b);
        };
        Tsimple& o1 = make(c.circle1, c.a1, c.b1);
        Tsimple& o2 = make(c.circle2, c.a2, c.b2);
        TPunktAB& p = f.add<TPunktAB>(o1, o2, c.reference);
        EXPECT_EQ(p.Undefined, !c.defined);
        // The checks use a looser tolerance of 1e-7 here than elsewhere.
        if (c.defined) expectNear(centreOf(p), c.expected, 1e-7);
    }
}

// Both circles have radius 5 and meet at (3, ±4). Each reference lies nearer to one of the two,
// and that one is taken.
TEST(TPunktAB, TheOtherSolutionIsTakenNearTheOtherReference) {
    ConstructionFixture f;
    TCircle &c1 = f.circle({0, 0}, 5), &c2 = f.circle({6, 0}, 5);
    expectNear(centreOf(f.add<TPunktAB>(c1, c2, QPointF(3, 3))), {3, 4});
    expectNear(centreOf(f.add<TPunktAB>(c1, c2, QPointF(3, -3))), {3, -4});
}

// The circle has radius 2 and its centre at (3, y), and it cuts y = 0 at x = 3 ± sqrt(4 - y²). At
// y = 1 the reference (6, 0) picks 3 + sqrt(3). At y = -5 there is no crossing. Back at y = -1,
// Side must bring the point to the + root again.
TEST(TPunktAB, KeepsItsSideThroughAMoveAndComesBackThereAfterNoSolution) {
    ConstructionFixture f;
    TLine& line = f.line({-10, 0}, {20, 0});
    TPunkt &m = f.point(3, 1), &rim = f.point(3, 3);
    TCircleAB& circle = f.add<TCircleAB>(m, rim);
    TPunktAB& p = f.add<TPunktAB>(line, circle, QPointF(6, 0));
    const double r3 = std::sqrt(3.0);
    expectNear(centreOf(p), {3 + r3, 0});
    ASSERT_NE(p.Side, 0);
    const struct {
        double y;
        bool defined;
    } steps[] = {{0.5, true}, {-1, true}, {-1.5, true}, {-5, false}, {-1, true}, {1.5, true}};
    for (const auto& s : steps) {
        ConstructionFixture::moveTo(m, {3, s.y});
        ConstructionFixture::moveTo(rim, {3, s.y + 2});
        f.geo.RecomputeAll();
        EXPECT_EQ(p.Undefined, !s.defined) << s.y;
        if (s.defined) expectNear(centreOf(p), {3 + std::sqrt(4 - s.y * s.y), 0}, 1e-9);
    }
}

// The circle point is (3, 4) scaled to radius 2: (3, 4) / 5 * 2 = (1.2, 1.6). The line point drops
// straight onto y = 0.
TEST(TPunktA, IsProjectedOntoItsLineOrCircle) {
    ConstructionFixture f;
    TCircle& c = f.circle({0, 0}, 2);
    TLine& l = f.line({0, 0}, {4, 0});
    TPunktA& onCircle = f.add<TPunktA>(c, QPointF(3, 4));
    TPunktA& onLine = f.add<TPunktA>(l, QPointF(1, 3));
    expectNear(centreOf(onCircle), {1.2, 1.6});
    expectNear(centreOf(onLine), {1, 0});
    onLine.MoveBy(2, 1); // slides along the line
    expectNear(centreOf(onLine), {3, 0});
    l.Tracking = true; // its line is dragged: no move of its own, only the projection
    l.SetY(1);
    onLine.MoveBy(5, 5);
    // The point is projected onto the line's new height y = 1, and its own MoveBy of (5, 5) has no
    // effect.
    expectNear(centreOf(onLine), {3, 1});
    TPunktA& atCentre = f.add<TPunktA>(c, QPointF(0, 0));
    // From the centre there is no direction toward the circle, so the projection is undefined.
    EXPECT_TRUE(atCentre.Undefined);
}
