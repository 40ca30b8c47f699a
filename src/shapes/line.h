#pragma once
// The straight line from (X, Y) to (X + Width, Y + Height) with optional arrow heads.
#include "document/simple_line.h"

#include <QPointF>

namespace papyrin {

enum ArrowStyleValue : uint8_t { OpenArrow = 0, FilledArrow = 1, BarArrow = 2 };

class TLine : public TSimpleLine {
  public:
    // A new line takes the current pen and arrow attributes.
    TLine();
    TLine(Stream& stream, RecordFormat format);

    double ArrowLength = 0.4; // cm along the line
    uint8_t ArrowStyle = OpenArrow;
    bool ArrowAtEnd = false;
    bool ArrowAtStart = false;

    int32_t ArrowAngle() const { return ArrowAngle_; }
    // The full opening angle of a head in degrees.
    void SetArrowAngle(int32_t degrees);

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void InvertHandles() override;
    void TakeLineDefaults() override;
    void StoreLineDefaults() override;
    bool HitTest(int32_t x, int32_t y) override;
    uint8_t HitZone(int32_t x, int32_t y) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Transform(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

    // Start and end point in cm, turned by the rotation about the box centre.
    QPointF StartPoint() const;
    QPointF EndPoint() const;
    // The wing points of a head at tip t for a line coming from b; false when the line is
    // shorter than the head.
    bool ArrowWings(QPointF tip, QPointF back, QPointF& w1, QPointF& w2, QPointF& u) const;

  protected:
    void WriteRecord(Stream& stream) const override;
    // The pointer in pixels turned back by the rotation about the box centre.
    void UnrotatePixel(int32_t& x, int32_t& y) const;
    void DrawSegment(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const;
    // Inverts the marks at both ends and, when asked, the one in the middle.
    void InvertMarks(bool withMiddle);

  private:
    void DrawArrow(QPainter& canvas, QPointF tip, QPointF back, const RenderContext& rc, int32_t dx,
                   int32_t dy) const;
    void ResizeProportionally(bool start);
    int32_t ArrowAngle_ = 40;
    double cos_ = 0, sin_ = 0;
};

// The ruler line of the formula editor: a line that hides at the right margin.
class TLinealLine : public TLine {
  public:
    TLinealLine() = default;
    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
};

void registerLineReaders();

} // namespace papyrin
