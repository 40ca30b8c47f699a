/*
 * Checks TLine and THilfslinie at ten pixels per centimetre. It covers which zone a pixel falls
 * in, when an arrow head is drawn and where its wings lie, how drags with the square or proportion
 * modifiers move the ends, and how mirroring and resizing change the ends, arrows and pen width.
 * It also covers how both shapes take defaults from the shared program state and give them back.
 * render draws a shape into a white 120-pixel image and darkPixels counts its ink, so drawings are
 * compared without fixing exact pixels. The fixture sets only the scale, and a test that changes
 * other state fields does not restore them.
 */
#include "document/document.h"
#include "document/program_state.h"
#include "shapes/hilfslinie.h"
#include "shapes/line.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

struct LineTest : ::testing::Test {
    // At scale 10 one centimetre is ten pixels, and every pixel coordinate in the tests below
    // assumes this.
    void SetUp() override { state().ScaleX = state().ScaleY = 10; }
};

// Draws at offset (0, 0) with the current scale; the target chooses screen or export output, which
// the guide-line test uses to show screen-only drawing.
QImage render(Tsimple& o, RenderTarget target = RenderTarget::Screen) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    o.Draw(p, outputContext(target, state().ScaleX, state().ScaleY), 0, 0, nullptr);
    return image;
}

// Counts pixels whose HSV value is below 200; on the white background this is the amount of dark
// ink drawn.
int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).value() < 200;
    return n;
}

} // namespace

// The line runs level from pixel (20, 20) to (80, 20); (26, 26) still counts as the start, so that
// zone reaches six pixels off in both axes.
TEST_F(LineTest, ZonesOfStartEndMiddle) {
    TLine l;
    l.SetBounds(2, 2, 6, 0); // (20, 20) to (80, 20)
    const struct {
        int x, y, zone;
    } cases[] = {
        {20, 20, 11}, {26, 26, 11}, {80, 20, 13}, {50, 20, 33},
        {40, 22, 1},  {50, 39, 0},  {50, 37, 1}, // a level line is hit over three marks
    };
    for (const auto& c : cases)
        EXPECT_EQ(l.HitZone(c.x, c.y), c.zone) << c.x << "," << c.y;
    // HitTest is narrower than HitZone: it takes 3 pixels off the line and refuses 4, while
    // HitZone above still reports 1 at 17 pixels below the middle.
    EXPECT_TRUE(l.HitTest(50, 23));
    EXPECT_FALSE(l.HitTest(50, 24));
}

TEST_F(LineTest, ArrowHeadsNeedALineAsLongAsTheHead) {
    TLine l;
    // A black pen makes the stroke count in darkPixels.
    l.PenColor = 0;
    l.ArrowAtEnd = true;
    l.ArrowLength = 1.0;
    // A 90-degree head puts each wing 45 degrees off the line, as the wing coordinates checked
    // below show.
    l.SetArrowAngle(90);
    // The line is 0.9 cm long, shorter than the 1.0-cm head, so switching the head on must not
    // change the ink count.
    l.SetBounds(2, 6, 0.9, 0);
    const int plain = darkPixels(render(l));
    l.ArrowAtEnd = false;
    EXPECT_EQ(darkPixels(render(l)), plain); // too short: no head
    QPointF w1, w2, u;
    // ArrowWings takes the tip first and the other end second; the two are 0.9 apart, less than
    // the head length, so it refuses.
    EXPECT_FALSE(l.ArrowWings({2.9, 6}, {2, 6}, w1, w2, u));
    // The tip is (8, 6) and the other end (2, 6): u is the unit vector from the tip toward the
    // other end, (-1, 0). Each wing ends one head length from the tip at 45 degrees, that is
    // sqrt(0.5) back and sqrt(0.5) to the side.
    ASSERT_TRUE(l.ArrowWings({8, 6}, {2, 6}, w1, w2, u));
    EXPECT_NEAR(u.x(), -1, 1e-12);
    EXPECT_NEAR(w1.x(), 8 - std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(std::fabs(w1.y() - 6), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(w1.y() + w2.y(), 12, 1e-12); // symmetric about the line

    // Now 6 cm long, from pixel (20, 60) to (80, 60), with a 10-pixel head ending at (80, 60).
    l.SetBounds(2, 6, 6, 0);
    l.ArrowLength = 1.0;
    l.ArrowAtEnd = true;
    for (uint8_t style : {OpenArrow, FilledArrow, BarArrow}) {
        l.ArrowStyle = style;
        const QImage image = render(l);
        // More than the roughly 61 pixels of the bare stroke, so every style draws some head.
        EXPECT_GT(darkPixels(image), 62) << int(style);
        // (76, 61) lies between the wings of the head, so only the filled style inks it.
        const bool filledInside = image.pixelColor(76, 61).value() < 200;
        EXPECT_EQ(filledInside, style == FilledArrow) << int(style);
    }
}

TEST_F(LineTest, HorizontalModifierAndEndPointDrags) {
    TLine l;
    l.SetBounds(2, 2, 6, 0);
    uint8_t zone = 11; // the start point
    l.BeginTrack(zone, 0);
    // The pointer is at (1, 2.5) and the fixed end at (8, 2), a move that is mostly sideways, so
    // the modifier levels the line at the end's height 2 and keeps x = 1.
    l.TrackResize(zone, SquareShape, 1, 2.5);
    EXPECT_DOUBLE_EQ(l.Y(), 2); // still horizontal, at the end point's height
    EXPECT_DOUBLE_EQ(l.Height(), 0);
    EXPECT_DOUBLE_EQ(l.X(), 1);
    EXPECT_DOUBLE_EQ(l.X() + l.Width(), 8);
    zone = 13; // the end point, steeply up: vertical
    // From the start (1, 2) to (1.5, 9) is 0.5 across and 7 up, so the line turns vertical at the
    // start's x and the end takes y = 9.
    l.TrackResize(zone, SquareShape, 1.5, 9);
    EXPECT_DOUBLE_EQ(l.Width(), 0);
    EXPECT_DOUBLE_EQ(l.Y() + l.Height(), 9);
    EXPECT_DOUBLE_EQ(l.X(), 1);
}

TEST_F(LineTest, KeptProportionsFollowTheSignsTheLineHasNow) {
    TLine l;
    // From (0, 0) to (4, 2): twice as wide as high.
    l.SetBounds(0, 0, 4, 2);
    uint8_t zone = 11; // the start point, dragged past the end in x only
    l.BeginTrack(zone, 0);
    l.TrackResize(zone, KeepProportions, 6, 1);
    // (6, 1) to (4, 2) has the old proportions already: the line follows the pointer
    // instead of turning back to the old slope.
    EXPECT_DOUBLE_EQ(l.X(), 6);
    EXPECT_DOUBLE_EQ(l.Y(), 1);
    EXPECT_DOUBLE_EQ(l.X() + l.Width(), 4);
    EXPECT_DOUBLE_EQ(l.Y() + l.Height(), 2);
}

// Each case starts from the line (1, 2) to (3, 4) with an arrow at the start only. Kind 2 leaves
// the box unchanged yet moves the arrow to the end flag, so mirroring a line that lies on that
// diagonal exchanges its ends. Kind 3 reverses the box and moves the arrow as well.
TEST_F(LineTest, MirroringMovesEndsAndExchangesArrowsAcrossTheDiagonal) {
    const struct {
        uint8_t kind;
        double x, y, w, h;
        bool start, end;
    } cases[] = {
        {0, 1, 4, 2, -2, true, false}, // top-bottom: the arrow stays at the start
        {1, 3, 2, -2, 2, true, false}, // left-right keeps the flags
        {2, 1, 2, 2, 2, false, true},  // across a diagonal the arrows change ends
        {3, 3, 4, -2, -2, false, true},
    };
    for (const auto& c : cases) {
        TLine l;
        l.SetBounds(1, 2, 2, 2);
        l.ArrowAtStart = true;
        l.ArrowAtEnd = false;
        l.Transform(c.kind);
        EXPECT_DOUBLE_EQ(l.X(), c.x) << int(c.kind);
        EXPECT_DOUBLE_EQ(l.Y(), c.y) << int(c.kind);
        EXPECT_DOUBLE_EQ(l.Width(), c.w) << int(c.kind);
        EXPECT_DOUBLE_EQ(l.Height(), c.h) << int(c.kind);
        EXPECT_EQ(l.ArrowAtStart, c.start) << int(c.kind);
        EXPECT_EQ(l.ArrowAtEnd, c.end) << int(c.kind);
    }
}

TEST_F(LineTest, ScalingScalesTheArrowAndDefaultsFollow) {
    TLine l;
    l.SetBounds(0, 0, 3, 1);
    l.ArrowLength = 0.5;
    l.PenWidth = 0.2;
    // Doubling the box from 3 x 1 to 6 x 2 doubles the arrow length from 0.5 to 1.0 and the pen
    // width from 0.2 to 0.4.
    l.SetBounds(0, 0, 6, 2);
    EXPECT_DOUBLE_EQ(l.ArrowLength, 1.0);
    EXPECT_DOUBLE_EQ(l.PenWidth, 0.4);
    state().Arrow = {true, false, 0.8, 60, BarArrow};
    // ApplyDefault(7) changes the arrow flags but leaves the style at OpenArrow; ApplyDefault(14)
    // also takes the style and the angle.
    l.ApplyDefault(7);
    EXPECT_TRUE(l.ArrowAtEnd);
    EXPECT_EQ(l.ArrowStyle, OpenArrow);
    l.ApplyDefault(14);
    EXPECT_EQ(l.ArrowStyle, BarArrow);
    EXPECT_EQ(l.ArrowAngle(), 60);
    l.ArrowAtStart = true;
    // Selected copies the line's arrow settings back into the shared state, the opposite direction
    // to ApplyDefault.
    l.Selected();
    EXPECT_TRUE(state().Arrow.AtStart);
}

TEST_F(LineTest, GuideLinesShowOnScreenOnlyAndMoveAlongOneAxis) {
    THilfslinie g;
    g.Place(false, 5); // vertical at x = 5 cm
    // A vertical guide spans the page's full height.
    EXPECT_EQ(g.Height(), document().PageHeightCm);
    state().ScaleX = state().ScaleY = 4;
    // At scale 4 the guide sits in pixel column 20; UpdatePixels is called after the scale change
    // so that the pixel box follows it.
    g.UpdatePixels();
    QImage image = render(g);
    int blue = 0;
    for (int y = 0; y < 120; ++y)
        blue += image.pixelColor(20, y).red() < 128;
    EXPECT_GT(blue, 20); // blue dots on screen
    image = render(g, RenderTarget::Export);
    EXPECT_EQ(darkPixels(image), 0);

    // Only x moves, so the vertical guide still starts at the top of the page.
    g.MoveBy(1.5, 3);
    EXPECT_DOUBLE_EQ(g.X(), 6.5);
    EXPECT_DOUBLE_EQ(g.Y(), 0);
    // 6.5 cm is pixel column 26 at scale 4; a grab there is zone 33, a move, while column 50
    // misses.
    EXPECT_EQ(g.HitZone(26, 100), 33);
    EXPECT_EQ(g.HitZone(50, 100), 0);

    state().Line = {0x00FF00, 0, 2};
    g.ApplyDefault(14); // guide lines keep their own look
    g.Selected();
    // The guide keeps PenColor 0xFF0000 and the state keeps the green it was given, so defaults
    // pass in neither direction.
    EXPECT_EQ(g.PenColor, 0xFF0000);
    EXPECT_EQ(state().Line.PenColor, 0x00FF00);
    EXPECT_EQ(g.EditProperties(), 2); // no dialog installed: cancel
}
