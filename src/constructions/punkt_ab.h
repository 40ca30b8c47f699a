#pragma once
// The points of a construction: the intersection of two lines or circles, and the point
// bound to a line or circle.
#include "constructions/dependent.h"
#include "shapes/punkt.h"

#include <optional>

namespace papyrin {

class TPunktAB : public Dependent<TPunkt> {
  public:
    static constexpr uint8_t Code = 38;
    // The intersection of two lines or circles; of two solutions the one nearer to the
    // reference place (the click) is taken, and its side is kept from then on.
    TPunktAB(Tsimple& o1, Tsimple& o2, QPointF reference);
    explicit TPunktAB(Stream& stream);

    // Which of two solutions: 0 not chosen yet, else +1 or -1.
    int32_t Side = 0;

    Tsimple& O1() const { return *Ref(0); }
    Tsimple& O2() const { return *Ref(1); }

    void Recompute() override;
    // The same objects in either order, within 2 pixels.
    bool IsSameConstruction(const Tsimple* other) const override;

  protected:
    void WriteRecord(Stream& stream) const override;
    bool SymmetricRefs() const override { return true; }

  private:
    std::optional<QPointF> Intersection(QPointF reference);
    QPointF Choose(const geo::TwoPoints& two, QPointF centre, QPointF d, QPointF reference);
};

class TPunktA : public Dependent<TPunkt> {
  public:
    static constexpr uint8_t Code = 39;
    // A point on o, as near to (x, y) as o allows.
    TPunktA(Tsimple& o, QPointF place);
    explicit TPunktA(Stream& stream);

    Tsimple& O() const { return *Ref(0); }

    // Moves by the offset (unless O itself is being dragged), then back onto O.
    void MoveBy(double dx, double dy) override;
    void Recompute() override;

  protected:
    void WriteRecord(Stream& stream) const override;
};

} // namespace papyrin
