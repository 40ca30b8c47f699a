#pragma once
// The lines of a construction: the line through two points and the lines built on it
// (perpendicular, parallel, angle bisector, leg at an angle), and the free leg at an angle
// to another line. Their drawn extent can be lengthened or shortened along the line, never
// turned.
#include "constructions/dependent.h"
#include "shapes/line.h"

#include <optional>

namespace papyrin {

class TPunkt;

// The behaviour every construction line adds to a line.
class TGeoLine : public Dependent<TLine> {
  public:
    using Dependent<TLine>::Dependent;
    // The dragged end slides along the line itself.
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    // Only the two end marks.
    void InvertHandles() override;
};

class TLineAB : public TGeoLine {
  public:
    static constexpr uint8_t Code = 36;
    TLineAB(TPunkt& a, TPunkt& b);
    explicit TLineAB(Stream& stream);

    TPunkt& A() const;
    TPunkt& B() const;

    void Recompute() override;

  protected:
    void WriteRecord(Stream& stream) const override;
    bool SymmetricRefs() const override { return TypeTag == Code; }
    // The new segment from the references; nothing when it cannot be computed.
    virtual std::optional<geo::Line> Segment() const;
};

// Perpendicular from C to the line AB: the segment from C to its foot.
class TLot : public TLineAB {
  public:
    static constexpr uint8_t Code = 45;
    TLot(TPunkt& a, TPunkt& b, TPunkt& c);
    explicit TLot(Stream& stream);

    TPunkt& C() const;

  protected:
    void WriteRecord(Stream& stream) const override;
    std::optional<geo::Line> Segment() const override;
    // For the two classes that share the record.
    TLot(Stream& stream, uint8_t code);
    TLot(TPunkt& a, TPunkt& b, TPunkt& c, uint8_t code);
};

// Parallel to AB through C, twice as long as AB and centred on C.
class TParallele : public TLot {
  public:
    static constexpr uint8_t Code = 46;
    TParallele(TPunkt& a, TPunkt& b, TPunkt& c) : TLot(a, b, c, Code) { Recompute(); }
    explicit TParallele(Stream& stream) : TLot(stream, Code) {}

  protected:
    std::optional<geo::Line> Segment() const override;
};

// Bisector of the angle A-B-C at the vertex B, centred on the vertex.
class TWinkelhalbierende : public TLot {
  public:
    static constexpr uint8_t Code = 47;
    TWinkelhalbierende(TPunkt& a, TPunkt& b, TPunkt& c) : TLot(a, b, c, Code) { Recompute(); }
    explicit TWinkelhalbierende(Stream& stream) : TLot(stream, Code) {}

  protected:
    std::optional<geo::Line> Segment() const override;
};

// Leg at the vertex B turned from BA by LegAngle, as long as AB.
class TSchenkel : public TLineAB {
  public:
    static constexpr uint8_t Code = 48;
    TSchenkel(TPunkt& a, TPunkt& b, double legAngle);
    explicit TSchenkel(Stream& stream);

    double LegAngle = 0; // tenths of a degree

    bool IsSameConstruction(const Tsimple* other) const override;

  protected:
    void WriteRecord(Stream& stream) const override;
    std::optional<geo::Line> Segment() const override;
};

// Free leg: the line through P at LegAngle to the line L, drawn to cover the stretch from
// the vertex on L to P.
class TLineAg : public TGeoLine {
  public:
    static constexpr uint8_t Code = 60;
    TLineAg(TPunkt& p, TLine& l, double legAngle);
    explicit TLineAg(Stream& stream);

    double LegAngle = 0; // tenths of a degree

    TPunkt& P() const;
    TLine& L() const;

    void Recompute() override;
    bool IsSameConstruction(const Tsimple* other) const override;

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    // Steep legs: the segment is made to reach from the vertex V to P.
    geo::Line CoverVertex(geo::Line segment, QPointF p, QPointF v, QPointF r) const;
};

} // namespace papyrin
