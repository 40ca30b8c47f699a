/*
 * Converts between centimetres and pixels through the program state's ScaleX and ScaleY, and
 * rotates points in tenths of a degree. It also tests whether a pixel lies near a segment, with
 * state().HandleWidth as the tolerance. When a rotation's arithmetic fails, an error is shown and
 * the point is left unchanged.
 */
#include "document/geometry.h"

#include "document/program_state.h"
#include "platform/messages.h"
#include "platform/numbers.h"

#include <cmath>
#include <numbers>

namespace papyrin {
namespace {

const QString rotationError = QStringLiteral("Fehler beim Berechnen einer Rotation");

// The turn of (x, y) about (cx, cy); false when the arithmetic fails.
bool rotated(double x, double y, int32_t angle, double cx, double cy, double& rx, double& ry) {
    // Angles are in tenths of a degree: 900 gives pi/2.
    const double theta = angle * std::numbers::pi / 1800.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double dx = x - cx;
    const double dy = y - cy;
    // With angle 900, c is 0 and s is 1, so (1, 0) turned about (0, 0) becomes (0, -1).
    rx = cx + dx * c + dy * s;
    ry = cy + dy * c - dx * s;
    return std::isfinite(rx) && std::isfinite(ry);
}

} // namespace

void CmToPixel(double x, double y, int32_t& px, int32_t& py) {
    px = nearest(state().ScaleX * x);
    py = nearest(state().ScaleY * y);
}

void PixelToCm(int32_t px, int32_t py, double& x, double& y) {
    x = px / state().ScaleX;
    y = py / state().ScaleY;
}

void RotatePoint(double& x, double& y, int32_t angle, double cx, double cy) {
    double rx, ry;
    if (!rotated(x, y, angle, cx, cy, rx, ry)) {
        showError(rotationError);
        return;
    }
    x = rx;
    y = ry;
}

int32_t BackAngle(int32_t angle) {
    // The 64-bit arithmetic keeps extreme angles from overflowing. 900 gives 2700, -900 gives
    // 4500, and 0 gives 3600, which turns the same as 0.
    return int32_t(3600 - int64_t(angle) % 3600);
}

void RotatePixelPoint(int32_t& px, int32_t& py, int32_t angle, int32_t left, int32_t top,
                      int32_t width, int32_t height) {
    // The centre of the box may fall on a half pixel, such as 10.5 for left 0 and width 21.
    const double cx = left + width / 2.0;
    const double cy = top + height / 2.0;
    double rx, ry;
    int32_t ix, iy;
    if (!rotated(px, py, angle, cx, cy, rx, ry) || !tryNearest(rx, ix) || !tryNearest(ry, iy)) {
        showError(rotationError);
        return;
    }
    px = ix;
    py = iy;
}

bool InRange(int32_t v, int32_t a, int32_t b) {
    // Each end is widened by half a handle: a=10, b=20 and HandleWidth 6 accept 7..23.
    const int64_t h = state().HandleWidth / 2;
    return int64_t(std::min(a, b)) - h <= v && v <= int64_t(std::max(a, b)) + h;
}

bool NearSegment(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    // The cross product equals the point's distance from the line times the segment length, so
    // cross < limit means the distance is below HandleWidth. A zero-length segment gives limit 0
    // and is never hit.
    const double cross = std::fabs((double(px) - x1) * dy - (double(py) - y1) * dx);
    const double limit = std::sqrt(dx * dx + dy * dy) * state().HandleWidth;
    if (!std::isfinite(cross) || !std::isfinite(limit) || cross >= limit) return false;
    // The bounding-box test keeps points beyond the segment's ends on the infinite line from
    // counting.
    return InRange(px, x1, x2) && InRange(py, y1, y2);
}

PixelRect MakeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The corners may come in any order; the result always has left <= right and top <= bottom.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

PixelRect NormaliseRect(const PixelRect& r) {
    return MakeRect(r.left, r.top, r.right, r.bottom);
}

} // namespace papyrin
