#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/circle.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "support/ink.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

struct Scale10 : ::testing::Test {
    void SetUp() override { state().ScaleX = state().ScaleY = 10; }
};

QImage render(Tsimple& o, int w = 120, int h = 120) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    o.Draw(p, screenContext(), 0, 0, nullptr);
    return image;
}

std::unique_ptr<TRechteck> rectangleOrEllipse(bool ellipse, double x, double y, double w,
                                              double h) {
    std::unique_ptr<TRechteck> shape;
    if (ellipse)
        shape = std::make_unique<Toval>();
    else
        shape = std::make_unique<TRechteck>();
    shape->SetBounds(x, y, w, h);
    return shape;
}

// The centre of the non-white pixels.
QPointF inkCentre(const QImage& image) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                sx += x, sy += y;
                ++n;
            }
        }
    }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

} // namespace

using RectangleTest = Scale10;
using OvalTest = Scale10;
using CircleTest = Scale10;

TEST_F(RectangleTest, ATransparentRectangleIsHitOnlyNearItsOutline) {
    TRechteck r;
    r.SetBounds(2, 2, 6, 4); // pixels 20..80 x 20..60
    r.FillStyle = 1;
    EXPECT_FALSE(r.HitTest(50, 40));
    EXPECT_TRUE(r.HitTest(50, 21));
    EXPECT_TRUE(r.HitTest(80, 40));
    EXPECT_TRUE(r.HitTest(50, 30)); // a mark and a half inside still counts
    EXPECT_FALSE(r.HitTest(50, 31));
    EXPECT_FALSE(r.HitTest(50, 9));
    r.FillStyle = 0;
    EXPECT_TRUE(r.HitTest(50, 40));
}

TEST_F(RectangleTest, DrawsFillOutlineRotationAndRounding) {
    TRechteck r;
    r.SetBounds(2, 2, 6, 4);
    r.FillStyle = 0;
    r.FillColor = 0x0000FF; // red
    r.PenColor = 0xFF0000;  // blue
    r.PenWidth = 1;         // one pixel at this scale
    QImage image = render(r);
    EXPECT_EQ(image.pixelColor(50, 40), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::white));
    EXPECT_GT(image.pixelColor(20, 40).blue(), 200);

    r.Angle = 900; // now 4 wide and 6 high about the same centre (50, 40)
    image = render(r);
    EXPECT_EQ(image.pixelColor(50, 14), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(25, 40), QColor(Qt::white));

    r.Angle = 0;
    r.Rounded = true;
    r.CornerFactor = 0.5;
    image = render(r);
    EXPECT_EQ(image.pixelColor(22, 22), QColor(Qt::white)); // the corner is cut away
    EXPECT_EQ(image.pixelColor(50, 22), QColor(255, 0, 0));
}

TEST_F(RectangleTest, MirroringExchangesTheDiagonalAndLineHatches) {
    const struct {
        uint8_t kind, before, after;
    } cases[] = {
        {0, 4, 5}, {1, 5, 4}, {0, 2, 2}, {2, 2, 3}, {3, 3, 2}, {2, 4, 4},
    };
    for (const auto& c : cases) {
        TRechteck r;
        r.FillStyle = c.before;
        r.Transform(c.kind);
        EXPECT_EQ(r.FillStyle, c.after) << int(c.kind) << " " << int(c.before);
    }
}

TEST_F(RectangleTest, SquareModifierSquaresBeforeDraggingAndKeepsProportions) {
    TRechteck r;
    r.SetBounds(0, 0, 4, 2);
    uint8_t corner = 21;
    r.BeginTrack(corner, SquareShape);
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 3);
    r.TrackResize(corner, SquareShape, 5, 4);
    EXPECT_EQ(r.Width(), r.Height());

    // Moving by the centre (reported as inside + centre) never squares, whatever else
    // the zone holds.
    for (uint8_t zone : {uint8_t(ZoneCentre), uint8_t(ZoneHit | ZoneCentre)}) {
        for (bool ellipse : {false, true}) {
            std::unique_ptr<TRechteck> shape = rectangleOrEllipse(ellipse, 0, 0, 4, 2);
            shape->BeginTrack(zone, SquareShape);
            EXPECT_EQ(shape->Width(), 4) << int(zone) << ellipse;
            EXPECT_EQ(shape->Height(), 2) << int(zone) << ellipse;
        }
    }
}

TEST_F(RectangleTest, ApplyDefaultAndSelectedShareTheFillAttributes) {
    TRechteck r;
    state().Fill = {6, 0x123456, 2, true, 0.3};
    r.ApplyDefault(3);
    EXPECT_EQ(r.FillColor, 0x123456);
    EXPECT_NE(r.FillStyle, 6);
    r.ApplyDefault(14);
    EXPECT_EQ(r.FillStyle, 6);
    EXPECT_TRUE(r.Rounded);
    EXPECT_EQ(r.CornerFactor, 0.3);
    r.FillColor = 0x0F0F0F;
    r.Rounded = false;
    r.Selected();
    EXPECT_EQ(state().Fill.FillColor, 0x0F0F0F);
    EXPECT_FALSE(state().Fill.Rounded);
    QStringList colours;
    r.CollectColours(colours, false);
    EXPECT_EQ(colours.size(), 2);
}

TEST_F(OvalTest, MirroringMapsTheArcAngles) {
    const struct {
        uint8_t kind;
        int32_t es, ee;
    } expected[] = {
        {0, 2700, 0},
        {1, 900, 1800},
        {2, 0, 900},
        {3, 1800, 2700},
    };
    for (const auto& c : expected) {
        Toval o;
        o.OvalKind = Arc;
        o.StartAngle = 0;
        o.EndAngle = 900;
        o.Transform(c.kind);
        EXPECT_EQ(o.StartAngle, c.es) << int(c.kind);
        EXPECT_EQ(o.EndAngle, c.ee) << int(c.kind);
    }
    Toval full;
    full.Transform(0);
    EXPECT_EQ(full.EndAngle, 3600); // a full ellipse keeps its angles
}

TEST_F(OvalTest, RotatedOutlineIsCappedAndEmptyWhenTiny) {
    Toval o;
    o.SetBounds(0, 0, 300, 10); // 3000 pixels wide
    o.Angle = 100;
    o.UpdatePixels();
    EXPECT_EQ(o.RotatedOutline(screenContext(), 0, 0).size(), 10001);
    o.OvalKind = Sector; // a capped sector gets no centre point
    o.StartAngle = 0;
    o.EndAngle = 3600;
    EXPECT_EQ(o.RotatedOutline(screenContext(), 0, 0).size(), 10001);
    Toval small;
    small.SetBounds(0, 0, 0.04, 0.0); // 0 pixels after rounding: fewer than two points
    small.Angle = 100;
    EXPECT_TRUE(small.RotatedOutline(screenContext(), 0, 0).isEmpty());
    Toval arc;
    arc.SetBounds(0, 0, 2, 2); // 20 pixels: 80 points, a quarter of them for a quarter arc
    arc.Angle = 450;
    arc.OvalKind = Arc;
    arc.EndAngle = 900;
    EXPECT_EQ(arc.RotatedOutline(screenContext(), 0, 0).size(), 21);
    arc.OvalKind = Sector;
    EXPECT_EQ(arc.RotatedOutline(screenContext(), 0, 0).size(), 22); // plus the centre
}

TEST_F(OvalTest, ResizingByAnEdgeKeepsTheCentre) {
    Toval o;
    o.SetBounds(2, 2, 4, 2); // centre (4, 3)
    uint8_t zone = 5;        // right edge
    o.BeginTrack(zone, 0);
    o.TrackResize(zone, 0, 7, 3);
    EXPECT_DOUBLE_EQ(o.X(), 1);
    EXPECT_DOUBLE_EQ(o.Width(), 6);
    EXPECT_DOUBLE_EQ(o.CentreX(), 4);
    zone = 21; // corner, keeping proportions: the height leads
    o.BeginTrack(zone, 0);
    o.TrackResize(zone, KeepProportions, 7, 5);
    EXPECT_DOUBLE_EQ(o.RadiusY(), 2);
    EXPECT_DOUBLE_EQ(o.RadiusX(), 6);
    EXPECT_DOUBLE_EQ(o.CentreY(), 3);
}

TEST_F(OvalTest, HitOnTheOutlineWhenTransparentAndInsideWhenFilled) {
    Toval o;
    o.SetBounds(0, 0, 10, 6); // centre (50, 30), radii 50 and 30 pixels
    o.FillStyle = 1;
    EXPECT_TRUE(o.HitTest(100, 30));
    EXPECT_TRUE(o.HitTest(50, 1));
    EXPECT_FALSE(o.HitTest(50, 30));
    o.FillStyle = 0;
    EXPECT_TRUE(o.HitTest(50, 30));
    EXPECT_FALSE(o.HitTest(95, 5));
    o.Angle = 900; // now 60 wide, 100 high
    EXPECT_TRUE(o.HitTest(50, -15));
    EXPECT_FALSE(o.HitTest(95, 30));
}

TEST_F(OvalTest, DrawsArcsSectorsAndMarks) {
    Toval o;
    o.SetBounds(2, 2, 8, 8); // centre (60, 60), radius 40 pixels
    o.FillStyle = 0;
    o.FillColor = 0x0000FF;
    o.OvalKind = Sector;
    o.StartAngle = 0;
    o.EndAngle = 900; // the upper right quarter
    QImage image = render(o);
    EXPECT_EQ(image.pixelColor(75, 45), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(45, 75), QColor(Qt::white));
    o.OvalKind = FullEllipse;
    o.FillStyle = 1;
    o.ShowCentre = true;
    o.PenColor = 0;
    image = render(o);
    EXPECT_LT(image.pixelColor(60, 60).value(), 128);       // the centre cross
    EXPECT_EQ(image.pixelColor(60, 57), QColor(Qt::white)); // arms are 0.1 cm
}

TEST_F(OvalTest, AStoredStartAngleBeyondAFullTurnIsTakenModuloOne) {
    Toval o;
    o.SetBounds(2, 2, 8, 8);
    o.FillStyle = 0;
    o.OvalKind = Sector;
    o.StartAngle = 0;
    o.EndAngle = 900;
    const QImage quarter = render(o);
    EXPECT_TRUE(test::hasInk(quarter));
    o.StartAngle = 3600 * 500000; // a file may hold any angle
    o.EndAngle = 3600 * 500000 + 900;
    EXPECT_EQ(render(o), quarter);
}

TEST_F(CircleTest, StartMarkDraggedToTheEndAngleGivesAFullCircle) {
    TCircle c;
    c.SetBounds(0, 0, 4, 4); // centre (2, 2)
    c.StartAngle = 0;
    c.EndAngle = 900;
    uint8_t zone = ZoneHit | 8;
    c.TrackResize(zone, 0, 2 + std::cos(1.0), 2 - std::sin(1.0)); // about 57 degrees
    EXPECT_EQ(c.OvalKind, Arc);
    EXPECT_NEAR(c.StartAngle, 573, 1);
    c.TrackResize(zone, 0, 2 + std::cos(1.55), 2 - std::sin(1.55)); // within 5 degrees of 90
    EXPECT_EQ(c.OvalKind, FullEllipse);
    zone = ZoneHit | 16;
    c.TrackResize(zone, 0, 1, 2); // straight left: 180 degrees
    EXPECT_EQ(c.EndAngle, 1800);
    zone = ZoneHit | 4;
    c.TrackResize(zone, 0, 2, 5);
    EXPECT_DOUBLE_EQ(c.Radius(), 3);
    EXPECT_DOUBLE_EQ(c.RadiusY(), 3);
}

TEST_F(CircleTest, ZonesOfTheMarks) {
    TCircle c;
    c.SetBounds(0, 0, 10, 10); // centre (50, 50), radius 50 pixels
    c.StartAngle = 0;
    c.EndAngle = 1800;
    EXPECT_EQ(c.MiddleAngle(), 900);
    const struct {
        int x, y, zone;
    } cases[] = {
        {100, 50, 9}, // start mark
        {0, 50, 17},  // end mark
        {50, 0, 5},   // middle mark: radius
        {50, 50, 33}, // centre
        {70, 60, 1},  // inside
        {50, 110, 0}, // outside
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.HitZone(k.x, k.y), k.zone) << k.x << "," << k.y;
    c.EndAngle = 20; // the middle would sit on the start mark: pushed half round
    EXPECT_EQ(c.MiddleAngle(), 1810);
}

// Groups and the page move an ellipse's box from outside (turning a group, pulling an
// object back onto the page); a turned ellipse must be drawn where its box now is.
TEST_F(OvalTest, TurnedEllipseIsDrawnWhereItsBoxWasMovedFromOutside) {
    // A child centred at (1, 0.5) turns a quarter about the group's centre (2, 1) to
    // (1.5, 2): on the page (6.5, 7) cm. The rectangle shows that place for comparison.
    for (bool ellipse : {true, false}) {
        TSeite page;
        auto group = std::make_unique<TKomplex>();
        group->Tsimple::SetBounds(5, 5, 4, 2);
        group->Angle = 900;
        std::unique_ptr<TRechteck> child = rectangleOrEllipse(ellipse, 0, 0, 2, 1);
        child->Angle = 450;
        group->Add(std::move(child));
        page.Add(std::move(group));
        const QPointF c = inkCentre(render(page, 150, 150));
        EXPECT_NEAR(c.x(), 65, 1.5) << ellipse;
        EXPECT_NEAR(c.y(), 70, 1.5) << ellipse;
    }
}

TEST_F(OvalTest, TurnedEllipsePulledBackOntoThePageIsDrawnThere) {
    Toval e;
    e.SetBounds(25, 10, 2, 1); // centre 26 cm: beyond the 21-cm page
    e.Angle = 450;
    e.BeginTrack(ZoneCentre, 0);
    e.EndTrack(0);
    ASSERT_NEAR(e.CentreX(), 21, 1e-9);
    const QPointF c = inkCentre(render(e, 400, 200));
    EXPECT_NEAR(c.x(), 210, 1.5);
    EXPECT_NEAR(c.y(), 105, 1.5);
}

TEST_F(CircleTest, ANewCircleTakesOnlyTheCentreMarkOfTheEllipseDefaults) {
    state().Oval = {900, 1800, Arc, true, true};
    const Toval ellipse;
    EXPECT_EQ(ellipse.OvalKind, Arc);
    const TCircle circle;
    EXPECT_EQ(circle.StartAngle, 0);
    EXPECT_EQ(circle.EndAngle, 3600);
    EXPECT_EQ(circle.OvalKind, FullEllipse);
    EXPECT_TRUE(circle.ShowCentre);
    EXPECT_FALSE(circle.ShowFoci);
}

TEST_F(RectangleTest, TheMarginFrameDrawsGridDotsOnlyForASaneSpacing) {
    state().GridVisible = true;
    const struct {
        double w, h;
        bool dots;
    } cases[] = {{0.5, 0.5, true},   {0.1, 0.1, true}, {0.09, 0.5, false},
                 {0.5, 0.05, false}, {21.5, 1, false}, {1, 30, false}};
    for (const auto& c : cases) {
        state().GridWidth = c.w;
        state().GridHeight = c.h;
        trandrect frame;
        frame.PenColor = 0xFF0000;
        QImage image = render(frame, 220, 300);
        // Inside the frame, which runs from (20, 20) to (190, 276) pixels.
        int blue = 0;
        for (int y = 21; y < 276; ++y)
            for (int x = 21; x < 190; ++x)
                blue += image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(blue > 0, c.dots) << c.w << " x " << c.h;
    }
}
