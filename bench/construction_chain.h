#pragma once
// A construction for the construction benchmarks: chains of dependent objects, each link
// built on the last, so that dragging the chain's first point moves every link.
#include "constructions/circle_ab.h"
#include "constructions/dependent.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"

#include <QPointF>

#include <memory>
#include <utility>

namespace papyrin::bench {

template <class T, class... Args> T& add(TGeoKomplex& geo, Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *object;
    geo.Add(std::move(object));
    return ref;
}

inline QPointF centre(const TPunkt& p) {
    return {p.CentreX(), p.CentreY()};
}

// Six objects a step: the line ab, the circle about a through b, their second
// intersection x, the perpendicular at x, a circle about x and the point y on the
// perpendicular; x and y carry the chain on.
inline void chain(TGeoKomplex& geo, TPunkt* a, TPunkt* b, int objects) {
    for (int n = 0; n + 6 <= objects; n += 6) {
        auto& l = add<TLineAB>(geo, *a, *b);
        auto& c = add<TCircleAB>(geo, *a, *b);
        auto& x = add<TPunktAB>(geo, l, c, 2 * centre(*a) - centre(*b));
        auto& g = add<TLineAg>(geo, x, l, 900.0);
        auto& c2 = add<TCircleAB>(geo, x, *a);
        const QPointF d = centre(*b) - centre(*a);
        auto& y = add<TPunktAB>(geo, g, c2, centre(x) + QPointF(d.y(), -d.x()));
        a = &x;
        b = &y;
    }
}

} // namespace papyrin::bench
