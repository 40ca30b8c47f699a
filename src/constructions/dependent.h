#pragma once
// What every dependent construction object shares: references to earlier objects of its
// construction (indexes in the stream), the Undefined flag, recomputation instead of a
// free move, and no drawing while undefined.
#include "constructions/construction_geometry.h"
#include "document/simple.h"

#include <array>
#include <initializer_list>

namespace papyrin {

class Stream;

// What a reference may name.
enum class RefKind : uint8_t {
    Point,        // a point (base, intersection or bound point)
    Line,         // a line of the construction (no guide line)
    Circle,       // a circle or an arc
    LineOrCircle, // the objects intersections and bound points are made of
    Measurable,   // a line, an arc or a point
    Any,          // any earlier object (labels)
};

bool isOfKind(const Tsimple* object, RefKind kind);

class GeoDependent {
  public:
    virtual ~GeoDependent() = default;

    bool Undefined = false;

    // Computes the object from its references; the container's zero move.
    virtual void Recompute() = 0;

    Tsimple* Ref(int slot) const { return refs_[size_t(slot)]; }
    int RefCount() const { return count_; }
    // Sets a reference; false (and nothing changes) when the object is of the wrong kind.
    bool SetRef(int slot, Tsimple* object);
    // A reference is itself an undefined dependent object.
    bool InputUndefined() const;

  protected:
    // The kinds of the reference slots; the optional one may stay empty (-1 in a stream).
    void DeclareRefs(std::initializer_list<RefKind> kinds, int optionalSlot = -1);
    // Reads a slot's index from the stream's construction. ReadError when there is no
    // construction or the index names no earlier object of the slot's kind.
    void ReadRef(Stream& stream, int slot, uint8_t ownerCode);
    // Writes a slot's index; WriteError outside a construction or for a reference that
    // does not stand before the owner in its list.
    void WriteRef(Stream& stream, int slot, const Tsimple& owner) const;

    ReferenceList RefList() const;
    void ReplaceRef(Tsimple* newObject, Tsimple* oldObject);
    bool RefersTo(const Tsimple* object) const;
    // The same references, in order, or with the first two exchanged when symmetric.
    bool SameRefs(const GeoDependent& other, bool symmetric) const;

  private:
    std::array<Tsimple*, 3> refs_{};
    std::array<const GeoDependent*, 3> deps_{};
    std::array<RefKind, 3> kinds_{};
    int count_ = 0;
    int optional_ = -1;
};

GeoDependent* asDependent(Tsimple* object);
const GeoDependent* asDependent(const Tsimple* object);

// The geometry of the objects references name (their boxes, as the construction sees them).
QPointF pointOf(const Tsimple& point);
geo::Line lineOf(const Tsimple& line);
geo::Circle circleOf(const Tsimple& circle);
bool isCircle(const Tsimple* object);
void setSegment(Tsimple& line, const geo::Line& segment);
void setCircle(Tsimple& circle, const geo::Circle& c);
void setCentre(Tsimple& point, QPointF centre);
// The place of labels and measurements of an arc: two thirds of the way from the centre
// to the middle of the arc.
QPointF arcLabelPoint(const Tsimple& arc);

// The common behaviour on top of a base shape class.
template <class Base> class Dependent : public Base, public GeoDependent {
  public:
    using Base::Base;

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override {
        if (!Undefined) Base::Draw(canvas, rc, dx, dy, clip);
    }
    // Marks only: the object cannot be dragged as a whole.
    uint8_t HitZone(int32_t x, int32_t y) override {
        return Undefined ? 0 : uint8_t(Base::HitZone(x, y) & ~ZoneCentre);
    }
    void MoveBy(double, double) override { Recompute(); }
    void EndTrack(uint8_t) override {
        Recompute();
        this->Tracking = false;
    }
    ReferenceList References() const override { return RefList(); }
    void ReplaceReference(Tsimple* newObject, Tsimple* oldObject) override {
        ReplaceRef(newObject, oldObject);
    }
    bool DependsOn(const Tsimple* object) const override { return RefersTo(object); }
    bool IsSameConstruction(const Tsimple* other) const override {
        const auto* d = asDependent(other);
        return d && other->TypeTag == this->TypeTag && SameRefs(*d, SymmetricRefs());
    }

  protected:
    // The first two references may be exchanged without changing the object.
    virtual bool SymmetricRefs() const { return false; }
};

} // namespace papyrin
