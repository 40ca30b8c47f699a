/*
 * Tests the geometry helpers: centimetre to pixel conversion with the program's scales, rotation
 * by angles in tenths of a degree, hit tolerances, rectangle normalising and BackAngle.
 */
#include "document/geometry.h"
#include "document/program_state.h"
#include "support/fresh_state.h"

#include <gtest/gtest.h>

#include <limits>

using namespace papyrin;

TEST(Geometry, CmAndPixelsUseTheScalesAndRoundHalvesToEven) {
    // 10 pixels per centimetre across and 5 down, so 25 pixels are 2.5 cm across and 5 cm down.
    state().ScaleX = 10;
    state().ScaleY = 5;
    int32_t px, py;
    CmToPixel(0.25, 0.5, px, py); // 2.5 -> 2, 2.5 -> 2
    EXPECT_EQ(px, 2);
    EXPECT_EQ(py, 2);
    CmToPixel(0.35, 0.7, px, py); // 3.5 -> 4, 3.5 -> 4
    EXPECT_EQ(px, 4);
    EXPECT_EQ(py, 4);
    double x, y;
    PixelToCm(25, 25, x, y);
    EXPECT_DOUBLE_EQ(x, 2.5);
    EXPECT_DOUBLE_EQ(y, 5.0);
}

TEST(Geometry, RotatePointTurnsAnticlockwiseOnThePage) {
    const struct {
        double x, y;
        int32_t angle;
        double cx, cy, ex, ey;
    } cases[] = {
        {1, 0, 900, 0, 0, 0, -1}, // a quarter turn anticlockwise: right goes up
        {1, 0, 1800, 0, 0, -1, 0}, {3, 2, 900, 2, 2, 2, 1}, // about another centre
        {0, -1, 2700, 0, 0, 1, 0},                          // up turns to the right
        {5, 7, 0, 1, 1, 5, 7},
    };
    for (const auto& c : cases) {
        double x = c.x, y = c.y;
        RotatePoint(x, y, c.angle, c.cx, c.cy);
        EXPECT_NEAR(x, c.ex, 1e-12) << c.angle;
        EXPECT_NEAR(y, c.ey, 1e-12) << c.angle;
    }
    double x = 1.3, y = -2.7;
    // Turning by 1234 and then by 3600 - 1234 gives one whole turn, which returns the point.
    RotatePoint(x, y, 1234, 0.5, 0.5);
    RotatePoint(x, y, 3600 - 1234, 0.5, 0.5);
    EXPECT_NEAR(x, 1.3, 1e-12);
    EXPECT_NEAR(y, -2.7, 1e-12);
}

TEST(Geometry, RotationFailureIsReportedAndLeavesThePoint) {
    double x = std::numeric_limits<double>::infinity(), y = 1;
    // An infinite coordinate makes the rotation fail; the point stays and one message is shown.
    RotatePoint(x, y, 900, 0, 0);
    EXPECT_EQ(y, 1);
    int32_t px = 2000000000, py = 2000000000;
    // Turning about a centre at about -2e9 would carry px far beyond the int32 range, so the point
    // stays and a second message follows.
    RotatePixelPoint(px, py, 1800, -2000000000, -2000000000, 0, 0);
    EXPECT_EQ(px, 2000000000);
    EXPECT_EQ(test::shownMessages().texts(), QStringList({"Fehler beim Berechnen einer Rotation",
                                                          "Fehler beim Berechnen einer Rotation"}));
}

TEST(Geometry, RotatePixelPointTurnsAboutTheBoxCentre) {
    int32_t px = 20, py = 10;
    // The box from 0, 0 to 20, 20 has its centre at 10, 10, and a quarter turn takes (20, 10) to
    // (10, 0).
    RotatePixelPoint(px, py, 900, 0, 0, 20, 20); // centre (10, 10)
    EXPECT_EQ(px, 10);
    EXPECT_EQ(py, 0);
}

TEST(Geometry, InRangeAndNearSegmentUseHalfAndWholeMarkTolerance) {
    // Marks of 7 pixels: InRange tolerance 3, NearSegment distance 7.
    EXPECT_TRUE(InRange(10, 20, 12));
    EXPECT_TRUE(InRange(9, 20, 12));
    EXPECT_FALSE(InRange(8, 20, 12));
    EXPECT_TRUE(InRange(23, 12, 20));
    EXPECT_FALSE(InRange(24, 12, 20));

    // On a level segment a distance of 3 is inside and 4 outside.
    EXPECT_TRUE(NearSegment(50, 3, 0, 0, 100, 0)); // a level segment: half a mark across
    EXPECT_FALSE(NearSegment(50, 4, 0, 0, 100, 0));
    // On the diagonal, (46, 50) lies 4/√2 ≈ 2.8 away and (45, 55) lies 10/√2 ≈ 7.07, just beyond
    // 7.
    EXPECT_TRUE(NearSegment(46, 50, 0, 0, 100, 100)); // a slanted one: a whole mark
    EXPECT_FALSE(NearSegment(45, 55, 0, 0, 100, 100));
    // Past the end, 3 beyond is still inside and 4 is not.
    EXPECT_FALSE(NearSegment(104, 0, 0, 0, 100, 0)); // on the line, beyond the end
    EXPECT_TRUE(NearSegment(103, 0, 0, 0, 100, 0));
    EXPECT_FALSE(NearSegment(0, 0, 5, 5, 5, 5)); // a point has no length
}

TEST(Geometry, RectanglesAreNormalised) {
    // MakeRect and NormaliseRect both order the corners so the left and top are the smaller
    // values.
    EXPECT_EQ(MakeRect(10, 20, 5, 2), (PixelRect{5, 2, 10, 20}));
    EXPECT_EQ(NormaliseRect({10, 2, 5, 20}), (PixelRect{5, 2, 10, 20}));
    EXPECT_EQ(Sign(-3.5), -1);
    EXPECT_EQ(Sign(0), 0);
    EXPECT_EQ(Sign(7), 1);
}

TEST(Geometry, BackAngleUndoesEveryStoredTurn) {
    EXPECT_EQ(BackAngle(0), 3600);
    EXPECT_EQ(BackAngle(900), 2700);
    // Even the int32 extremes are undone by BackAngle within 1e-9.
    for (int32_t angle : {300, -450, 7250, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()}) {
        double x = 3, y = 1;
        RotatePoint(x, y, angle, 1, 1);
        RotatePoint(x, y, BackAngle(angle), 1, 1);
        EXPECT_NEAR(x, 3, 1e-9) << angle;
        EXPECT_NEAR(y, 1, 1e-9) << angle;
    }
}
