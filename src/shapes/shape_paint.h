#pragma once
// Pen and brush set-up shared by the outlined shapes.
#include <cstdint>

class QPainter;

namespace papyrin {

class TSimpleLine;
struct RenderContext;

// nearest(width mm × the context's ScaleX / 10); 1 when that fails.
int penPixels(double widthMm, const RenderContext& rc);

// How a non-solid pen's width is chosen.
enum class DashWidth {
    OnePixel,     // any dashed pen is one pixel wide
    ByPreference, // one pixel when the context says so
};

// Copy mode with the object's pen (and a clear brush); antialiased.
void setShapePen(QPainter& p, const TSimpleLine& shape, DashWidth rule, const RenderContext& rc);
// The fill of a rectangle-like shape with its background mode (white behind hatches).
void setShapeFill(QPainter& p, int32_t color, uint8_t style, int32_t bkMode);
// The outline drawn while dragging: silver, one pixel, not-xor, no fill.
void setTrackingPen(QPainter& p);

} // namespace papyrin
