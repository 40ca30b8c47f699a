/*
 * Plane geometry for constructions. Lines are start + t·dir and circles are centre and radius, in
 * page centimetres with y growing downward. Each intersection uses closed formulas and then passes
 * the result through usable, so a division by zero, a negative root or a far-away point ends as
 * nullopt instead of a drawn value. Angles are in tenths of a degree, and directionAngle and
 * pointAt share CoarsePi so that a point and its angle convert back and forth consistently.
 */
#include "constructions/construction_geometry.h"

#include "platform/numbers.h"

#include <cmath>
#include <numbers>

namespace papyrin::geo {

double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

bool usable(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < FarAway &&
           std::fabs(p.y()) < FarAway;
}

bool usable(const Line& line) {
    return usable(line.start) && usable(line.dir);
}

std::optional<QPointF> intersect(const Line& a, const Line& b) {
    const QPointF s = a.start - b.start;
    // This is Cramer's rule for a.start + g·a.dir = b.start + h·b.dir. Parallel lines give a zero
    // divisor, and the resulting inf or NaN fails usable.
    const double g =
        (s.x() * b.dir.y() - s.y() * b.dir.x()) / (b.dir.x() * a.dir.y() - b.dir.y() * a.dir.x());
    const QPointF p = a.start + g * a.dir;
    return usable(p) ? std::optional(p) : std::nullopt;
}

std::optional<TwoPoints> intersect(const Line& line, const Circle& circle) {
    const QPointF sc = line.start - circle.centre;
    const double u = 2 * dot(line.dir, sc);
    const double o = dot(line.dir, line.dir);
    // The roots of o·t² + u·t + (sc·sc − r²) = 0. When the line misses the circle the root is NaN
    // and both points fail usable.
    const double w = std::sqrt(u * u - 4 * o * (dot(sc, sc) - circle.radius * circle.radius));
    const TwoPoints t{line.start + (w - u) / (2 * o) * line.dir,
                      line.start + (-u - w) / (2 * o) * line.dir};
    if (!usable(t.first) || !usable(t.second)) return std::nullopt;
    return t;
}

std::optional<Line> radicalLine(const Circle& a, const Circle& b) {
    const double ca = 2 * (a.centre.x() - b.centre.x());
    const double cb = 2 * (a.centre.y() - b.centre.y());
    // This comes from subtracting one circle equation from the other. Example: circles of radius 1
    // at (0,0) and (2,0) give ca = −4, cb = 0 and c = −4, which is the line x = 1.
    const double c = b.radius * b.radius - a.radius * a.radius + dot(a.centre, a.centre) -
                     dot(b.centre, b.centre);
    // ca x + cb y = c, solved for the coordinate with the larger factor.
    const Line line = std::fabs(ca) > std::fabs(cb) ? Line{{c / ca, 0}, {-cb / ca, 1}}
                                                    : Line{{0, c / cb}, {1, -ca / cb}};
    // Concentric circles give ca = cb = 0, so the second branch divides by zero and the line is
    // not usable.
    return usable(line) ? std::optional(line) : std::nullopt;
}

std::optional<TwoPoints> intersect(const Circle& a, const Circle& b) {
    const auto line = radicalLine(a, b);
    return line ? intersect(*line, b) : std::nullopt;
}

QPointF turn(QPointF v, double tenths) {
    // The angle in radians is tenths·π/1800. Example: 900 tenths is π/2.
    const double a = tenths * std::numbers::pi / 1800;
    const double c = std::cos(a), s = std::sin(a);
    return {v.x() * c + v.y() * s, v.y() * c - v.x() * s};
}

int32_t directionAngle(QPointF v) {
    int32_t angle;
    if (std::fabs(v.x()) < 1e-10) {
        angle = v.y() > 0 ? 2700 : 900; // below or above the centre
    } else if (!tryNearest(std::atan(-v.y() / v.x()) / CoarsePi * 1800, angle)) {
        angle = 0;
    } else if (v.x() < 0) {
        angle += 1800;
    }
    // Negative results wrap into 0 to 3599. Example: (1,1) gives about −450, which becomes 3150.
    return ((angle % 3600) + 3600) % 3600;
}

QPointF pointAt(const Circle& circle, double tenths) {
    const double a = tenths * CoarsePi / 1800;
    // The y term is subtracted, so 900 lands above the centre, as directionAngle expects.
    return circle.centre + QPointF(circle.radius * std::cos(a), -circle.radius * std::sin(a));
}

std::optional<int> sideOf(QPointF point, QPointF centre, QPointF d) {
    // After the flip, d points away from the origin, or is perpendicular to the centre.
    if (dot(d, centre) < 0) d = -d;
    const double along = dot(point - centre, d);
    if (!std::isfinite(along)) return std::nullopt;
    // A point exactly level with the centre counts as side +1.
    return along >= 0 ? 1 : -1;
}

} // namespace papyrin::geo
