#pragma once
// How the stored drawing attributes map onto Qt's painter: colours 0x00BBGGRR, the six pen
// styles, the eight brush styles, the background mode, and the not-xor outline.
#include <QBrush>
#include <QColor>
#include <QPen>

#include <cstdint>

class QPainter;

namespace papyrin {

QColor colorFromRgb(int32_t bgr);
int32_t rgbFromColor(const QColor& color);

// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
Qt::PenStyle penStyle(uint8_t style);
// 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 forward diagonal, 5 backward diagonal,
// 6 cross, 7 diagonal cross.
Qt::BrushStyle brushStyle(uint8_t style);

// A pen of the given width in pixels; widths below one draw one pixel wide.
QPen makePen(int32_t color, uint8_t style, int widthPixels);
QBrush makeBrush(int32_t color, uint8_t style);

// 1 transparent, 2 opaque: whether the gaps of hatches and dashes show the background.
void setBackgroundMode(QPainter& painter, int32_t mode);

// Switches the painter to drawing outlines that a second identical drawing removes: black
// inverts what is below, white leaves it unchanged. Only raster images support it.
void beginNotXor(QPainter& painter, int32_t color = 0);
// Inverts the pixels of a rectangle (used for the selection marks).
void invertRect(QPainter& painter, const QRect& rect);

} // namespace papyrin
