#pragma once
// The circles of a construction: the circle with centre M through P, and the angle arc
// between two lines, centred on their intersection, whose radius the user sets.
#include "constructions/dependent.h"
#include "shapes/circle.h"

namespace papyrin {

class TLine;
class TPunkt;

class TCircleAB : public Dependent<TCircle> {
  public:
    static constexpr uint8_t Code = 37;
    TCircleAB(TPunkt& m, TPunkt& p);
    explicit TCircleAB(Stream& stream);

    TPunkt& M() const;
    TPunkt& P() const;

    void Recompute() override;

  protected:
    void WriteRecord(Stream& stream) const override;
};

class TCircleGH : public Dependent<TCircle> {
  public:
    static constexpr uint8_t Code = 61;
    // The arc of the given radius from line g to line h.
    TCircleGH(TLine& g, TLine& h, double radius);
    explicit TCircleGH(Stream& stream);

    TLine& G() const;
    TLine& H() const;

    void Recompute() override;

  protected:
    void WriteRecord(Stream& stream) const override;
};

} // namespace papyrin
