/*
 * Checks TPoly and TBezier built the way the drawing tool builds them: clicked sets the box origin
 * to the first click and adds each click with AddPoint, and vertices are then stored relative to
 * the box's top-left corner. The tests cover how moving, mirroring and resizing keep the vertices
 * and the box in step, and when a click closes or ends a figure. They also cover the 16-bit clamp
 * of pixel vertices and hit testing of open, closed and filled figures. For curves they check the
 * segment count, the cached curve points that a vertex move updates only in part, and that vertex
 * marks appear only on screen. The fixture sets ten pixels per centimetre.
 */
#include "document/program_state.h"
#include "shapes/bezier.h"
#include "support/ink.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>

using namespace papyrin;

namespace {

struct PolyTest : ::testing::Test {
    void SetUp() override { state().ScaleX = state().ScaleY = 10; }
};

// A figure built the way the tool builds it: clicks at page points.
template <typename T> std::unique_ptr<T> clicked(std::vector<std::pair<double, double>> points) {
    auto f = std::make_unique<T>();
    // The box starts at the first click; AddPoint then grows the box and shifts the stored
    // vertices, as the relative coordinates in the next test show.
    f->SetX(points.front().first);
    f->SetY(points.front().second);
    for (const auto& [x, y] : points) {
        // AddPoint reports through index which vertex a click landed on, as the closing test reads
        // it.
        int index = -1;
        f->AddPoint(index, x, y);
    }
    return f;
}

using CurveTest = PolyTest;

} // namespace

TEST_F(PolyTest, VerticesStayRelativeToTheBox) {
    // The clicks span x 5..8 and y 4..9, so the box is (5, 4), 3 x 5, and each vertex is stored
    // minus (5, 4).
    auto p = clicked<TPoly>({{5, 5}, {8, 4}, {6, 9}});
    EXPECT_DOUBLE_EQ(p->X(), 5);
    EXPECT_DOUBLE_EQ(p->Y(), 4);
    EXPECT_DOUBLE_EQ(p->Width(), 3);
    EXPECT_DOUBLE_EQ(p->Height(), 5);
    EXPECT_EQ(p->Vertices, (std::vector<TRealPoint>{{0, 1}, {3, 0}, {1, 5}}));
    // Vertex 1 moves to page (4, 4), left of the box, so X becomes 4 and every stored x grows by
    // 1: (0, 1) becomes (1, 1), and the moved vertex becomes (0, 0).
    p->MovePoint(1, 4, 4);
    EXPECT_DOUBLE_EQ(p->X(), 4);
    EXPECT_EQ(p->Vertices, (std::vector<TRealPoint>{{1, 1}, {0, 0}, {2, 5}}));
    // VertexAt takes pixels: vertex 1 at page (4, 4) is pixel (40, 40), and 7 pixels off is
    // outside.
    EXPECT_EQ(p->VertexAt(40, 40), 1);
    EXPECT_EQ(p->VertexAt(47, 40), -1); // strictly within one mark
    p->MovePoint(7, 0, 0);              // no such vertex
    EXPECT_EQ(p->Vertices.size(), 3u);
}

TEST_F(PolyTest, ClickingTheFirstVertexClosesWithoutAddingOne) {
    auto p = clicked<TPoly>({{5, 5}, {8, 4}});
    int index = -1;
    // The click is about 0.22 cm from (5, 5), inside 0.35, so it closes the figure; false means no
    // vertex was added.
    EXPECT_FALSE(p->AddPoint(index, 5.2, 5.1)); // within half a mark (0.35 cm)
    EXPECT_TRUE(p->Closed);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(p->Vertices.size(), 2u);
    auto q = clicked<TPoly>({{5, 5}, {8, 4}});
    EXPECT_FALSE(q->AddPoint(index, 8.1, 4)); // the last vertex ends the figure open
    EXPECT_FALSE(q->Closed);
    EXPECT_EQ(index, 1);
    auto single = clicked<TPoly>({{5, 5}});
    EXPECT_FALSE(single->AddPoint(index, 5, 5)); // a lone vertex cannot close a figure
    EXPECT_FALSE(single->Closed);
}

TEST_F(PolyTest, MirroringTwiceRestoresEveryVertex) {
    auto p = clicked<TPoly>({{5, 5}, {8, 4}, {6, 9}, {5.5, 7}});
    const auto before = p->Vertices;
    // Each kind undoes itself, so applying it twice must give back every vertex up to rounding.
    for (uint8_t kind : {0, 1, 2, 3}) {
        p->Transform(kind);
        p->Transform(kind);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(p->Vertices[i].x, before[i].x, 1e-12) << int(kind);
            EXPECT_NEAR(p->Vertices[i].y, before[i].y, 1e-12) << int(kind);
        }
    }
    // After the loop the vertices are back where they began; the width is 3, so vertex 0 at x = 0
    // goes to 3.
    p->Transform(1);
    EXPECT_DOUBLE_EQ(p->Vertices[0].x, 3); // x := Width - x
}

TEST_F(PolyTest, ResizingScalesVerticesAndRefusesZeroWidth) {
    auto p = clicked<TPoly>({{0, 0}, {4, 2}});
    uint8_t zone = 21;
    p->BeginTrack(zone, 0);
    // Zone 21 dragged to (8, 6) doubles the width and triples the height of the 4 x 2 box, which
    // scales the last vertex from (4, 2) to (8, 6).
    p->TrackResize(zone, 0, 8, 6);
    EXPECT_EQ(p->Vertices.back(), (TRealPoint{8, 6}));
    zone = 5;
    p->BeginTrack(zone, 0);
    // Zone 5 dragged to x = 0 would give width 0; TrackResize leaves the box at 8 wide and the
    // vertices unchanged.
    p->TrackResize(zone, 0, 0, 0); // width 0
    EXPECT_DOUBLE_EQ(p->Width(), 8);
    EXPECT_EQ(p->Vertices.back(), (TRealPoint{8, 6}));
}

TEST_F(PolyTest, FarVerticesAreClampedNotWrapped) {
    TPoly p;
    p.Vertices = {{0, 0}, {5000, 0}, {0, -5000}};
    p.SetBounds(0, 0, 5000, 5000);
    // At scale 10, 5000 cm is 50000 pixels, outside the 16-bit range that the polygon points hold.
    const QPolygon points = p.PixelVertices(screenContext(), 0, 0);
    EXPECT_EQ(points[1], QPoint(32767, 0));
    EXPECT_EQ(points[2], QPoint(0, -32768));
}

TEST_F(PolyTest, HitNearSegmentsOrAnywhereWhenFilled) {
    // The pixel corners are (20, 20), (80, 20) and (80, 80); the open figure has only the top and
    // right sides.
    auto p = clicked<TPoly>({{2, 2}, {8, 2}, {8, 8}});
    EXPECT_TRUE(p->HitTest(50, 21));
    EXPECT_FALSE(p->HitTest(50, 50));
    EXPECT_FALSE(p->HitTest(30, 40)); // on the closing side, but the figure is open
    p->Closed = true;
    // (50, 50) lies on the side from (80, 80) back to (20, 20), which counts only once Closed is
    // set.
    EXPECT_TRUE(p->HitTest(50, 50)); // on the closing diagonal
    p->FillStyle = 0;
    EXPECT_TRUE(p->HitTest(70, 30)); // filled: anywhere in the box
}

TEST_F(CurveTest, SegmentCountsOpenAndClosed) {
    const struct {
        int vertices;
        bool closed;
        int segments;
    } cases[] = {
        {1, false, 0}, {2, false, 1}, {2, true, 2}, {3, false, 2}, {3, true, 3}, {5, true, 5},
    };
    // An open curve has one segment per pair of neighbouring vertices, a closed one adds the
    // segment back to the first vertex, and a single vertex gives none; each segment is sampled at
    // 50 points.
    for (const auto& c : cases) {
        TBezier b;
        for (int i = 0; i < c.vertices; ++i)
            b.Vertices.push_back({double(i), double(i % 2)});
        b.SetBounds(0, 0, c.vertices, 1);
        b.Closed = c.closed;
        // Vertices and Closed were changed directly, so the cache is cleared for SegmentCount and
        // CurvePoints to work from them.
        b.InvalidateCache();
        EXPECT_EQ(b.SegmentCount(), c.segments);
        EXPECT_EQ(int(b.CurvePoints().size()), 50 * c.segments);
    }
}

TEST_F(CurveTest, TwoVerticesMakeAStraightLineAndTheCurvePassesItsVertices) {
    // The relative vertices (0, 0) and (4, 2) cm are pixels (0, 0) and (40, 20), so each sample
    // lies on y = x / 2 up to rounding.
    auto b = clicked<TBezier>({{1, 1}, {5, 3}});
    for (const QPoint& q : b->CurvePoints()) // straight from (0, 0) to (40, 20)
        EXPECT_NEAR(q.y(), q.x() / 2.0, 0.51);
    auto c = clicked<TBezier>({{1, 1}, {5, 3}, {9, 1}});
    const auto& points = c->CurvePoints();
    // Curve points are pixels relative to the box origin, and the first sample is the first
    // vertex.
    EXPECT_EQ(points[0], QPoint(0, 0));
    EXPECT_EQ(points[50], QPoint(40, 20)); // the second segment starts on the middle vertex
}

TEST_F(CurveTest, MovingAVertexRecomputesTheSameCurveAsAFullRebuild) {
    // The fixed seed 7 makes the vertices and the moves the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(1, 15);
    for (bool closed : {false, true}) {
        std::vector<std::pair<double, double>> clicks;
        for (int i = 0; i < 7; ++i)
            clicks.emplace_back(coord(random), coord(random));
        auto b = clicked<TBezier>(clicks);
        b->Closed = closed;
        b->InvalidateCache();
        // Fills the cache, so each MovePoint below starts from cached points.
        b->CurvePoints();
        for (int step = 0; step < 30; ++step) {
            const int index = int(random() % 7);
            // Inside the box, so that only the neighbouring segments change.
            b->MovePoint(index, b->X() + b->Width() * 0.5 + (step % 3) * 0.1, b->Y() + 1);
            // Copied, because the full rebuild below replaces the cached points.
            const std::vector<QPoint> partial = b->CurvePoints();
            b->InvalidateCache();
            EXPECT_EQ(partial, b->CurvePoints()) << closed << " " << step;
        }
    }
}

TEST_F(CurveTest, HitTestFollowsTheDrawnCurveAlsoWhenRotated) {
    // From pixel (20, 20) to (80, 20).
    auto b = clicked<TBezier>({{2, 2}, {8, 2}});
    EXPECT_TRUE(b->HitTest(50, 20));
    EXPECT_FALSE(b->HitTest(50, 40));
    // Angle is in tenths of a degree: 900 turns the curve a quarter about its centre, so it runs
    // through x = 50 from y = -10 to 50; RotationChanged is called after the change.
    b->Angle = 900; // now vertical through the centre (50, 20)
    b->RotationChanged();
    EXPECT_TRUE(b->HitTest(50, 45));
    EXPECT_FALSE(b->HitTest(70, 20));
}

TEST_F(CurveTest, DrawsThroughItsVertices) {
    // The vertices lie at pixels (10, 10), (50, 30) and (90, 10).
    auto b = clicked<TBezier>({{1, 1}, {5, 3}, {9, 1}});
    b->PenColor = 0;
    b->PenWidth = 2;
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    b->Draw(p, screenContext(), 0, 0, nullptr);
    p.end();
    // (50, 30) is the middle vertex.
    EXPECT_LT(image.pixelColor(50, 30).value(), 100);
    EXPECT_LT(image.pixelColor(90, 10).value(), 100); // an open curve reaches its last vertex
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
}

TEST_F(CurveTest, TheFirstVertexOfANewFigureShowsItsMark) {
    // A figure of one click has no segment yet, but ShowVertices still draws that vertex's mark at
    // pixel (30, 30).
    for (bool curve : {false, true}) {
        std::unique_ptr<TPoly> f;
        if (curve)
            f = clicked<TBezier>({{3, 3}});
        else
            f = clicked<TPoly>({{3, 3}});
        f->ShowVertices = true;
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        f->Draw(p, screenContext(), 0, 0, nullptr);
        p.end();
        // The mark is a circle of a handle's size about (30, 30).
        const int r = state().HandleWidth / 2;
        // Probes the left edge of the mark, one radius from its centre.
        EXPECT_NE(image.pixelColor(30 - r, 30), QColor(Qt::white)) << curve;
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white)) << curve;
    }
}

TEST_F(PolyTest, VertexMarksShowOnScreenOnly) {
    auto f = clicked<TPoly>({{1, 1}, {5, 1}});
    // Each call returns a fresh image, so whole images can be compared.
    auto draw = [&](bool marks, RenderTarget target = RenderTarget::Screen) {
        f->ShowVertices = marks;
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        f->Draw(p, outputContext(target, state().ScaleX, state().ScaleY), 0, 0, nullptr);
        return image;
    };
    EXPECT_NE(draw(true), draw(false));
    // For export and printing, marks must leave every pixel as it was while the line itself is
    // still drawn.
    for (RenderTarget target : {RenderTarget::Export, RenderTarget::Printer}) {
        const QImage plain = draw(false, target);
        EXPECT_TRUE(test::hasInk(plain)) << int(target); // the line itself is drawn
        EXPECT_EQ(draw(true, target), plain) << int(target);
    }
}
