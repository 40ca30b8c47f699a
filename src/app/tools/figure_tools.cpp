/*
 * Builds a polyline or curve vertex by vertex, and drags single vertices of figures already on the
 * page. While it is being built, the figure lives in figure_, off the page. following_ points at
 * the figure whose vertex vertex_ moves with the pointer, and edited_ is set only while a page
 * figure's vertex is dragged. A finished figure reaches the page through addDrawn, on the release
 * after the ending press or in cancel. Subclasses only choose the figure type through newFigure.
 */
#include "app/tools/figure_tools.h"

#include "document/komplex.h"
#include "document/type_names.h"
#include "shapes/bezier.h"
#include "shapes/poly.h"

namespace papyrin {

FigureTool::~FigureTool() = default;

// While a figure is being built, every press goes to addVertex; only when nothing is being built
// can a press grab an existing vertex or start a new figure.
bool FigureTool::press(const Pointer& at) {
    if (building_) {
        addVertex(at.cm, at.keys);
        return true;
    }
    if (grabVertex(at)) return true;
    // The new figure is anchored at the pressed point with zero width and height, and its first
    // vertex is at the same point.
    figure_ = newFigure();
    figure_->SetX(at.cm.x());
    figure_->SetY(at.cm.y());
    figure_->SetWidth(0);
    figure_->SetHeight(0);
    figure_->AddPoint(vertex_, at.cm.x(), at.cm.y());
    figure_->BeginTrack(0, at.keys);
    building_ = true;
    following_ = figure_.get();
    context_.outline(*figure_);
    return true;
}

bool FigureTool::grabVertex(const Pointer& at) {
    TKomplex& page = context_.page();
    // Children are searched from the back of the list, so where several figures have a vertex
    // under the pixel, the last one in the list wins.
    for (auto it = page.Children.rbegin(); it != page.Children.rend(); ++it) {
        auto* figure = dynamic_cast<TPoly*>(it->get());
        // Only TPoly children are tested, and TBezier curves count as TPoly. VertexAt gives -1
        // when no vertex lies under the pixel.
        const int index = figure ? figure->VertexAt(at.pixel.x(), at.pixel.y()) : -1;
        if (index < 0) continue;
        // Undo gives back the figure as it was before its vertex moved.
        context_.host.pushUndo(TypeName(figure->TypeTag));
        page.HideSelectionMarks();
        edited_ = following_ = figure;
        vertex_ = index;
        // The pixel box from before the drag is kept, so endVertexDrag can repaint both the old
        // area and the new one.
        before_ = figure->PixelBox();
        figure->BeginTrack(0, at.keys);
        context_.outline(*figure);
        return true;
    }
    return false;
}

void FigureTool::addVertex(QPointF cm, uint8_t keys) {
    // The figure is outlined before and after the point is added, so its outline follows the
    // change.
    context_.outline(*figure_);
    if (figure_->AddPoint(vertex_, cm.x(), cm.y())) {
        context_.outline(*figure_);
        return;
    }
    // A click on the first or the last vertex ends the figure.
    building_ = false;
    figure_->EndTrack(keys);
    // A figure with fewer than two vertices is dropped, and following_ becomes null with it, which
    // move checks.
    if (figure_->Vertices.size() < 2) figure_.reset();
    following_ = figure_.get();
}

void FigureTool::move(const Pointer& to) {
    // A figure of one vertex is gone once its end was clicked: nothing follows then.
    if (!following_) return;
    context_.outline(*following_);
    following_->MovePoint(vertex_, to.cm.x(), to.cm.y());
    context_.outline(*following_);
}

void FigureTool::release(const Pointer& at) {
    if (edited_) {
        endVertexDrag(at.keys);
        return;
    }
    // The figure goes on the page only on the release after its ending press; while it is still
    // being built, a release leaves it with the tool. following_ is refreshed because figure_ is
    // null after the move.
    if (!building_ && figure_) context_.addDrawn(std::move(figure_));
    following_ = figure_.get();
}

void FigureTool::endVertexDrag(uint8_t keys) {
    context_.outline(*edited_);
    edited_->EndTrack(keys);
    context_.markChanged();
    // Both the box from before the drag and the current box are repainted, so the pixels left at
    // the old place are redrawn.
    context_.repaintMoved(before_, edited_->PixelBox(), edited_->Angle != 0);
    edited_ = following_ = nullptr;
}

// Meant for use while a figure is being built (inProgress), when figure_ is set. A figure with at
// least two vertices is kept on the page; a shorter one is dropped.
void FigureTool::cancel() {
    context_.outline(*figure_);
    building_ = false;
    figure_->EndTrack(0);
    if (figure_->Vertices.size() >= 2) context_.addDrawn(std::move(figure_));
    figure_.reset();
    following_ = nullptr;
}

std::unique_ptr<TPoly> PolylineFigureTool::newFigure() const {
    return std::make_unique<TPoly>();
}

std::unique_ptr<TPoly> CurveFigureTool::newFigure() const {
    return std::make_unique<TBezier>();
}

} // namespace papyrin
