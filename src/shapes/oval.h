#pragma once
// The ellipse, also drawn as an arc, a sector or a segment, with optional marks at the
// centre and the foci. It always resizes symmetrically about its centre.
#include "shapes/rechteck.h"

#include <QPolygon>

#include <cmath>

namespace papyrin {

enum OvalKindValue : uint8_t { FullEllipse = 0, Arc = 1, Sector = 2, Segment = 3 };

class Toval : public TRechteck {
  public:
    Toval();
    Toval(Stream& stream, RecordFormat format);

    int32_t StartAngle = 0; // tenths of a degree, anticlockwise from the x axis
    int32_t EndAngle = 3600;
    uint8_t OvalKind = FullEllipse;
    bool ShowCentre = false;
    bool ShowFoci = false;

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void MoveBy(double dx, double dy) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Transform(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

    void SetCentreX(double cx);
    void SetCentreY(double cy);
    // The absolute value becomes the radius; the centre stays.
    void SetRadiusX(double r);
    void SetRadiusY(double r);
    void SetPixelCentreX(int32_t px);
    void SetPixelCentreY(int32_t py);
    void SetPixelRadiusX(int32_t r);
    void SetPixelRadiusY(int32_t r);

    // From the box itself, so that they hold even after the box was set from outside.
    double CentreX() const { return X() + Width() / 2; }
    double CentreY() const { return Y() + Height() / 2; }
    double RadiusX() const { return std::fabs(Width()) / 2; }
    double RadiusY() const { return std::fabs(Height()) / 2; }
    // The same in pixels at the current scales, always from the current box: a cached copy
    // would go stale whenever a group or the page moves the box from outside.
    int32_t PixelCentreX() const;
    int32_t PixelCentreY() const;
    int32_t PixelRadiusX() const;
    int32_t PixelRadiusY() const;

    // The outline of a rotated ellipse as page pixels at (dx, dy); empty when too small.
    QPolygon RotatedOutline(const RenderContext& rc, int32_t dx, int32_t dy) const;

  protected:
    void WriteRecord(Stream& stream) const override;
    void MakeSquare() override;
    // The pointer turned back by the rotation about the centre.
    void UnrotatePoint(double& x, double& y) const;

  private:
    void DrawPlain(QPainter& canvas, int32_t dx, int32_t dy) const;
    void DrawMarks(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const;
    void DrawCross(QPainter& canvas, const RenderContext& rc, double x, double y, int32_t dx,
                   int32_t dy) const;
    void TakeOvalDefaults();
};

void registerOvalReaders();

} // namespace papyrin
