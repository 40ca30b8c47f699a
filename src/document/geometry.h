#pragma once
// Conversions between centimetres and pixels, rotation about a centre, and the proximity
// tests that use the selection-mark size as tolerance.
#include "platform/pixel_rect.h"

#include <cstdint>

namespace papyrin {

void CmToPixel(double x, double y, int32_t& px, int32_t& py);
void PixelToCm(int32_t px, int32_t py, double& x, double& y);

// Turns (x, y) by angle tenths of a degree about (cx, cy); positive turns anticlockwise as
// seen on the page (y points down). On an arithmetic failure the user is told and the
// point stays where it was.
void RotatePoint(double& x, double& y, int32_t angle, double cx, double cy);
// The angle that turns a point back: 3600 - angle, for every stored angle without
// overflow (the same turn, taken modulo a full circle).
int32_t BackAngle(int32_t angle);
// The same for a pixel point about the centre of a pixel box, rounded to whole pixels.
void RotatePixelPoint(int32_t& px, int32_t& py, int32_t angle, int32_t left, int32_t top,
                      int32_t width, int32_t height);

// v lies between a and b, widened by half a selection mark on each side.
bool InRange(int32_t v, int32_t a, int32_t b);
// (px, py) is within one mark width of the segment (x1, y1)-(x2, y2).
bool NearSegment(int32_t px, int32_t py, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

template <typename T> int Sign(T v) {
    return (v > T(0)) - (v < T(0));
}

PixelRect MakeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
PixelRect NormaliseRect(const PixelRect& r);

} // namespace papyrin
