// The macros shipped with the program, played onto fresh points (and a line), give the
// right geometry.
#include "constructions/construction_editing.h"
#include "constructions/construction_fixture.h"
#include "constructions/dependent.h"
#include "constructions/line_ab.h"
#include "constructions/macro.h"
#include "constructions/punkt_ab.h"
#include "document/program_state.h"
#include "shapes/circle.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace papyrin::test {
namespace {

constexpr double Tolerance = 1e-9;

// The z part of the 2D cross product; |cross(p - s, d)| / |d| below gives the distance from the
// line.
double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}
double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}
// The distance of p from the line through s with direction d.
double distance(QPointF p, QPointF s, QPointF d) {
    return std::abs(cross(p - s, d)) / length(d);
}

// Holds the fixture and the new visible objects from one playback.
struct Played {
    ConstructionFixture f;
    std::vector<Tsimple*> made; // the macro's visible result, in list order

    // Searches from the back for the latest result of type T and throws if there is none, which
    // fails the test.
    template <class T> T& last() {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (auto* t = dynamic_cast<T*>(*it)) return *t;
        throw std::runtime_error("no such result");
    }
};

// These three points do not lie on one line: cross(B - A, C - A) = 49.16. So each triangle macro
// has a real triangle to work on.
const QPointF A(1.3, 2.1), B(8.7, 3.4), C(3.9, 9.2);

// Plays the shipped macro on the clicked objects.
void play(const char* name, Played& p, std::vector<Tsimple*> clicks) {
    // The macro file is found by its name plus ".mak", relative to the test data directory.
    const QString path = QDir(PAPYRIN_TEST_DATA "/../../data/makros").filePath(name) + ".mak";
    MacroPlayback playback(readMacroFile(path), p.f.geo);
    EXPECT_FALSE(playback.instruction().isEmpty());
    // Only the children added after this count belong to the macro.
    const size_t before = p.f.geo.Children.size();
    for (Tsimple* click : clicks)
        ASSERT_TRUE(playback.click(*click)) << name;
    ASSERT_TRUE(playback.finished()) << name;
    for (size_t i = before; i < p.f.geo.Children.size(); ++i) {
        Tsimple* o = p.f.geo.Children[i].get();
        // Every new child must be defined, including the invisible helpers that are not kept in
        // made.
        EXPECT_FALSE(asDependent(o)->Undefined) << name << " " << i;
        if (!isInvisibleObject(*o)) p.made.push_back(o);
    }
    ASSERT_FALSE(p.made.empty()) << name;
}

// Each check tests the defining property rather than fixed coordinates. Examples: both ends of the
// perpendicular bisector are equidistant from A and B; the circumcentre is one radius from every
// corner; the centroid is (A + B + C) / 3. The line cases use the line through (0, 11) with
// direction (9, 2).
TEST(ShippedMacros, GiveTheRightGeometryOnFreshPoints) {
    const struct {
        const char* name;
        int points;
        bool line; // a line is clicked first
        std::function<void(Played&)> check;
    } cases[] = {
        {"Mittelsenkrechte", 2, false,
         [](Played& p) {
             Tsimple& l = p.last<TLine>();
             for (QPointF q : {startOf(l), endOf(l)})
                 EXPECT_NEAR(length(q - A), length(q - B), Tolerance);
         }},
        {"Winkelhalbierende", 3, false,
         [](Played& p) {
             // A on the first leg, B the vertex, C on the second leg.
             Tsimple& l = p.last<TLine>();
             for (QPointF q : {startOf(l), endOf(l)})
                 EXPECT_NEAR(distance(q, B, A - B), distance(q, B, C - B), Tolerance);
             const QPointF inside = (A - B) / length(A - B) + (C - B) / length(C - B);
             EXPECT_NEAR(cross(endOf(l) - startOf(l), inside), 0, Tolerance);
         }},
        {"Lot von einem Punkt", 1, true,
         [](Played& p) {
             Tsimple& leg = p.last<TLineAg>();
             const QPointF d(leg.Width(), leg.Height()), g(9, 2);
             EXPECT_NEAR(d.x() * g.x() + d.y() * g.y(), 0, Tolerance);
             EXPECT_NEAR(distance(A, startOf(leg), d), 0, Tolerance);
             const QPointF foot = centreOf(p.last<TPunktAB>());
             EXPECT_NEAR(distance(foot, {0, 11}, g), 0, Tolerance);
             EXPECT_NEAR(distance(foot, startOf(leg), d), 0, Tolerance);
         }},
        {"Parallele durch einen Punkt", 1, true,
         [](Played& p) {
             Tsimple& leg = p.last<TLineAg>();
             const QPointF d(leg.Width(), leg.Height());
             EXPECT_NEAR(cross(d, {9, 2}), 0, Tolerance);
             EXPECT_NEAR(distance(A, startOf(leg), d), 0, Tolerance);
         }},
        {"Umkreis eines Dreiecks", 3, false,
         [](Played& p) {
             auto& circle = p.last<TCircle>();
             const QPointF m = centreOf(circle);
             for (QPointF corner : {A, B, C})
                 EXPECT_NEAR(length(corner - m), circle.Radius(), Tolerance);
         }},
        {"Inkreis eines Dreiecks", 3, false,
         [](Played& p) {
             auto& circle = p.last<TCircle>();
             const QPointF m = centreOf(circle);
             for (auto [s, e] : {std::pair{A, B}, std::pair{B, C}, std::pair{C, A}})
                 EXPECT_NEAR(distance(m, s, e - s), circle.Radius(), Tolerance);
             // The incentre and C must lie on the same side of AB, so the product of the two cross
             // products is positive.
             EXPECT_GT(cross(B - A, m - A) * cross(B - A, C - A), 0); // inside
         }},
        {"Schwerpunkt eines Dreiecks", 3, false,
         [](Played& p) { expectNear(centreOf(p.last<TPunktAB>()), (A + B + C) / 3, Tolerance); }},
        {"Thaleskreis", 2, false,
         [](Played& p) {
             auto& circle = p.last<TCircle>();
             expectNear(centreOf(circle), (A + B) / 2, Tolerance);
             EXPECT_NEAR(circle.Radius(), length(B - A) / 2, Tolerance);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Played p;
        std::vector<Tsimple*> clicks;
        // The line is clicked first, then points from A, B, C until there are as many as the macro
        // needs. For one point after a line, the clicks are the line and A.
        if (c.line) clicks.push_back(&p.f.line({0, 11}, {9, 2}));
        for (QPointF q : {A, B, C}) {
            if (int(clicks.size()) - int(c.line) == c.points) break;
            clicks.push_back(&p.f.point(q.x(), q.y()));
        }
        play(c.name, p, clicks);
        // A failed ASSERT inside play returns only from play, so this guard keeps check from
        // calling last on an empty result.
        if (!p.made.empty()) c.check(p);
    }
}

// availableMacros must include the shipped macros; three of their names are looked up.
TEST(ShippedMacros, AreListedWithTheUsersOwn) {
    std::vector<QString> names;
    for (const MacroEntry& e : availableMacros())
        names.push_back(e.name);
    for (const char* shipped : {"Inkreis eines Dreiecks", "Thaleskreis", "Lot von einem Punkt"})
        EXPECT_NE(std::find(names.begin(), names.end(), QString(shipped)), names.end()) << shipped;
}

} // namespace
} // namespace papyrin::test
