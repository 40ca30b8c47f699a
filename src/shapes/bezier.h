#pragma once
// The smooth curve through the vertices of a polyline: a Catmull-Rom spline sampled at 50
// points a segment. The samples are cached and rebuilt only where vertices changed.
#include "shapes/poly.h"

#include <QPoint>

#include <mutex>

namespace papyrin {

class TBezier : public TPoly {
  public:
    static constexpr int PointsPerSegment = 50;

    TBezier();
    TBezier(Stream& stream, RecordFormat format);

    PixelRect BeginTrack(uint8_t zone, uint8_t flags) override;
    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    bool AddPoint(int& index, double x, double y) override;
    void MovePoint(int index, double x, double y) override;
    void UpdatePixelsAt(double scaleX, double scaleY) override;
    void RotationChanged() override;
    void MoveBy(double dx, double dy) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Transform(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

    // The sampled curve at the view's scales, relative to the object's pixel corner (rebuilt
    // when needed).
    const std::vector<QPoint>& CurvePoints();
    int SegmentCount() const;
    // Marks the whole cache stale.
    void InvalidateCache();

  private:
    void DrawCurve(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy);
    void MarkDirty(int first, int last);
    // Brings the samples up to date at the given scales; called with cacheGuard_ held.
    void RebuildCache(double scaleX, double scaleY);
    QPoint VertexPixel(int i, double scaleX, double scaleY) const;
    void ComputeSegment(int k);

    std::vector<QPoint> vertexPixels_;
    std::vector<QPoint> curve_;
    bool CacheValid = true;
    int dirtyFirst_ = 0;
    int dirtyLast_ = 0;                        // 0: up to the final vertex
    double cacheScaleX_ = 0, cacheScaleY_ = 0; // the scales the samples were made at
    std::mutex cacheGuard_;                    // drawers in several threads share the samples
};

void registerBezierReaders();

} // namespace papyrin
