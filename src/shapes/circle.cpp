/*
 * Makes an ellipse behave as a circle in the editor, with marks at the centre, at both arc ends
 * and at a middle point that sets the radius. HitZone reports the grabbed mark through zone bits 4
 * (middle), 8 (start), 16 (end) and 32 (centre); TrackResize then changes the radius or one angle
 * and sets the kind to arc or full ellipse. Angles are tenths of a degree throughout.
 */
#include "shapes/circle.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "document/view_feedback.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/view_canvas.h"

#include <QPainter>

#include <cmath>

namespace papyrin {
namespace {

// Circle angles convert with 3.14, not pi, so that stored angles keep their meaning.
constexpr double CirclePi = 3.14;

// True when (x, y) lies within one handle width and one handle height of a.
bool within(const QPoint& a, int32_t x, int32_t y) {
    return std::abs(a.x() - x) <= state().HandleWidth &&
           std::abs(a.y() - y) <= state().HandleHeight;
}

} // namespace

TCircle::TCircle() {
    TypeTag = 35;
    // Of the ellipse defaults a new circle takes only the centre mark: an arc chosen for
    // the last ellipse must not turn the next circle into an arc.
    StartAngle = 0;
    EndAngle = 3600;
    OvalKind = FullEllipse;
    ShowFoci = false;
}

TCircle::TCircle(Stream& stream, RecordFormat format) : Toval(stream, format) {
    TypeTag = 35;
}

PixelRect TCircle::BeginTrack(uint8_t zone, uint8_t flags) {
    return Toval::BeginTrack(zone, flags | SquareShape);
}

QPoint TCircle::RadiusPoint(int32_t angle) const {
    // Tenths of a degree to radians; y is subtracted since pixel y grows downward, so 900 lies
    // above the centre.
    const double a = angle * CirclePi / 1800.0;
    const int32_t cx = PixelCentreX(), cy = PixelCentreY(), r = PixelRadiusX();
    int32_t x = cx, y = cy;
    tryNearest(cx + r * std::cos(a), x);
    tryNearest(cy - r * std::sin(a), y);
    return {x, y};
}

int32_t TCircle::MiddleAngle() const {
    // Wide arithmetic: stored angles may be anything a file held.
    int64_t m = (int64_t(StartAngle) + EndAngle) / 2;
    // Example: 0 and 3600 give 1800; equal angles such as 900 and 900 give 2700, the opposite
    // side; 3000 and 600 give 1800, below the start, hence 3600, inside the arc that wraps past
    // zero.
    if (std::abs(m - StartAngle) < 50 || m < StartAngle) m += 1800;
    return int32_t(m);
}

void TCircle::InvertHandles() {
    const ProgramState& st = state();
    if (!marksShown() || !st.View || !st.View->painter()) return;
    QPainter& p = *st.View->painter();
    std::vector<QPoint> marks{QPoint(PixelCentreX(), PixelCentreY()), RadiusPoint(StartAngle)};
    // The end mark is left out when it falls on the start mark.
    if (StartAngle % 3600 != EndAngle % 3600) marks.push_back(RadiusPoint(EndAngle));
    marks.push_back(RadiusPoint(MiddleAngle()));
    PixelRect touched = PixelBox();
    for (const QPoint& c : marks) {
        const QRect mark(c.x() - st.HandleWidth / 2, c.y() - st.HandleHeight / 2, st.HandleWidth,
                         st.HandleHeight);
        invertRect(p, mark);
        // QRect's right() and bottom() are inclusive, hence the +1.
        touched = touched.united({mark.left(), mark.top(), mark.right() + 1, mark.bottom() + 1});
    }
    // Shows the object box, every mark and one spare pixel around them.
    st.View->flush(touched.inflated(1, 1));
}

uint8_t TCircle::HitZone(int32_t x, int32_t y) {
    const ProgramState& st = state();
    // The pointer is turned back by the rotation in model units and converted to pixels again; if
    // tryNearest fails for either coordinate nothing is hit.
    double cx = x / st.ScaleX, cy = y / st.ScaleY;
    UnrotatePoint(cx, cy);
    int32_t px, py;
    if (!tryNearest(cx * st.ScaleX, px) || !tryNearest(cy * st.ScaleY, py)) return 0;
    const double ddx = double(px) - PixelCentreX(), ddy = double(py) - PixelCentreY();
    const double reach = double(PixelRadiusX()) + st.HandleWidth;
    // Beyond the radius plus one handle width is a miss.
    if (ddx * ddx + ddy * ddy >= reach * reach) return 0;
    // In this order, overlapping marks go to middle first, then start, end and centre.
    if (within(RadiusPoint(MiddleAngle()), px, py)) return ZoneHit | 4;
    if (within(RadiusPoint(StartAngle), px, py)) return ZoneHit | 8;
    if (within(RadiusPoint(EndAngle), px, py)) return ZoneHit | 16;
    if (within(QPoint(PixelCentreX(), PixelCentreY()), px, py)) return ZoneHit | 32;
    // Inside the reach but on no mark.
    return ZoneHit;
}

void TCircle::TrackResize(uint8_t& zone, uint8_t, double x, double y) {
    UnrotatePoint(x, y);
    const double cx = CentreX(), cy = CentreY();
    // Middle mark: the radius becomes the pointer's distance from the centre.
    if (zone & 4) {
        SetRadius(std::hypot(x - cx, y - cy));
    } else if (zone & (8 | 16)) {
        int32_t a;
        // Example: a point 10 left of the centre at its height gives atan(0) = 0, then -1800,
        // normalised to 1800.
        if (tryNearest(std::atan(-(y - cy) / (x - cx)) / CirclePi * 1800, a)) {
            if (x < cx) a -= 1800;
            a = ((a % 3600) + 3600) % 3600;
            (zone & 8 ? StartAngle : EndAngle) = a;
        }
    }
    // Start and end within 50 tenths of each other, modulo 3600, make a full ellipse; 0 and 30 do,
    // 0 and 900 give an arc.
    OvalKind = std::abs(StartAngle % 3600 - EndAngle % 3600) > 50 ? Arc : FullEllipse;
}

void TCircle::SetRadius(double r) {
    SetRadiusX(r);
    SetRadiusY(r);
}

void registerCircleReaders() {
    // Only format 30 records tagged 35 are read as circles.
    registerObjectReader(30, 35, readRecord<TCircle, RecordFormat::V30>);
}

} // namespace papyrin
