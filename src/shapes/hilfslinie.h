#pragma once
// A guide line: horizontal or vertical across the whole page, placed by its distance from
// the paper edge; shown on screen only, never printed or exported.
#include "shapes/line.h"

namespace papyrin {

class THilfslinie : public TLine {
  public:
    THilfslinie();
    explicit THilfslinie(Stream& stream);

    bool Horizontal = false;

    // Distance from the top edge (horizontal) or the left edge (vertical), cm.
    double Distance() const { return Horizontal ? Y() : X(); }
    // Lays the line across the page at the given distance from the edge.
    void Place(bool horizontal, double distance);

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void InvertHandles() override;
    int EditProperties() override;
    uint8_t HitZone(int32_t x, int32_t y) override;
    void MoveBy(double dx, double dy) override;
    void TakeLineDefaults() override {}
    void StoreLineDefaults() override {}
    void Selected() override {}
    void ApplyDefault(uint8_t) override {}
    void Assign(const Tsimple& source) override;

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    // Stretches the box across the page.
    void Span();
};

void registerHilfslinieReaders();

} // namespace papyrin
