/*
 * Drawing helpers that every tool shares. outline paints an object on the host view's painter and
 * flushes its box grown by OutlineMargin; place adds an object to the page and paints it; addDrawn
 * puts a size check, an undo snapshot and the change mark around place. repaintMoved redraws the
 * area an object left and entered.
 */
#include "app/tools/tool.h"

#include "app/tools/tool_modes.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/render_context.h"
#include "document/type_names.h"
#include "document/view_repaint.h"
#include "platform/view_canvas.h"

#include <QCursor>

#include <cmath>

namespace papyrin {
namespace {

constexpr int32_t MinDragX = 7, MinDragY = 7;
// Room around a box for pens, arrow heads and marks when its area is shown or repainted.
constexpr int32_t OutlineMargin = 24;

bool tooSmall(const Tsimple& object) {
    // Only a box within the minimum on both sides is too small: 7 by 7 pixels is dropped, 8 by 3
    // is kept; abs covers boxes drawn up or left.
    return std::abs(object.PixelWidth()) <= MinDragX && std::abs(object.PixelHeight()) <= MinDragY;
}

} // namespace

TKomplex& ToolContext::page() const {
    return currentPage();
}

void ToolContext::paint(Tsimple& object, const PixelRect& area) {
    ViewCanvas* view = host.view();
    // With no view or no painter nothing is drawn.
    if (!view || !view->painter()) return;
    object.Draw(*view->painter(), screenContext(), 0, 0, nullptr);
    // A rotated object can reach beyond its unrotated box, so the whole clip area is flushed.
    view->flush(object.Angle != 0 ? view->clipArea() : area);
}

void ToolContext::outline(Tsimple& object) {
    paint(object, object.PixelBox().inflated(OutlineMargin, OutlineMargin));
}

void ToolContext::place(std::unique_ptr<Tsimple> object) {
    // The reference is taken before the move, since object is empty afterwards.
    Tsimple& added = *object;
    page().Add(std::move(object));
    if (ViewCanvas* view = host.view()) paint(added, view->clipArea());
}

void ToolContext::addDrawn(std::unique_ptr<Tsimple> object) {
    object->Tracking = false;
    // A dropped object gets no undo step and leaves the document unmarked.
    if (tooSmall(*object)) return;
    host.pushUndo(TypeName(object->TypeTag));
    place(std::move(object));
    markChanged();
}

void ToolContext::repaintMoved(const PixelRect& before, const PixelRect& after, bool rotated) {
    const PixelRect area = before.united(after).inflated(OutlineMargin, OutlineMargin);
    // A rotated object repaints the whole view, passed as a null area.
    repaintView(rotated ? nullptr : &area);
    page().HideSelectionMarks();
}

void ToolContext::markChanged() {
    document().setChanged();
}

QCursor Tool::cursor() const {
    return Qt::CrossCursor;
}

QString Tool::statusText() const {
    return QString::fromUtf8(info_.instruction);
}

} // namespace papyrin
