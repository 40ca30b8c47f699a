/*
 * Implements the shared reference handling of dependent construction objects. DeclareRefs sets up
 * to three typed reference slots, SetRef checks every assignment against the slot's RefKind, and
 * ReadRef and WriteRef move references through a stream as indexes into the owning construction's
 * child list. ReadRef and ReplaceRef both go through SetRef, so a slot holds an object of its
 * kind, or null only in the optional slot. deps_ mirrors refs_ with each reference's dependent
 * view, so InputUndefined can test Undefined without casting. Free helpers convert between an
 * object's box and the point, line and circle values that recomputation works with.
 */
#include "constructions/dependent.h"

#include "document/komplex.h"
#include "document/stream.h"
#include "document/type_names.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

namespace papyrin {

bool isCircle(const Tsimple* object) {
    return dynamic_cast<const TCircle*>(object) != nullptr;
}

namespace {

bool isPoint(const Tsimple* object) {
    return dynamic_cast<const TPunkt*>(object) != nullptr;
}

bool isLine(const Tsimple* object) {
    // Guide lines are TLine objects too, but the tag test keeps them out of every Line,
    // LineOrCircle and Measurable slot.
    return dynamic_cast<const TLine*>(object) != nullptr && object->TypeTag != GuideLineCode;
}

QString referenceError(uint8_t ownerCode, int32_t index) {
    return TypeName(ownerCode) + QStringLiteral(": ungültiger Verweis auf Objekt %1.").arg(index);
}

} // namespace

bool isOfKind(const Tsimple* object, RefKind kind) {
    switch (kind) {
    case RefKind::Point:
        return isPoint(object);
    case RefKind::Line:
        return isLine(object);
    case RefKind::Circle:
        return isCircle(object);
    case RefKind::LineOrCircle:
        return isLine(object) || isCircle(object);
    case RefKind::Measurable:
        return isLine(object) || isCircle(object) || isPoint(object);
    case RefKind::Any:
        // Any accepts every object; null fails here just as it fails the casts of the other kinds.
        return object != nullptr;
    }
    return false;
}

GeoDependent* asDependent(Tsimple* object) {
    return dynamic_cast<GeoDependent*>(object);
}

const GeoDependent* asDependent(const Tsimple* object) {
    return dynamic_cast<const GeoDependent*>(object);
}

void GeoDependent::DeclareRefs(std::initializer_list<RefKind> kinds, int optionalSlot) {
    // Resetting the count makes the number of listed kinds the slot count; the arrays have room
    // for three.
    count_ = 0;
    for (RefKind kind : kinds)
        kinds_[size_t(count_++)] = kind;
    optional_ = optionalSlot;
}

bool GeoDependent::SetRef(int slot, Tsimple* object) {
    // A non-null object must match the slot's kind, and null is accepted only for the optional
    // slot; e.g. with optionalSlot 2, SetRef(2, nullptr) succeeds while SetRef(0, nullptr) returns
    // false and changes nothing.
    if (slot < 0 || slot >= count_ ||
        !(object ? isOfKind(object, kinds_[size_t(slot)]) : slot == optional_))
        return false;
    refs_[size_t(slot)] = object;
    // Cached so InputUndefined needs no cast; it is null when the reference is not a dependent
    // object.
    deps_[size_t(slot)] = asDependent(object);
    return true;
}

bool GeoDependent::InputUndefined() const {
    for (int i = 0; i < count_; ++i) {
        if (deps_[size_t(i)] && deps_[size_t(i)]->Undefined) return true;
    }
    return false;
}

void GeoDependent::ReadRef(Stream& s, int slot, uint8_t ownerCode) {
    const TKomplex* construction = s.construction();
    if (!construction)
        throw ReadError(TypeName(ownerCode) +
                        QStringLiteral(" ist nicht Teil einer Konstruktion!"));
    const int32_t index = s.readInt32();
    // The object being read is not in the list yet: every valid index names an earlier one.
    const bool inList = index >= 0 && size_t(index) < construction->Children.size();
    Tsimple* object = inList ? construction->Children[size_t(index)].get() : nullptr;
    // -1 reaches SetRef as null, which fails unless the slot is optional; any other out-of-range
    // index, or an object of the wrong kind, also ends in ReadError.
    if ((!inList && index != -1) || !SetRef(slot, object))
        throw ReadError(referenceError(ownerCode, index));
}

void GeoDependent::WriteRef(Stream& s, int slot, const Tsimple& owner) const {
    const TKomplex* construction = s.construction();
    if (!construction) throw WriteError();
    const Tsimple* object = refs_[size_t(slot)];
    if (!object) {
        if (slot != optional_) throw WriteError();
        s.writeInt32(-1);
        return;
    }
    const int index = construction->IndexOf(object);
    // The reference must stand strictly before the owner in the list, which matches ReadRef, since
    // that can only resolve objects read earlier.
    if (index < 0 || index >= construction->IndexOf(&owner)) throw WriteError();
    s.writeInt32(index);
}

ReferenceList GeoDependent::RefList() const {
    ReferenceList list;
    for (int i = 0; i < count_; ++i)
        list.add(refs_[size_t(i)]);
    return list;
}

void GeoDependent::ReplaceRef(Tsimple* newObject, Tsimple* oldObject) {
    for (int i = 0; i < count_; ++i) {
        // Because this goes through SetRef, a replacement of the wrong kind, or null for a
        // required slot, leaves the old reference in place.
        if (refs_[size_t(i)] == oldObject) SetRef(i, newObject);
    }
}

bool GeoDependent::RefersTo(const Tsimple* object) const {
    for (int i = 0; i < count_; ++i) {
        // A null argument never matches, so empty optional slots do not count as references.
        if (object && refs_[size_t(i)] == object) return true;
    }
    return false;
}

bool GeoDependent::SameRefs(const GeoDependent& other, bool symmetric) const {
    if (other.count_ != count_) return false;
    // Compares all three slots, the unused ones included.
    if (other.refs_ == refs_) return true;
    // This applies only to symmetric objects: slots 0 and 1 may be swapped, but slot 2 must still
    // agree.
    return symmetric && count_ >= 2 && other.refs_[0] == refs_[1] && other.refs_[1] == refs_[0] &&
           other.refs_[2] == refs_[2];
}

QPointF pointOf(const Tsimple& point) {
    // The centre of the box, since a point is stored as a small box around its place.
    return {point.X() + point.Width() / 2, point.Y() + point.Height() / 2};
}

geo::Line lineOf(const Tsimple& line) {
    // A line's box holds its start in X and Y and its direction vector in Width and Height;
    // setSegment writes it back the same way.
    return {{line.X(), line.Y()}, {line.Width(), line.Height()}};
}

geo::Circle circleOf(const Tsimple& circle) {
    // The object must be a TCircle; the centre comes from its box and the radius from the circle
    // itself.
    return {pointOf(circle), static_cast<const TCircle&>(circle).Radius()};
}

void setSegment(Tsimple& line, const geo::Line& segment) {
    line.SetX(segment.start.x());
    line.SetY(segment.start.y());
    line.SetWidth(segment.dir.x());
    line.SetHeight(segment.dir.y());
}

void setCircle(Tsimple& circle, const geo::Circle& c) {
    // E.g. centre (5, 3) with radius 2 gives X 3, Y 1 and a 4 by 4 box.
    circle.SetX(c.centre.x() - c.radius);
    circle.SetY(c.centre.y() - c.radius);
    circle.SetWidth(2 * c.radius);
    circle.SetHeight(2 * c.radius);
}

void setCentre(Tsimple& point, QPointF centre) {
    // Keeps the point's box size and shifts the box so its centre lands on the given place.
    point.SetX(centre.x() - point.Width() / 2);
    point.SetY(centre.y() - point.Height() / 2);
}

QPointF arcLabelPoint(const Tsimple& arc) {
    const auto& c = static_cast<const TCircle&>(arc);
    double middle = (c.StartAngle + c.EndAngle) / 2.0;
    // When the end angle is below the start angle, the plain average falls before the start; e.g.
    // start 3000 and end 600 average to 1800, which becomes 3600.
    if (middle < c.StartAngle) middle += 1800;
    const geo::Circle circle = circleOf(arc);
    return geo::pointAt({circle.centre, circle.radius * 2 / 3}, middle);
}

} // namespace papyrin
