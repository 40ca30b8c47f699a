/*
 * Assembles constructions in memory for the tests and reads positions back out of their objects.
 * Each add hands a new heap object to geo and returns a reference to it, so later objects can be
 * built on earlier ones. The free helpers read a Tsimple's box as its start, end or centre, and
 * expectNear checks both coordinates.
 */
#pragma once
// Constructions built in memory for the tests: base points, lines and circles are added
// first, dependent objects after the objects they refer to.
#include "constructions/geo_komplex.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

#include <QPointF>
#include <gtest/gtest.h>

#include <memory>

namespace papyrin::test {

struct ConstructionFixture {
    TGeoKomplex geo;

    template <class T, class... Args> T& add(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *object;
        geo.Add(std::move(object));
        return ref;
    }
    TPunkt& point(double x, double y) { return add<TPunkt>(x, y); }
    TLine& line(QPointF start, QPointF dir) {
        TLine& l = add<TLine>();
        // A line's box holds its start as X, Y and its direction as Width, Height, which endOf
        // adds back to get the far end.
        l.Tsimple::SetBounds(start.x(), start.y(), dir.x(), dir.y());
        return l;
    }
    TCircle& circle(QPointF centre, double r) {
        TCircle& c = add<TCircle>();
        c.Tsimple::SetBounds(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        return c;
    }
    // Only moves the point; whatever is built on it follows only after geo.RecomputeAll().
    static void moveTo(TPunkt& p, QPointF centre) {
        p.SetCentreX(centre.x());
        p.SetCentreY(centre.y());
    }
};

inline QPointF centreOf(const Tsimple& o) {
    return {o.X() + o.Width() / 2, o.Y() + o.Height() / 2};
}
inline QPointF startOf(const Tsimple& o) {
    return {o.X(), o.Y()};
}
inline QPointF endOf(const Tsimple& o) {
    return {o.X() + o.Width(), o.Y() + o.Height()};
}

inline void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

} // namespace papyrin::test
