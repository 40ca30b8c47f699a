// Function curves: the sampling, pixels of drawn curves against values computed here, the
// clip to the (turned) box, and the empty box with a red cross of a term that does not
// compile, on screen only.
#include "document/program_state.h"
#include "graphs/funktion.h"
#include "graphs/term.h"
#include "support/fresh_state.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace papyrin;

namespace {

struct FunktionTest : ::testing::Test {
    void SetUp() override { state().ScaleX = state().ScaleY = 10; }
};

// A curve over the plane xFrom…xTo × yMin…yMax in a 10 × 10 cm box (100 × 100 pixels).
std::unique_ptr<TFunktion> curve(const char* term, double xFrom, double xTo, double yMin,
                                 double yMax) {
    auto f = std::make_unique<TFunktion>();
    f->Term = term;
    f->XFrom = xFrom, f->XTo = xTo, f->YMin = yMin, f->YMax = yMax;
    f->PenColor = 0;
    f->PenWidth = 0.1;
    f->SetBounds(0, 0, 10, 10);
    return f;
}

QImage render(Tsimple& o, int32_t offset = 0, int size = 100,
              RenderTarget target = RenderTarget::Screen) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    o.Draw(p, outputContext(target, state().ScaleX, state().ScaleY), offset, offset, nullptr);
    return image;
}

bool dark(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).value() < 160;
}

// Dark pixels in a column between two rows (inclusive).
int darkInColumn(const QImage& image, int x, int fromRow, int toRow) {
    int n = 0;
    for (int y = std::max(fromRow, 0); y <= std::min(toRow, image.height() - 1); ++y)
        n += dark(image, x, y);
    return n;
}

std::vector<double> sampledXs(const TFunktion& f) {
    std::vector<double> ws;
    for (const auto& piece : f.Sample(CompiledTerm::compile(f.Term.toStdString()), 10))
        for (const QPointF& p : piece)
            ws.push_back(p.x());
    return ws;
}

} // namespace

TEST_F(FunktionTest, ParabolaPixelsLieOnTheComputedValues) {
    const auto f = curve("x^2/10", 0, 10, 0, 10);
    const QImage image = render(*f);
    for (int column : {10, 30, 50, 70, 90}) {
        const double x = column / 10.0;
        const double row = (10 - x * x / 10) * 10; // the box is the plane, 10 pixels a unit
        EXPECT_GT(darkInColumn(image, column, int(row) - 1, int(row) + 2), 0) << column;
        EXPECT_EQ(darkInColumn(image, column, 0, int(row) - 4), 0) << column;
        EXPECT_EQ(darkInColumn(image, column, int(row) + 5, 99), 0) << column;
    }
}

TEST_F(FunktionTest, PoleIsNeverCrossedAndBothEdgesAreApproached) {
    const auto f = curve("1/x", -5, 5, -5, 5);
    const QImage image = render(*f);
    // x = 0 lies on column 50: nothing joins the two branches through the middle.
    for (int column = 49; column <= 51; ++column)
        EXPECT_EQ(darkInColumn(image, column, 10, 90), 0) << column;
    // Left of the pole the curve runs down to the bottom edge, right of it up to the top.
    int bottomLeft = 0, topRight = 0;
    for (int column = 45; column <= 50; ++column)
        bottomLeft += darkInColumn(image, column, 95, 99);
    for (int column = 50; column <= 55; ++column)
        topRight += darkInColumn(image, column, 0, 4);
    EXPECT_GT(bottomLeft, 0);
    EXPECT_GT(topRight, 0);
}

TEST_F(FunktionTest, SquareRootStartsAtTheFirstColumnWithXNotNegative) {
    const auto f = curve("sqrt(x)", -5, 5, -5, 5);
    const std::vector<double> ws = sampledXs(*f);
    ASSERT_FALSE(ws.empty());
    EXPECT_NEAR(ws.front(), 5.0, 1e-9); // w = 5 cm is x = 0
    const QImage image = render(*f);
    for (int column = 0; column < 49; ++column)
        EXPECT_EQ(darkInColumn(image, column, 0, 99), 0) << column;
}

TEST_F(FunktionTest, SolidPensSampleEveryFourPixelsDashedEveryEightAndTheRightEdge) {
    for (const auto& [style, step] : {std::pair{uint8_t(0), 0.4}, std::pair{uint8_t(1), 0.8}}) {
        auto f = curve("x/2", 0, 10, 0, 10);
        f->SetBounds(0, 0, 9.9, 10);
        f->PenStyle = style;
        const std::vector<double> ws = sampledXs(*f);
        ASSERT_GT(ws.size(), 3u);
        for (size_t i = 1; i + 1 < ws.size(); ++i)
            EXPECT_NEAR(ws[i] - ws[i - 1], step, 1e-9) << int(style) << " at " << i;
        EXPECT_DOUBLE_EQ(ws.back(), 9.9) << int(style);
        EXPECT_LE(ws.back() - ws[ws.size() - 2], step + 1e-9);
    }
}

TEST_F(FunktionTest, TurnedCurveIsClippedToTheTurnedBox) {
    // A steep line leaves the 10 × 4 box at once; turned by 90° the box stands upright
    // about its centre (x 3…7, y -3…7 cm), drawn here 50 pixels in.
    auto f = curve("100*x", 0, 10, 0, 4);
    f->SetBounds(0, 0, 10, 4);
    f->Angle = 900;
    const QImage image = render(*f, 50, 200);
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (!dark(image, x, y)) continue;
            const bool inBox =
                x >= 50 + 30 - 1 && x <= 50 + 70 + 1 && y >= 50 - 30 - 1 && y <= 50 + 70 + 1;
            ++(inBox ? inside : outside);
        }
    }
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);
}

TEST_F(FunktionTest, WidePenCurveRunsUnbrokenUpToTheRightEdge) {
    // A 3-pixel pen over a 400-pixel box: the curve is stroked in several runs, which must
    // meet without a gap and reach the box's last pixel column, upright and turned half
    // round (where the clip is the turned box's polygon). The first column counts too: an
    // odd pen width moves the stroke by half a pixel, but not the box.
    for (int32_t angle : {0, 1800}) {
        auto f = curve("sin(x/4)*4", 0, 40, -5, 5);
        f->SetBounds(0, 0, 40, 10);
        f->PenWidth = 3;
        f->Angle = angle;
        const QImage image = render(*f, 0, 400);
        for (int column = 0; column < 400; ++column) {
            const double x = (column + 0.5) / 10;
            const int row = int((5 - std::sin(x / 4) * 4) * 10);
            const int c = angle == 0 ? column : 399 - column;
            const int r = angle == 0 ? row : 99 - row;
            EXPECT_GT(darkInColumn(image, c, r - 1, r + 1), 0) << angle << " at " << column;
            EXPECT_EQ(darkInColumn(image, c, 0, r - 6) + darkInColumn(image, c, r + 6, 399), 0)
                << angle << " at " << column;
        }
    }
}

TEST_F(FunktionTest, EmptyRangesDrawNothing) {
    for (const auto& [xTo, yMax] : {std::pair{0.0, 10.0}, std::pair{10.0, 0.0}}) {
        const auto f = curve("x", 0, xTo, 0, yMax);
        EXPECT_TRUE(f->Sample(CompiledTerm::compile("x"), 10).empty());
        EXPECT_EQ(darkInColumn(render(*f), 50, 0, 99), 0);
    }
}

TEST_F(FunktionTest, WrongTermIsToldWhenSetAndShowsARedCrossOnScreenOnly) {
    auto f = curve("x", 0, 10, 0, 10);
    f->SetTerm("2x");
    ASSERT_EQ(test::shownMessages().texts(),
              QStringList{"Der Term 2x kann nicht übersetzt werden."});
    const QImage screen = render(*f);
    EXPECT_EQ(screen.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_EQ(screen.pixelColor(20, 80), QColor(255, 0, 0));
    EXPECT_EQ(screen.pixelColor(50, 20), QColor(Qt::white));
    {
        const QImage exported = render(*f, 0, 100, RenderTarget::Export);
        EXPECT_EQ(darkInColumn(exported, 50, 0, 99), 0);
        EXPECT_EQ(exported.pixelColor(50, 50), QColor(Qt::white));
    }
    EXPECT_EQ(test::shownMessages().shown.size(), 1u); // drawing never tells
    f->SetTerm("x*2");
    EXPECT_EQ(test::shownMessages().shown.size(), 1u);
}
