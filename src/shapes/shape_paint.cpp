/*
 * Sets up the pen and brush shared by outlined shapes. setShapePen must come before setShapeFill,
 * because setShapePen clears the brush.
 */
#include "shapes/shape_paint.h"

#include "document/render_context.h"
#include "document/simple_line.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QPainter>

namespace papyrin {

int penPixels(double widthMm, const RenderContext& rc) {
    int32_t px;
    // ScaleX is pixels per cm, so millimetres are divided by 10: 0.5 mm at 40 px/cm gives 2
    // pixels.
    if (!tryNearest(widthMm * rc.ScaleX / 10.0, px)) return 1;
    return px;
}

void setShapePen(QPainter& p, const TSimpleLine& shape, DashWidth rule, const RenderContext& rc) {
    int width = penPixels(shape.PenWidth, rc);
    // Any non-solid style is forced to one pixel under OnePixel, or under ByPreference when the
    // context's ThinDashes is set.
    if (shape.PenStyle != 0 && (rule == DashWidth::OnePixel || rc.ThinDashes)) width = 1;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen = makePen(shape.PenColor, shape.PenStyle, width);
    p.setPen(pen);
    // Lines of odd width centred on pixel middles stay crisp under antialiasing.
    if (pen.width() % 2 == 1) p.translate(0.5, 0.5);
    p.setBrush(Qt::NoBrush);
}

void setShapeFill(QPainter& p, int32_t color, uint8_t style, int32_t bkMode) {
    p.setBrush(makeBrush(color, style));
    setBackgroundMode(p, bkMode);
}

void setTrackingPen(QPainter& p) {
    beginNotXor(p, 0xC0C0C0);
}

} // namespace papyrin
