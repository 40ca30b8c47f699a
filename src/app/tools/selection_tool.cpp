/*
 * Routes the arrow tool's pointer events. A press on a mark or the interior of a selected object
 * starts a SelectionDrag after an undo snapshot; any other press starts a rubber band held in
 * band_, an object that is only outlined and never added to the page. move and release then follow
 * whichever gesture press chose, as dragging_ records. Each change is wrapped in two outline
 * calls, the first removing the old outline and the second drawing the new one. Hovering sets the
 * page's active child and the pointer shape from the same hit test.
 */
#include "app/tools/selection_tool.h"

#include "app/tools/selection.h"
#include "app/tools/tool_modes.h"
#include "document/komplex.h"

#include <QCursor>

namespace papyrin {

SelectionTool::SelectionTool(ToolContext& context, const ToolInfo& info)
    : Tool(context, info), drag_(context), band_(std::make_unique<Tsimple>()) {
    band_->Tracking = true;
}

SelectionTool::~SelectionTool() = default;

bool SelectionTool::press(const Pointer& at) {
    const ActiveObject hit = activeObjectAt(context_.page(), at.pixel.x(), at.pixel.y());
    dragging_ = hit.object != nullptr;
    if (dragging_) {
        // The snapshot comes before begin, so undo restores the positions from before the first
        // step.
        context_.host.pushUndo("Position");
        drag_.begin(*hit.object, hit.zone, at.keys, at.cm);
        context_.outline(drag_.object());
        return true;
    }
    band_->SetPixelX(at.pixel.x());
    band_->SetPixelY(at.pixel.y());
    band_->SetPixelWidth(0);
    band_->SetPixelHeight(0);
    context_.outline(*band_);
    // Both paths return true, so this tool always receives move and release.
    return true;
}

void SelectionTool::move(const Pointer& to) {
    if (dragging_) {
        context_.outline(drag_.object());
        drag_.step(to.cm, to.keys);
        context_.outline(drag_.object());
        context_.markChanged();
        return;
    }
    context_.outline(*band_);
    // Width and height go negative when the band is dragged left or up; selectByRectangle accepts
    // any orientation.
    band_->SetPixelWidth(to.pixel.x() - band_->PixelX());
    band_->SetPixelHeight(to.pixel.y() - band_->PixelY());
    context_.outline(*band_);
}

void SelectionTool::release(const Pointer& at) {
    if (dragging_) {
        context_.outline(drag_.object());
        drag_.end(at.keys);
        return;
    }
    context_.outline(*band_);
    // Corners from the band's start and end: start x 100 with width -30 gives edges at 100 and 70.
    const PixelRect r{band_->PixelX(), band_->PixelY(), band_->PixelX() + band_->PixelWidth(),
                      band_->PixelY() + band_->PixelHeight()};
    TKomplex& page = context_.page();
    selectByRectangle(page, r, at.keys);
    context_.host.describe(page.SelectedCount().last);
}

void SelectionTool::hover(QPoint pixel) {
    TKomplex& page = context_.page();
    const ActiveObject hit = activeObjectAt(page, pixel.x(), pixel.y());
    page.ActiveChild = hit.object;
    context_.host.describe(hit.described);
    // A null described object gives false before the cast is tried.
    const bool group = hit.described && dynamic_cast<TKomplex*>(hit.described);
    // Over a selected object the pointer shows its zone; elsewhere zone 0 gives the group pointer
    // when the described object is a group, else the arrow.
    context_.host.setPageCursor(hit.object ? zoneCursor(hit.zone, false) : zoneCursor(0, group));
}

void SelectionTool::doubleClick(QPoint pixel) {
    // The first click has selected the object; the second opens its properties.
    context_.host.editPropertiesAt(pixel);
}

QCursor SelectionTool::cursor() const {
    return Qt::ArrowCursor;
}

} // namespace papyrin
