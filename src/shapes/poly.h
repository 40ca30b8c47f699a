#pragma once
// The polyline (closed: polygon) through a list of vertices, which are kept relative to the
// object's corner so that the smallest vertex x and y are 0 and the box is their bounds.
#include "shapes/rechteck.h"

#include <vector>

namespace papyrin {

struct TRealPoint {
    double x = 0;
    double y = 0;
    bool operator==(const TRealPoint&) const = default;
};

class TPoly : public TRechteck {
  public:
    TPoly();
    TPoly(Stream& stream, RecordFormat format);

    std::vector<TRealPoint> Vertices;
    bool Closed = false;
    bool ShowVertices = false; // while the figure is being edited; not stored

    PixelRect BeginTrack(uint8_t zone, uint8_t flags) override;
    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Transform(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

    // Adds a vertex at the page point (cm) unless the point hits the first vertex (which
    // closes the figure) or the last one; index is the new or the hit vertex.
    virtual bool AddPoint(int& index, double x, double y);
    // Moves a vertex to the page point (cm).
    virtual void MovePoint(int index, double x, double y);
    // The page point (cm) lies within half a mark of the first vertex (closing the figure,
    // when there are at least two) or of the last one.
    bool EndVertexHit(double x, double y);
    // The last vertex strictly within one mark of the pointer (page pixels), or -1.
    int VertexAt(int32_t px, int32_t py) const;
    // Shifts the vertices so that the smallest are 0 and makes the box their bounds.
    void FitVertices();
    // The same, starting from the first vertex rather than from the current box.
    void FitVerticesFromFirst();

    // The vertices as page pixels at (dx, dy), clamped to the 16-bit range.
    QPolygon PixelVertices(const RenderContext& rc, int32_t dx, int32_t dy) const;

  protected:
    void WriteRecord(Stream& stream) const override;
    // A page point (cm) in the figure's own coordinates, the rotation taken back.
    TRealPoint ToLocal(double x, double y) const;
    void SetFigurePainter(QPainter& canvas, const RenderContext& rc) const;
    void DrawVertexMarks(QPainter& canvas, const RenderContext& rc, const QPolygon& points) const;
    bool HitByFill(int32_t x, int32_t y);

  private:
    bool EndVertexHitLocal(const TRealPoint& p);
    void Fit(double minx, double miny, double maxx, double maxy);
};

void registerPolyReaders();

} // namespace papyrin
