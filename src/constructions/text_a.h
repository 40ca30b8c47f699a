#pragma once
// The texts of a construction: the label that follows its object, and the measurement
// that shows a length or an angle and follows what it measures. While selected they move
// like any text.
#include "constructions/dependent.h"
#include "text/text.h"

namespace papyrin {

// What both texts share: no restriction of their zones, and no say in which helper
// objects are still used.
class TGeoText : public Dependent<ttext> {
  public:
    using Dependent<ttext>::Dependent;
    uint8_t HitZone(int32_t x, int32_t y) override { return Undefined ? 0 : ttext::HitZone(x, y); }
    bool DependsOn(const Tsimple*) const override { return false; }
    bool IsSameConstruction(const Tsimple*) const override { return false; }

  protected:
    // Puts the text beside a place: vertically centred, its right edge there when
    // rightEdge, else its left edge.
    void PlaceBeside(QPointF place, bool rightEdge);
    void PlaceCentred(QPointF place);
};

class ttextA : public TGeoText {
  public:
    static constexpr uint8_t Code = 59;
    // A label with the given text at o (null: a free text).
    ttextA(Tsimple* o, const QByteArray& text);
    explicit ttextA(Stream& stream);

    Tsimple* O() const { return Ref(0); }

    void MoveBy(double dx, double dy) override;
    // The move of a label inside a selection dragged as a whole: it keeps its offset
    // unless its object is a line through two points, a free leg or an intersection.
    void MoveWithSelection(double dx, double dy);
    void Recompute() override;

  protected:
    void WriteRecord(Stream& stream) const override;
};

class tmess : public TGeoText {
  public:
    static constexpr uint8_t Code = 62;
    // The length of a line, the extent of an arc, or the distance of o1 to the point o2.
    explicit tmess(Tsimple& o1, Tsimple* o2 = nullptr);
    explicit tmess(Stream& stream);

    Tsimple& O1() const { return *Ref(0); }
    Tsimple* O2() const { return Ref(1); }

    void MoveBy(double dx, double dy) override;
    void Recompute() override;

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    void ShowText(const QByteArray& text);
    void MeasureArc();
    void MeasureLength();
};

// The shown texts: "5", "5,25", "5,2" cm; "45", "22,5" degrees.
QByteArray LengthText(double cm);
QByteArray AngleText(int32_t tenths);

} // namespace papyrin
