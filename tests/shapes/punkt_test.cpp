/*
 * Checks TPunkt, a point shown as a small box centred on its position. Its shape and size come
 * from the shared point defaults, and every grab inside or near it moves it. An invisible style
 * shows only on screen, and Clone yields a copy with the same description and shape.
 */
#include "document/program_state.h"
#include "shapes/punkt.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace papyrin;

TEST(TPunkt, IsCentredOnItsPositionWithTheDefaults) {
    // With a 0.2-cm default the box around (3, 4) starts at (2.9, 3.9).
    state().Point = {FilledPoint, 0.2, 0.2};
    TPunkt p(3, 4);
    EXPECT_DOUBLE_EQ(p.X(), 2.9);
    EXPECT_DOUBLE_EQ(p.Y(), 3.9);
    EXPECT_EQ(p.PointShape, FilledPoint);
    EXPECT_DOUBLE_EQ(p.CentreX(), 3);
    EXPECT_EQ(p.DistanceTo(p), 0);
    TPunkt q(6, 8);
    // DistanceTo measures between centres: from (3, 4) to (6, 8) is a 3-4-5 triangle, so 5.
    EXPECT_DOUBLE_EQ(p.DistanceTo(q), 5);
    state().Point = {CrossPoint, 0.4, 0.6};
    p.ApplyDefault(19); // a new size keeps the point where it is
    EXPECT_DOUBLE_EQ(p.Width(), 0.4);
    EXPECT_DOUBLE_EQ(p.CentreX(), 3);
    EXPECT_DOUBLE_EQ(p.CentreY(), 4);
}

TEST(TPunkt, EveryGrabMovesAndNothingResizes) {
    state().ScaleX = state().ScaleY = 10;
    TPunkt p(5, 5); // pixels 49..51
    EXPECT_EQ(p.HitZone(50, 50), 33);
    EXPECT_EQ(p.HitZone(49, 51), 33);
    // The move zone reaches 4 pixels beyond the box (46) but not 5 (45).
    EXPECT_EQ(p.HitZone(46, 50), 33);
    EXPECT_EQ(p.HitZone(45, 50), 0);
    state().GridMagnetic = true; // points are placed freely
    p.MoveBy(0.13, 0);
    EXPECT_DOUBLE_EQ(p.CentreX(), 5.13);
}

TEST(TPunkt, AnInvisiblePointShowsOnScreenOnly) {
    state().ScaleX = state().ScaleY = 10;
    TPunkt p(3, 3);
    p.SetBounds(2, 2, 2, 2);
    // With PenStyle 5 the point is filled with its pen colour on screen and leaves export output
    // white.
    p.PenStyle = 5;
    p.PenColor = 0x00FF00;
    p.PointShape = FilledPoint;
    auto draw = [&](RenderTarget target = RenderTarget::Screen) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        p.Draw(painter, outputContext(target, 10, 10), 0, 0, nullptr);
        return image;
    };
    EXPECT_EQ(draw().pixelColor(30, 30), QColor(0, 255, 0)); // filled with its own colour
    EXPECT_EQ(draw(RenderTarget::Export).pixelColor(30, 30), QColor(Qt::white));
    p.PenStyle = 0;
    // Colours keep red in the low byte, so 0x0000FF draws as (255, 0, 0).
    p.PenColor = 0x0000FF;
    p.PointShape = FilledPoint;
    EXPECT_EQ(draw().pixelColor(30, 30), QColor(255, 0, 0));
    p.PointShape = CirclePoint;
    // A circle point leaves its centre pixel unpainted.
    EXPECT_EQ(draw().pixelColor(30, 30), QColor(Qt::white));
}

TEST(TPunkt, CloneGoesThroughMemory) {
    TPunkt p(1, 2);
    p.PointShape = CirclePoint;
    auto copy = p.Clone();
    ASSERT_TRUE(copy);
    // The description and the shape must both survive the copy.
    EXPECT_EQ(copy->Describe(), p.Describe());
    EXPECT_EQ(static_cast<TPunkt&>(*copy).PointShape, CirclePoint);
}
