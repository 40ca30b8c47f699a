#pragma once
// The circle: an ellipse that stays round, edited through its radius and its two arc
// angles, each with a mark of its own. Base of the construction circles.
#include "shapes/oval.h"

namespace papyrin {

class TCircle : public Toval {
  public:
    TCircle();
    TCircle(Stream& stream, RecordFormat format);

    PixelRect BeginTrack(uint8_t zone, uint8_t flags) override;
    void InvertHandles() override;
    uint8_t HitZone(int32_t x, int32_t y) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;

    void SetRadius(double r);
    double Radius() const { return RadiusX(); }
    int32_t PixelRadius() const { return PixelRadiusX(); }

    // The pixel point on the circle at an angle in tenths of a degree.
    QPoint RadiusPoint(int32_t angle) const;
    // The angle of the middle mark between start and end.
    int32_t MiddleAngle() const;
};

void registerCircleReaders();

} // namespace papyrin
