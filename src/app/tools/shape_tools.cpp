/*
 * Builds one new shape during a press, drag and release. press makes the object through newShape
 * at the pressed point with a zero size, each move resizes it through the virtual size between two
 * outline calls, and release ends tracking and passes ownership to addDrawn, which drops a shape
 * that is too small. shape_ is owned from press until release moves it away, so release must
 * follow a press.
 */
#include "app/tools/shape_tools.h"

#include "platform/key_flags.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"

#include <cmath>

namespace papyrin {

ShapeTool::~ShapeTool() = default;

bool ShapeTool::press(const Pointer& at) {
    shape_ = newShape();
    from_ = at.cm;
    shape_->SetX(at.cm.x());
    shape_->SetY(at.cm.y());
    shape_->SetWidth(0);
    shape_->SetHeight(0);
    shape_->BeginTrack(0, at.keys);
    context_.outline(*shape_);
    return true;
}

void ShapeTool::move(const Pointer& to) {
    context_.outline(*shape_);
    size(*shape_, from_, to.cm, to.keys & CtrlKey);
    context_.outline(*shape_);
}

void ShapeTool::release(const Pointer& at) {
    context_.outline(*shape_);
    shape_->EndTrack(at.keys);
    context_.addDrawn(std::move(shape_));
}

void ShapeTool::size(Tsimple& shape, QPointF from, QPointF to, bool even) const {
    double w = to.x() - from.x(), h = to.y() - from.y();
    // Ctrl gives both sides their mean: w 4 and h 2 give 3 by 3, while w 4 and h -2 give 1 by 1.
    if (even) w = h = (w + h) / 2;
    shape.SetWidth(w);
    shape.SetHeight(h);
}

std::unique_ptr<Tsimple> RectangleShapeTool::newShape() const {
    return std::make_unique<TRechteck>();
}

std::unique_ptr<Tsimple> LineShapeTool::newShape() const {
    return std::make_unique<TLine>();
}

void LineShapeTool::size(Tsimple& shape, QPointF from, QPointF to, bool even) const {
    double w = to.x() - from.x(), h = to.y() - from.y();
    if (even) (std::fabs(w) > std::fabs(h) ? h : w) = 0;
    shape.SetWidth(w);
    shape.SetHeight(h);
}

std::unique_ptr<Tsimple> EllipseShapeTool::newShape() const {
    return std::make_unique<Toval>();
}

void EllipseShapeTool::size(Tsimple& shape, QPointF from, QPointF to, bool even) const {
    // The distances from the press become radii, so the box is centred on the pressed point: press
    // (3,3), pointer (5,2) gives a box at (1,2) sized 4 by 2.
    double rx = std::fabs(to.x() - from.x()), ry = std::fabs(to.y() - from.y());
    if (even) rx = ry = (rx + ry) / 2;
    shape.SetX(from.x() - rx);
    shape.SetY(from.y() - ry);
    shape.SetWidth(2 * rx);
    shape.SetHeight(2 * ry);
}

} // namespace papyrin
