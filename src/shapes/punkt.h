#pragma once
// A point: a small cross or circle of fixed size centred on a position.
#include "document/simple_line.h"

namespace papyrin {

enum PointShapeValue : uint8_t { CrossPoint = 0, CirclePoint = 1, FilledPoint = 2 };

class TPunkt : public TSimpleLine {
  public:
    // A point centred on (x, y) with the current point and line attributes.
    explicit TPunkt(double x = 0, double y = 0);
    TPunkt(Stream& stream, RecordFormat format);

    uint8_t PointShape = CrossPoint;

    double CentreX() const { return X() + Width() / 2; }
    double CentreY() const { return Y() + Height() / 2; }
    void SetCentreX(double v) { SetX(v - Width() / 2); }
    void SetCentreY(double v) { SetY(v - Height() / 2); }
    // Distance between the two centres in cm (0 when it cannot be computed).
    double DistanceTo(const TPunkt& other) const;

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void InvertHandles() override;
    std::unique_ptr<Tsimple> Clone() override;
    uint8_t HitZone(int32_t x, int32_t y) override;
    void MoveBy(double dx, double dy) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    void TakePointDefaults();
    // The pen for paper or screen; false when the point is not drawn at all.
    bool SetPointPen(QPainter& canvas, const RenderContext& rc) const;
};

void registerPunktReaders();

} // namespace papyrin
