/*
 * Builds the two construction circles: TCircleAB centres a circle on point M and passes it through
 * point P, while TCircleGH keeps an arc of fixed radius on the crossing of lines G and H. Each
 * class declares two references. Its stream constructor reads the Undefined flag and then both
 * references, in the same order that WriteRecord writes them after the base record. Recompute
 * starts from the inputs' undefined state and can only add to it.
 */
#include "constructions/circle_ab.h"

#include "document/stream.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

#include <optional>

namespace papyrin {
namespace {

// Of the intersections of a line with a circle, the one nearer to a previous place.
std::optional<QPointF> nearerTo(QPointF previous, const geo::Line& line,
                                const geo::Circle& circle) {
    // The circle's own arithmetic returns nothing when the line misses it. A tie in distance goes
    // to the first solution.
    const auto two = geo::intersect(line, circle);
    if (!two) return std::nullopt;
    return geo::length(two->first - previous) <= geo::length(two->second - previous) ? two->first
                                                                                     : two->second;
}

// From the vertex towards the middle of a line's drawn segment (along the line when the
// vertex is that middle).
QPointF towards(const geo::Line& line, QPointF vertex) {
    // The middle of the drawn segment is start + dir/2. A vertex closer to it than 1e-9 would give
    // no direction, so dir itself is used then.
    const QPointF d = line.start + line.dir / 2 - vertex;
    return geo::length(d) > 1e-9 ? d : line.dir;
}

} // namespace

TCircleAB::TCircleAB(TPunkt& m, TPunkt& p) {
    TypeTag = Code;
    DeclareRefs({RefKind::Point, RefKind::Point});
    SetRef(0, &m);
    SetRef(1, &p);
    // M and P are already set here, so the new circle has a place before it is first shown.
    Recompute();
}

TCircleAB::TCircleAB(Stream& s) : Dependent<TCircle>(s, RecordFormat::V30) {
    TypeTag = Code;
    DeclareRefs({RefKind::Point, RefKind::Point});
    Undefined = s.readBool();
    ReadRef(s, 0, TypeTag);
    ReadRef(s, 1, TypeTag);
}

void TCircleAB::WriteRecord(Stream& s) const {
    TCircle::WriteRecord(s);
    s.writeBool(Undefined);
    WriteRef(s, 0, *this);
    WriteRef(s, 1, *this);
}

TPunkt& TCircleAB::M() const {
    return static_cast<TPunkt&>(*Ref(0));
}
TPunkt& TCircleAB::P() const {
    return static_cast<TPunkt&>(*Ref(1));
}

void TCircleAB::Recompute() {
    // When the inputs are undefined, the circle is still placed if its values are usable. The flag
    // only records that state.
    Undefined = InputUndefined();
    const QPointF m = pointOf(M());
    // Example: M at (1,1) and P at (4,5) give a radius of 5.
    const double r = geo::length(pointOf(P()) - m);
    if (geo::usable(m) && r < geo::FarAway)
        setCircle(*this, {m, r});
    else
        Undefined = true;
}

TCircleGH::TCircleGH(TLine& g, TLine& h, double radius) {
    TypeTag = Code;
    OvalKind = Arc;
    FillStyle = 1;
    DeclareRefs({RefKind::Line, RefKind::Line});
    SetRef(0, &g);
    SetRef(1, &h);
    // A new arc starts towards the drawn parts of both lines, seen from their vertex.
    const geo::Line lg = lineOf(g), lh = lineOf(h);
    // For parallel lines the vertex falls back to (0,0). Recompute below then marks the arc
    // undefined.
    const QPointF vertex = geo::intersect(lg, lh).value_or(QPointF());
    setCircle(*this, {vertex, radius});
    StartAngle = geo::directionAngle(towards(lg, vertex));
    EndAngle = geo::directionAngle(towards(lh, vertex));
    Recompute();
}

TCircleGH::TCircleGH(Stream& s) : Dependent<TCircle>(s, RecordFormat::V30) {
    TypeTag = Code;
    DeclareRefs({RefKind::Line, RefKind::Line});
    Undefined = s.readBool();
    ReadRef(s, 0, TypeTag);
    ReadRef(s, 1, TypeTag);
}

void TCircleGH::WriteRecord(Stream& s) const {
    TCircle::WriteRecord(s);
    s.writeBool(Undefined);
    WriteRef(s, 0, *this);
    WriteRef(s, 1, *this);
}

TLine& TCircleGH::G() const {
    return static_cast<TLine&>(*Ref(0));
}
TLine& TCircleGH::H() const {
    return static_cast<TLine&>(*Ref(1));
}

// The radius never changes here. Only the centre and the two end angles follow the lines.
void TCircleGH::Recompute() {
    Undefined = InputUndefined();
    const geo::Circle old = circleOf(*this);
    const geo::Line g = lineOf(G()), h = lineOf(H());
    const auto centre = geo::intersect(g, h);
    if (!centre) {
        Undefined = true;
        return;
    }
    const geo::Circle now{*centre, old.radius};
    // Each end keeps to the side of its line where the old arc ended. The new end is the crossing
    // nearer to the old end point, so the arc does not jump to the opposite ray when the lines
    // move.
    const auto onG = nearerTo(geo::pointAt(old, StartAngle), g, now);
    const auto onH = nearerTo(geo::pointAt(old, EndAngle), h, now);
    if (!onG || !onH) {
        Undefined = true;
        return;
    }
    // The angles are taken from the centre to the new crossings, so pointAt on the next Recompute
    // returns these same points.
    StartAngle = geo::directionAngle(*onG - now.centre);
    EndAngle = geo::directionAngle(*onH - now.centre);
    setCircle(*this, now);
}

} // namespace papyrin
