/*
 * Turns stored colour numbers and style codes into Qt pens and brushes, and sets painter modes for
 * opaque backgrounds, self-erasing not-xor outlines and inverted selection marks.
 */
#include "platform/canvas.h"

#include <QPainter>

namespace papyrin {

QColor colorFromRgb(int32_t bgr) {
    const auto v = static_cast<uint32_t>(bgr);
    // Red sits in the low byte: 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int32_t rgbFromColor(const QColor& c) {
    return static_cast<int32_t>(uint32_t(c.red()) | uint32_t(c.green()) << 8 |
                                uint32_t(c.blue()) << 16);
}

Qt::PenStyle penStyle(uint8_t style) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    // Codes beyond the table fall back to solid.
    return style < 6 ? styles[style] : Qt::SolidLine;
}

Qt::BrushStyle brushStyle(uint8_t style) {
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    return style < 8 ? styles[style] : Qt::SolidPattern;
}

QPen makePen(int32_t color, uint8_t style, int widthPixels) {
    QPen pen(colorFromRgb(color));
    pen.setStyle(penStyle(style));
    // Widths of 0 or below become 1 and, like width 1, are drawn as cosmetic pens.
    pen.setWidth(std::max(widthPixels, 1));
    // One-pixel pens take Qt's much faster cosmetic stroker.
    pen.setCosmetic(widthPixels <= 1);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // Every non-solid style, the none style included, gets flat caps.
    if (style != 0) // dashes keep crisp ends, as one-pixel dashed lines do
        pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush makeBrush(int32_t color, uint8_t style) {
    return QBrush(colorFromRgb(color), brushStyle(style));
}

void setBackgroundMode(QPainter& painter, int32_t mode) {
    // Every mode other than 2 is transparent; the background is white in both cases.
    painter.setBackgroundMode(mode == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QBrush(Qt::white));
}

void beginNotXor(QPainter& painter, int32_t color) {
    // With antialiasing off, each touched pixel gets the full raster operation, so two identical
    // drawings cancel exactly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The result is NOT (source XOR destination): a black source inverts the destination, a white
    // one keeps it, and a second identical drawing restores it.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(colorFromRgb(color));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void invertRect(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // NotDestination ignores the source, so the black fill only triggers the operation; save and
    // restore give the caller its composition mode back.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(rect, Qt::black);
    painter.restore();
}

} // namespace papyrin
