/*
 * Computes points of a construction: the intersection of two lines or circles, and a point held on
 * one line or circle. Both set Undefined from their inputs first, and when the computation fails
 * they keep their last place and are marked undefined. TPunktAB keeps Side to remember which of
 * two solutions it took: the constructor chooses from the click place, and later recomputations
 * keep to that side.
 */
#include "constructions/punkt_ab.h"

#include "document/program_state.h"
#include "document/stream.h"

#include <cmath>

namespace papyrin {

TPunktAB::TPunktAB(Tsimple& o1, Tsimple& o2, QPointF reference) {
    TypeTag = Code;
    DeclareRefs({RefKind::LineOrCircle, RefKind::LineOrCircle});
    SetRef(0, &o1);
    SetRef(1, &o2);
    Undefined = InputUndefined();
    if (const auto p = Intersection(reference))
        setCentre(*this, *p);
    else
        Undefined = true;
}

TPunktAB::TPunktAB(Stream& s) : Dependent<TPunkt>(s, RecordFormat::V30) {
    TypeTag = Code;
    DeclareRefs({RefKind::LineOrCircle, RefKind::LineOrCircle});
    // Side comes before Undefined and the references, matching WriteRecord.
    Side = s.readInt32();
    Undefined = s.readBool();
    ReadRef(s, 0, TypeTag);
    ReadRef(s, 1, TypeTag);
}

void TPunktAB::WriteRecord(Stream& s) const {
    TPunkt::WriteRecord(s);
    s.writeInt32(Side);
    s.writeBool(Undefined);
    WriteRef(s, 0, *this);
    WriteRef(s, 1, *this);
}

void TPunktAB::Recompute() {
    Undefined = InputUndefined();
    // The point's own place serves as reference; it decides only while Side is still 0.
    if (const auto p = Intersection(pointOf(*this)))
        setCentre(*this, *p);
    else
        Undefined = true;
}

std::optional<QPointF> TPunktAB::Intersection(QPointF reference) {
    const Tsimple &a = O1(), &b = O2();
    if (!isCircle(&a) && !isCircle(&b)) {
        // Two lines meet at most once, so no side is kept.
        Side = 0;
        return geo::intersect(lineOf(a), lineOf(b));
    }
    if (isCircle(&a) && isCircle(&b)) {
        const geo::Circle c1 = circleOf(a), c2 = circleOf(b);
        const auto two = geo::intersect(c1, c2);
        if (!two) return std::nullopt;
        // d is the centre-to-centre vector turned by a quarter turn; for a line and a circle the
        // chord between the two solutions is used.
        const QPointF d(c1.centre.y() - c2.centre.y(), c2.centre.x() - c1.centre.x());
        return Choose(*two, c2.centre, d, reference);
    }
    const Tsimple& line = isCircle(&a) ? b : a;
    const geo::Circle circle = circleOf(isCircle(&a) ? a : b);
    const auto two = geo::intersect(lineOf(line), circle);
    if (!two) return std::nullopt;
    return Choose(*two, circle.centre, two->second - two->first, reference);
}

QPointF TPunktAB::Choose(const geo::TwoPoints& two, QPointF centre, QPointF d, QPointF reference) {
    // Until a side is known, the solution nearer the reference wins, and the first one on a tie.
    // Once Side is set, the second solution is taken only when sideOf reports it on that side;
    // otherwise the first is taken.
    if (Side == 0) {
        const bool first =
            geo::length(two.first - reference) <= geo::length(two.second - reference);
        const QPointF chosen = first ? two.first : two.second;
        if (const auto side = geo::sideOf(chosen, centre, d)) Side = *side;
        return chosen;
    }
    const auto side = geo::sideOf(two.second, centre, d);
    return side && *side == Side ? two.second : two.first;
}

bool TPunktAB::IsSameConstruction(const Tsimple* other) const {
    if (!Dependent<TPunkt>::IsSameConstruction(other)) return false;
    const auto* p = static_cast<const TPunktAB*>(other);
    const PixelRect a = PixelBox(), b = p->PixelBox();
    // The sums of opposite edges are doubled centres, so a difference of 4 means the centres are
    // within 2 pixels. Example: centres at 10 and 12 give sums 20 and 24, which still match.
    return std::abs((a.left + a.right) - (b.left + b.right)) <= 4 &&
           std::abs((a.top + a.bottom) - (b.top + b.bottom)) <= 4;
}

// ---------------------------------------------------------------------------------------

TPunktA::TPunktA(Tsimple& o, QPointF place) {
    TypeTag = Code;
    DeclareRefs({RefKind::LineOrCircle});
    SetRef(0, &o);
    // The place is set first so that Recompute snaps from it.
    setCentre(*this, place);
    Recompute();
}

TPunktA::TPunktA(Stream& s) : Dependent<TPunkt>(s, RecordFormat::V30) {
    TypeTag = Code;
    DeclareRefs({RefKind::LineOrCircle});
    Undefined = s.readBool();
    ReadRef(s, 0, TypeTag);
}

void TPunktA::WriteRecord(Stream& s) const {
    TPunkt::WriteRecord(s);
    s.writeBool(Undefined);
    WriteRef(s, 0, *this);
}

void TPunktA::MoveBy(double dx, double dy) {
    // While O is tracked, the offset is skipped and the point only follows O through Recompute.
    if (!O().Tracking) TPunkt::MoveBy(dx, dy);
    Recompute();
}

void TPunktA::Recompute() {
    Undefined = InputUndefined();
    const QPointF p = pointOf(*this);
    QPointF snapped;
    if (isCircle(&O())) {
        const geo::Circle c = circleOf(O());
        // The point is pushed radially onto the circle. Example: centre (0,0), radius 2, p (3,4)
        // gives (1.2,1.6). A point at the centre has no direction and ends up undefined.
        snapped = c.centre + (p - c.centre) * (c.radius / geo::length(p - c.centre));
    } else {
        const geo::Line l = lineOf(O());
        // The foot of the perpendicular on the infinite line. Example: start (0,0), dir (4,0), p
        // (1,3): the factor is -4/16, so snapped is (1,0).
        snapped = l.start - l.dir * (geo::dot(l.start - p, l.dir) / geo::dot(l.dir, l.dir));
    }
    if (geo::usable(snapped))
        setCentre(*this, snapped);
    else
        Undefined = true;
}

} // namespace papyrin
