// The construction circles and the angle conversion of arcs.
#include "construction_fixture.h"
#include "constructions/circle_ab.h"
#include "constructions/construction_geometry.h"

#include <cmath>

using namespace papyrin;
using namespace papyrin::test;

TEST(TCircleAB, HasItsCentreAtMAndPassesThroughP) {
    ConstructionFixture f;
    TPunkt &m = f.point(3, 4), &p = f.point(6, 8);
    TCircleAB& c = f.add<TCircleAB>(m, p);
    expectNear(centreOf(c), {3, 4});
    EXPECT_DOUBLE_EQ(c.Radius(), 5);
    ConstructionFixture::moveTo(p, {3, 4}); // a circle of radius 0 is still a circle
    f.geo.RecomputeAll();
    EXPECT_FALSE(c.Undefined);
    EXPECT_DOUBLE_EQ(c.Radius(), 0);
}

TEST(ArcAngles, DirectionsBecomeTenthsOfADegreeWithTheCoarsePi) {
    const struct {
        QPointF v;
        int32_t tenths;
    } cases[] = {
        {{1, 0}, 0},
        {{0, -1}, 900},
        {{-1, 0}, 1800},
        {{0, 1}, 2700},
        {{1, -1}, 450},
        {{-1, -1}, 1350},
        {{-1, 1}, 2250},
        {{1, 1}, 3150},
        {{1e-11, 5}, 2700},
        {{-1e-11, -5}, 900},
        {{std::sqrt(3.0), -1}, 300},
        {{1, -std::sqrt(3.0)}, 600}, // 600.3 with 3.14 for pi
    };
    for (const auto& c : cases) {
        // arctan computed here, turned into tenths with 3.14 for pi.
        EXPECT_EQ(geo::directionAngle(c.v), c.tenths) << c.v.x() << "," << c.v.y();
    }
}

TEST(TCircleGH, SpansFromGToHAroundTheirIntersection) {
    ConstructionFixture f;
    TLine& g = f.line({1, 1}, {4, 0});
    TLine& h = f.line({1, 1}, {3, -3});
    TCircleGH& arc = f.add<TCircleGH>(g, h, 2.0);
    EXPECT_FALSE(arc.Undefined);
    expectNear(centreOf(arc), {1, 1});
    EXPECT_DOUBLE_EQ(arc.Radius(), 2);
    EXPECT_EQ(arc.StartAngle, 0);
    EXPECT_EQ(arc.EndAngle, 450);
    h.Tsimple::SetBounds(1, 1, 0, -3); // h turned upright: the |dx| < 1e-10 rule
    f.geo.RecomputeAll();
    EXPECT_EQ(arc.EndAngle, 900);
    h.Tsimple::SetBounds(3, 1, 2, 0); // parallel to g: no vertex
    f.geo.RecomputeAll();
    EXPECT_TRUE(arc.Undefined);
    EXPECT_EQ(arc.EndAngle, 900);
    // Turned again: back, centred on the new vertex, each end on the ray nearer to where
    // it was (the old start (3, 1) and end (1, -1)).
    h.Tsimple::SetBounds(4, 1, -1, 1);
    f.geo.RecomputeAll();
    EXPECT_FALSE(arc.Undefined);
    expectNear(centreOf(arc), {4, 1});
    EXPECT_EQ(arc.StartAngle, 1800);
    EXPECT_EQ(arc.EndAngle, 2250);
}
