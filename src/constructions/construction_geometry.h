#pragma once
// The plane geometry of constructions: lines as a start point and a direction, circles as
// a centre and a radius, their intersections, turning by angles in tenths of a degree and
// the coarse angle conversions that circles use. Every function answers nothing when the
// arithmetic fails (division by zero, no real root, a result too far away to draw).
#include <QPointF>

#include <cstdint>
#include <optional>

namespace papyrin::geo {

struct Line {
    QPointF start, dir;
};

struct Circle {
    QPointF centre;
    double radius = 0;
};

// The two solutions of an intersection with a circle, in the order of the formulas.
struct TwoPoints {
    QPointF first, second;
};

// Coordinates beyond this many centimetres cannot be drawn; results there count as failed.
inline constexpr double FarAway = 1e5;
// Circles turn angles into directions and back with this value for pi, so that the two
// conversions agree with each other.
inline constexpr double CoarsePi = 3.14;

double length(QPointF v);
double dot(QPointF a, QPointF b);
// Finite and near enough to draw.
bool usable(QPointF p);
bool usable(const Line& line);

std::optional<QPointF> intersect(const Line& a, const Line& b);
std::optional<TwoPoints> intersect(const Line& line, const Circle& circle);
// The radical line of two circles; with the second circle it gives their intersections.
std::optional<Line> radicalLine(const Circle& a, const Circle& b);
std::optional<TwoPoints> intersect(const Circle& a, const Circle& b);

// (dx, dy) turned by tenths of a degree: (dx cos a + dy sin a, dy cos a - dx sin a).
QPointF turn(QPointF v, double tenths);
// The direction of v from a centre in tenths of a degree, 0 to 3599, anticlockwise as seen
// on the page.
int32_t directionAngle(QPointF v);
// The point of a circle at an angle in tenths of a degree.
QPointF pointAt(const Circle& circle, double tenths);

// +1 or -1: on which side of the centre the point lies, seen along the direction d after
// d was turned to point away from the page origin; nothing when it cannot be told.
std::optional<int> sideOf(QPointF point, QPointF centre, QPointF d);

} // namespace papyrin::geo
