/*
 * Computes the drawn segment of each construction line from the objects it refers to. TLineAB and
 * its subclasses differ only in Segment(), which Recompute asks for a new segment; Recompute then
 * writes it with setSegment or marks the line Undefined while keeping the old geometry. Each
 * constructor declares its references, sets them and then calls Recompute. Each stream constructor
 * reads fields in the order its WriteRecord writes them. TLineAg builds its segment in its own
 * Recompute, keeping the current extent along the new line and, for steep angles, stretching it
 * over the vertex on L.
 */
#include "constructions/line_ab.h"

#include "document/geometry.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "shapes/punkt.h"

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// Points on a segment's own line are compared with this tolerance (cm): rounding must not
// decide whether a point lies in the segment's box.
constexpr double Slack = 1e-9;

// True when p lies in the segment's axis-aligned box widened by Slack; for a point on the
// segment's own line that means on the segment. Example: ends (0,0) and (2,0), p (1, 1e-12) is
// inside.
bool inBox(QPointF p, const geo::Line& s) {
    const QPointF e = s.start + s.dir;
    return p.x() >= std::min(s.start.x(), e.x()) - Slack &&
           p.x() <= std::max(s.start.x(), e.x()) + Slack &&
           p.y() >= std::min(s.start.y(), e.y()) - Slack &&
           p.y() <= std::max(s.start.y(), e.y()) + Slack;
}

// The segment moved onto the line through `through` with direction d, keeping its length
// and its start's place along the line.
geo::Line projectKeepingLength(const geo::Line& current, QPointF through, QPointF d) {
    // t places the foot of the current start on the new line. Example: start (1,3), length 2,
    // through (0,0), d (4,0): t = 4/16 = 0.25, so the result starts at (1,0) with direction (2,0).
    const double t = geo::dot(d, current.start - through) / geo::dot(d, d);
    return {through + t * d, d * (geo::length(current.dir) / geo::length(d))};
}

// A PenStyle of 5 counts as hidden here, and hidden defining points do not pull the segment's
// ends.
bool visible(const TPunkt& p) {
    return p.PenStyle != 5;
}

} // namespace

void TGeoLine::TrackResize(uint8_t& zone, uint8_t, double x, double y) {
    // The mouse position is turned back into the unrotated frame of the segment before it is
    // projected.
    if (Angle != 0) RotatePoint(x, y, BackAngle(Angle), X() + Width() / 2, Y() + Height() / 2);
    const geo::Line line = lineOf(*this);
    // The mouse is projected onto the infinite line. Example: start (0,0), dir (4,0), mouse (3,2)
    // gives t = 0.75 and foot (3,0); with ZoneRight the segment becomes (0,0)-(3,0).
    const double t = geo::dot(QPointF(x, y) - line.start, line.dir) / geo::dot(line.dir, line.dir);
    const QPointF foot = line.start + t * line.dir;
    // A foot that geo::usable rejects leaves the segment unchanged.
    if (!geo::usable(foot)) return;
    if (zone & ZoneLeft)
        setSegment(*this, {foot, line.start + line.dir - foot});
    else if (zone & ZoneRight)
        setSegment(*this, {line.start, foot - line.start});
}

void TGeoLine::InvertHandles() {
    InvertMarks(false);
}

// ---------------------------------------------------------------------------------------

TLineAB::TLineAB(TPunkt& a, TPunkt& b) {
    TypeTag = Code;
    DeclareRefs({RefKind::Point, RefKind::Point});
    SetRef(0, &a);
    SetRef(1, &b);
    // A new line starts as the segment AB: through hidden points it keeps that length.
    setSegment(*this, {pointOf(a), pointOf(b) - pointOf(a)});
    // While TLineAB is being constructed, virtual calls reach TLineAB::Segment, so derived classes
    // call Recompute again once their own data is set.
    Recompute();
}

TLineAB::TLineAB(Stream& s) : TGeoLine(s, RecordFormat::V30) {
    TypeTag = Code;
    DeclareRefs({RefKind::Point, RefKind::Point});
    Undefined = s.readBool();
    ReadRef(s, 0, TypeTag);
    ReadRef(s, 1, TypeTag);
}

void TLineAB::WriteRecord(Stream& s) const {
    // TLot and TSchenkel append their fields after this record, and the stream constructors read
    // them back in this order.
    TLine::WriteRecord(s);
    s.writeBool(Undefined);
    WriteRef(s, 0, *this);
    WriteRef(s, 1, *this);
}

TPunkt& TLineAB::A() const {
    return static_cast<TPunkt&>(*Ref(0));
}
TPunkt& TLineAB::B() const {
    return static_cast<TPunkt&>(*Ref(1));
}

void TLineAB::Recompute() {
    // When the segment cannot be computed or is unusable, only Undefined changes and the previous
    // segment stays drawn.
    Undefined = InputUndefined();
    const auto segment = Segment();
    if (segment && geo::usable(*segment))
        setSegment(*this, *segment);
    else
        Undefined = true;
}

std::optional<geo::Line> TLineAB::Segment() const {
    const QPointF a = pointOf(A()), b = pointOf(B());
    // The current extent is moved onto line AB. Example: A (0,0), B (4,0), current (1,0)-(3,0)
    // holds neither point, so with both visible the result is (0,0)-(4,0); with A hidden it is
    // (1,0)-(4,0).
    geo::Line s = projectKeepingLength(lineOf(*this), a, b - a);
    // An unusable result is returned unchanged, so Recompute marks the line undefined.
    if (!geo::usable(s) || (inBox(a, s) && inBox(b, s))) return s;
    // The drawn segment covers its visible defining points.
    QPointF end = s.start + s.dir;
    if (visible(A())) s.start = a;
    if (visible(B())) end = b;
    s.dir = end - s.start;
    return s;
}

// ---------------------------------------------------------------------------------------

TLot::TLot(TPunkt& a, TPunkt& b, TPunkt& c) : TLot(a, b, c, Code) {}

// TLineAB(a, b) set up two references; they are declared again as three. The Recompute call here
// still reaches TLot::Segment and not a subclass's override.
TLot::TLot(TPunkt& a, TPunkt& b, TPunkt& c, uint8_t code) : TLineAB(a, b) {
    TypeTag = code;
    DeclareRefs({RefKind::Point, RefKind::Point, RefKind::Point});
    SetRef(0, &a);
    SetRef(1, &b);
    SetRef(2, &c);
    Recompute();
}

TLot::TLot(Stream& s) : TLot(s, Code) {}

TLot::TLot(Stream& s, uint8_t code) : TLineAB(s) {
    TypeTag = code;
    DeclareRefs({RefKind::Point, RefKind::Point, RefKind::Point});
    ReadRef(s, 2, TypeTag);
}

void TLot::WriteRecord(Stream& s) const {
    TLineAB::WriteRecord(s);
    WriteRef(s, 2, *this);
}

TPunkt& TLot::C() const {
    return static_cast<TPunkt&>(*Ref(2));
}

std::optional<geo::Line> TLot::Segment() const {
    const QPointF a = pointOf(A()), b = pointOf(B()), c = pointOf(C());
    const QPointF n(b.y() - a.y(), a.x() - b.x());
    // n is AB turned by a quarter turn, and dir projects CA onto it. Example: A (0,0), B (4,0), C
    // (1,3): n = (0,-4), dir = 12/16 * n = (0,-3), so the segment runs from C to the foot (1,0).
    const QPointF dir = geo::dot(a - c, n) / geo::dot(n, n) * n;
    // From a point on AB itself the perpendicular is drawn centred on the point.
    if (geo::length(dir) < Slack) return geo::Line{c + n, -2 * n};
    return geo::Line{c, dir};
}

std::optional<geo::Line> TParallele::Segment() const {
    const QPointF ab = pointOf(B()) - pointOf(A());
    // Example: A (0,0), B (4,0), C (1,3) gives the segment from (5,3) to (-3,3).
    return geo::Line{pointOf(C()) + ab, -2 * ab};
}

std::optional<geo::Line> TWinkelhalbierende::Segment() const {
    const QPointF b = pointOf(B());
    const QPointF u = pointOf(A()) - b, v = pointOf(C()) - b;
    // The vector u is scaled to the length of v and added to v, which makes the diagonal of a
    // rhombus and so bisects the angle. Example: B (0,0), A (2,0), C (0,4): w = (4,4), and the
    // segment runs from (2,2) to (-2,-2).
    const QPointF w = v + geo::length(v) / geo::length(u) * u;
    return geo::Line{b + w / 2, -w};
}

// ---------------------------------------------------------------------------------------

TSchenkel::TSchenkel(TPunkt& a, TPunkt& b, double legAngle) : TLineAB(a, b), LegAngle(legAngle) {
    TypeTag = Code;
    // TLineAB's constructor computed the plain segment AB; this call applies the leg once LegAngle
    // is set.
    Recompute();
}

TSchenkel::TSchenkel(Stream& s) : TLineAB(s) {
    TypeTag = Code;
    LegAngle = s.readDouble();
}

void TSchenkel::WriteRecord(Stream& s) const {
    TLineAB::WriteRecord(s);
    s.writeDouble(LegAngle);
}

bool TSchenkel::IsSameConstruction(const Tsimple* other) const {
    const auto* leg = dynamic_cast<const TSchenkel*>(other);
    // The angles must be exactly equal as doubles, in addition to the base check.
    return leg && leg->LegAngle == LegAngle && TLineAB::IsSameConstruction(other);
}

std::optional<geo::Line> TSchenkel::Segment() const {
    const QPointF b = pointOf(B());
    return geo::Line{b, -geo::turn(b - pointOf(A()), LegAngle)};
}

// ---------------------------------------------------------------------------------------

TLineAg::TLineAg(TPunkt& p, TLine& l, double legAngle) : LegAngle(legAngle) {
    TypeTag = Code;
    DeclareRefs({RefKind::Point, RefKind::Line});
    SetRef(0, &p);
    SetRef(1, &l);
    Recompute();
}

TLineAg::TLineAg(Stream& s) : TGeoLine(s, RecordFormat::V30) {
    TypeTag = Code;
    DeclareRefs({RefKind::Point, RefKind::Line});
    Undefined = s.readBool();
    // Unlike TSchenkel, the angle comes before the references in this record.
    LegAngle = s.readDouble();
    ReadRef(s, 0, TypeTag);
    ReadRef(s, 1, TypeTag);
}

void TLineAg::WriteRecord(Stream& s) const {
    TLine::WriteRecord(s);
    s.writeBool(Undefined);
    s.writeDouble(LegAngle);
    WriteRef(s, 0, *this);
    WriteRef(s, 1, *this);
}

TPunkt& TLineAg::P() const {
    return static_cast<TPunkt&>(*Ref(0));
}
TLine& TLineAg::L() const {
    return static_cast<TLine&>(*Ref(1));
}

bool TLineAg::IsSameConstruction(const Tsimple* other) const {
    const auto* leg = dynamic_cast<const TLineAg*>(other);
    return leg && leg->LegAngle == LegAngle && TGeoLine::IsSameConstruction(other);
}

void TLineAg::Recompute() {
    Undefined = InputUndefined();
    const geo::Line l = lineOf(L());
    const QPointF p = pointOf(P());
    // The leg's direction r is L's direction reversed and turned by LegAngle; the current extent
    // is then kept along the new line.
    const QPointF r = geo::turn(-l.dir, LegAngle);
    geo::Line s = projectKeepingLength(lineOf(*this), p, r);
    if (!geo::usable(s)) {
        Undefined = true;
        return;
    }
    // Angles in tenths of a degree: strictly between 20° and 160°, or between 200° and 340°. Only
    // such legs are stretched to the vertex on L; flatter legs are reset to r centred on P only
    // when their squared length is below 0.1.
    const bool steep = (200 < LegAngle && LegAngle < 1600) || (2000 < LegAngle && LegAngle < 3400);
    if (steep) {
        // When no intersection is returned, the projected segment is kept.
        if (const auto v = geo::intersect(geo::Line{p, r}, l)) {
            const geo::Line covering = CoverVertex(s, p, *v, r);
            if (geo::usable(covering)) s = covering;
        }
    } else if (geo::dot(s.dir, s.dir) < 0.1) {
        s = {p - r / 2, r};
    }
    setSegment(*this, s);
}

geo::Line TLineAg::CoverVertex(geo::Line s, QPointF p, QPointF v, QPointF r) const {
    const bool hasP = inBox(p, s);
    // Example: P (0,0), V (4,0), segment (1,0)-(6,0): it holds V but not P, so the target is P.
    // The start has t = 4, between 0 and 16, and moves to (0,0); the end has t = 24 and stays,
    // giving (0,0)-(6,0).
    if (!hasP && !inBox(v, s)) {
        s = {p, v - p};
    } else {
        // An end strictly between V and P moves outwards to the one the segment lacks.
        // Measured along the line, so that axis-parallel legs are covered too.
        const QPointF target = hasP ? v : p;
        const QPointF vp = v - p;
        auto between = [&](QPointF q) {
            const double t = geo::dot(q - p, vp);
            return t > 0 && t < geo::dot(vp, vp);
        };
        QPointF a = s.start, b = s.start + s.dir;
        if (between(a)) a = target;
        if (between(b)) b = target;
        s = {a, b - a};
    }
    // A nearly empty result (squared length under 0.01, as when P equals V) gets direction r so
    // that something is drawn.
    if (geo::dot(s.dir, s.dir) < 0.01) s.dir = r;
    return s;
}

} // namespace papyrin
