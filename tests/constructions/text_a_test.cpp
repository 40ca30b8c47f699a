// Labels and measurements: the texts shown and where they stand.
#include "construction_fixture.h"
#include "constructions/circle_ab.h"
#include "constructions/line_ab.h"
#include "constructions/text_a.h"

using namespace papyrin;
using namespace papyrin::test;

// Lengths are rounded to two decimals, use a comma and drop trailing zeros: 5.004 gives "5 cm" and
// 12.3456 gives "12,35 cm". AngleText takes tenths of a degree, so 225 gives "22,5".
TEST(tmess, ShowsLengthsAndAnglesInGermanNotation) {
    const struct {
        double cm;
        const char* text;
    } lengths[] = {{5, "5 cm"},     {5.25, "5,25 cm"}, {5.2, "5,2 cm"},
                   {5.004, "5 cm"}, {0.07, "0,07 cm"}, {12.3456, "12,35 cm"}};
    for (const auto& c : lengths)
        EXPECT_EQ(LengthText(c.cm), QByteArray(c.text)) << c.cm;
    EXPECT_EQ(AngleText(450), QByteArray("45\xB0"));
    EXPECT_EQ(AngleText(225), QByteArray("22,5\xB0"));
    EXPECT_EQ(AngleText(3600), QByteArray("360\xB0"));
}

// AB runs from (2, 2) to (7, 2), so the text stands by the middle at (4.5, 2). After B moves to
// (2, 7.25), the length is 5.25. The distance from (2, 2) to (7, -1) is sqrt(25 + 9), about 5.83.
TEST(tmess, MeasuresALineTwoPointsAndAnArcAndFollowsThem) {
    ConstructionFixture f;
    TPunkt &a = f.point(2, 2), &b = f.point(7, 2);
    TLineAB& ab = f.add<TLineAB>(a, b);
    tmess& length = f.add<tmess>(ab);
    EXPECT_EQ(length.PlainText(false), QByteArray("5 cm"));
    // Beside the middle: the right edge there (dx * dy >= 0), vertically centred.
    EXPECT_NEAR(length.X() + length.Width(), 4.5, 1e-9);
    EXPECT_NEAR(length.Y() + length.Height() / 2, 2, 1e-9);
    ConstructionFixture::moveTo(b, {2, 7.25});
    f.geo.RecomputeAll();
    EXPECT_EQ(length.PlainText(false), QByteArray("5,25 cm"));
    ConstructionFixture::moveTo(b, {7, -1});
    f.geo.RecomputeAll();
    EXPECT_NEAR(length.X(), 4.5, 1e-9); // falling line: the left edge at the middle

    tmess& distance = f.add<tmess>(a, &b);
    EXPECT_EQ(distance.PlainText(false), QByteArray("5,83 cm"));

    TLine& g = f.line({0, 10}, {4, 0});
    TLine& h = f.line({0, 10}, {4, -4});
    // g points along (4, 0) and h along (4, -4), so the arc of radius 3 at (0, 10) spans 45
    // degrees.
    TCircleGH& arc = f.add<TCircleGH>(g, h, 3.0);
    tmess& angle = f.add<tmess>(arc);
    EXPECT_EQ(angle.PlainText(false), QByteArray("45\xB0"));
    // Centred two thirds of the way to the middle of the arc (22.5 degrees, pi as 3.14).
    const double m = 225 * 3.14 / 1800;
    EXPECT_NEAR(angle.X() + angle.Width() / 2, 2 * std::cos(m), 1e-9);
    EXPECT_NEAR(angle.Y() + angle.Height() / 2, 10 - 2 * std::sin(m), 1e-9);
}

// While not selected, a measurement stays where its object puts it.
TEST(tmess, MovesLikeATextOnlyWhileSelected) {
    ConstructionFixture f;
    TLineAB& ab = f.add<TLineAB>(f.point(2, 2), f.point(7, 2));
    tmess& length = f.add<tmess>(ab);
    const double x = length.X();
    length.MoveBy(1, 1);
    EXPECT_DOUBLE_EQ(length.X(), x);
    length.IsSelected = true;
    length.MoveBy(1, 1);
    EXPECT_DOUBLE_EQ(length.X(), x + 1);
}

// The label's right edge sits at the point's x, centred on its y.
TEST(ttextA, StandsBesideItsObjectAndFollowsIt) {
    ConstructionFixture f;
    TPunkt& p = f.point(3, 4);
    ttextA& label = f.add<ttextA>(&p, "A");
    EXPECT_NEAR(label.X() + label.Width(), 3, 1e-9);
    EXPECT_NEAR(label.Y() + label.Height() / 2, 4, 1e-9);
    ConstructionFixture::moveTo(p, {5, 6});
    f.geo.RecomputeAll();
    EXPECT_NEAR(label.X() + label.Width(), 5, 1e-9);
    label.MoveBy(1, 0); // not selected: it stays with its point
    EXPECT_NEAR(label.X() + label.Width(), 5, 1e-9);
    label.MoveWithSelection(1, 0); // dragged with a selection of base objects
    EXPECT_NEAR(label.X() + label.Width(), 6, 1e-9);
    // With no object, the label moves freely on MoveBy.
    ttextA& free = f.add<ttextA>(nullptr, "frei");
    const double x = free.X();
    free.MoveBy(1, 0);
    EXPECT_DOUBLE_EQ(free.X(), x + 1);
}
