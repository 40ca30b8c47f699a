#pragma once
// The rectangle, optionally with rounded corners, filled with one of eight brush styles;
// also the base of polylines and of the page's margin frame.
#include "document/simple_line.h"

#include <QPolygon>

namespace papyrin {

class TRechteck : public TSimpleLine, public FillAttributes {
  public:
    // A new rectangle takes the current line and fill attributes.
    TRechteck();
    TRechteck(Stream& stream, RecordFormat format);

    double CornerFactor = 0.1;
    bool Rounded = false;

    PixelRect BeginTrack(uint8_t zone, uint8_t flags) override;
    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void TakeFillDefaults() override;
    void StoreFillDefaults() override;
    void CollectColours(QStringList& list, bool select) override;
    bool HitTest(int32_t x, int32_t y) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Transform(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

  protected:
    void WriteRecord(Stream& stream) const override;
    void ReadFillPart(Stream& stream, RecordFormat format);
    // The square-shape modifier: make the box square before the drag starts.
    virtual void MakeSquare();
    // Fill style 1 leaves the inside transparent.
    bool IsTransparent() const { return FillStyle == 1; }
    // The four box corners turned by Angle about the centre, as page pixels at (dx, dy).
    void SetFillPainter(QPainter& canvas, const RenderContext& rc) const;
};

// The printable area of the page: a dotted blue frame at the margins, with the grid dots.
class trandrect : public TRechteck {
  public:
    trandrect();
    // Takes the box from the current margins and paper size.
    void FitToMargins();
    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;

  private:
    void DrawGrid(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                  const PixelRect* clip) const;
};

void registerRechteckReaders();

} // namespace papyrin
