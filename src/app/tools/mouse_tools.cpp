/*
 * Handles left-button pointer events on the current page by ToolMode. The arrow tool drags a zone
 * of a selected object or spans a selection band. Point mode adds a point at once. Line, rectangle
 * and ellipse modes size a new shape from the press point. Polyline and curve modes either drag a
 * vertex of an existing figure or build a new figure click by click. mouseDown chooses a gesture
 * and sets captured_, mouseMove follows it while the button is held, and mouseUp finishes it; a
 * figure under construction keeps its gesture until a click ends it or finishFigure is called.
 * Every step draws the outline before and after the change, so the first call takes the old
 * outline off.
 */
#include "app/tools/mouse_tools.h"

#include "app/page_view.h"
#include "app/tools/selection.h"
#include "app/tools/tool_modes.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/type_names.h"
#include "document/view_repaint.h"
#include "platform/view_canvas.h"
#include "shapes/bezier.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/punkt.h"

#include <QCursor>

#include <cmath>

namespace papyrin {
namespace {

// A shape whose pixel size is at most 7 in both directions counts as a click rather than a drag.
constexpr int32_t MinDragX = 7, MinDragY = 7;
constexpr uint8_t ConstructionCode = 40;
// Room around a box for pens, arrow heads and marks when its area is shown or repainted.
constexpr int32_t OutlineMargin = 24;

bool tooSmall(const Tsimple& object) {
    // abs covers shapes dragged up or left, whose sizes are negative. A 5 by 100 pixel line is
    // kept, because its height exceeds the limit.
    return std::abs(object.PixelWidth()) <= MinDragX && std::abs(object.PixelHeight()) <= MinDragY;
}

bool holdsConstruction(const Tsimple& object) {
    // Searches nested groups recursively; anything that is not a TKomplex holds nothing.
    const auto* group = dynamic_cast<const TKomplex*>(&object);
    if (!group) return false;
    for (const auto& child : group->Children)
        if (child->TypeTag == ConstructionCode || holdsConstruction(*child)) return true;
    return false;
}

PixelRect screenArea(const Tsimple& object) {
    return object.PixelBox().inflated(OutlineMargin, OutlineMargin);
}

// Any mode other than line or rectangle yields an oval; createDown is only reached in line,
// rectangle and ellipse modes.
std::unique_ptr<Tsimple> newShape(uint8_t mode) {
    switch (mode) {
    case LineTool:
        return std::make_unique<TLine>();
    case RectangleTool:
        return std::make_unique<TRechteck>();
    default:
        return std::make_unique<Toval>();
    }
}

// Zero size makes the shape start as a point at the press, ready to be sized by the drag.
void placeAt(Tsimple& object, QPointF cm) {
    object.SetX(cm.x());
    object.SetY(cm.y());
    object.SetWidth(0);
    object.SetHeight(0);
}

} // namespace

// band_ is a bare Tsimple that only carries the outline of the selection rectangle.
MouseTools::MouseTools(ToolHost& host) : host_(host), band_(std::make_unique<Tsimple>()) {
    band_->Tracking = true;
}

MouseTools::~MouseTools() = default;

TKomplex& MouseTools::page() const {
    // EnsureDocument runs before CurrentPage is dereferenced.
    EnsureDocument();
    return *state().CurrentPage;
}

void MouseTools::outline(Tsimple& object) {
    ViewCanvas* view = state().View;
    // Without a view or a painter, no outline is drawn.
    if (!view || !view->painter()) return;
    object.Draw(*view->painter(), screenContext(), 0, 0, nullptr);
    // A rotated object's box does not bound what it draws, so the whole clip area is flushed.
    view->flush(object.Angle != 0 ? view->clipArea() : screenArea(object));
}

void MouseTools::repaintMoved(const PixelRect& after, bool rotated) {
    // Repaints the union of the boxes before and after, plus the margin; a rotated object repaints
    // the whole view.
    const PixelRect area = before_.united(after).inflated(OutlineMargin, OutlineMargin);
    repaintView(rotated ? nullptr : &area);
    page().HideSelectionMarks();
}

void MouseTools::mouseDown(QPoint pixel, uint8_t keys) {
    // A press while a gesture is captured is ignored.
    if (captured_) return;
    state().KeyModifiers = keys;
    const SnappedPoint p = SnapPoint(pixel);
    // start_ anchors the sizing of a new shape, and last_ is the reference for each drag step's
    // delta.
    start_ = last_ = p.cm;
    switch (state().ToolMode) {
    case ArrowTool:
        arrowDown(pixel, p.cm, keys);
        break;
    case PointTool: {
        host_.pushUndo("Punkt");
        state().DocumentSaved = false;
        auto point = std::make_unique<TPunkt>(p.cm.x(), p.cm.y());
        Tsimple* added = point.get();
        page().Add(std::move(point));
        // A point is complete on press; returning here skips captured_, so no gesture follows.
        added->DrawOnView(0, 0);
        return;
    }
    case LineTool:
    case RectangleTool:
    case EllipseTool:
        createDown(p.cm, keys);
        break;
    case PolylineTool:
    case CurveTool:
        figureDown(pixel, p.cm, keys);
        break;
    default:
        // Modes without a mouse gesture stay uncaptured.
        return;
    }
    captured_ = true;
}

void MouseTools::mouseMove(QPoint pixel, uint8_t keys, bool leftHeld) {
    if (!captured_) {
        // Uncaptured moves matter only for the arrow tool's hover feedback.
        if (state().ToolMode == ArrowTool) hover(pixel);
        return;
    }
    // The button was released without a mouseUp; the capture is dropped and the gesture is not
    // finished.
    if (!leftHeld) {
        captured_ = false;
        return;
    }
    state().KeyModifiers = keys;
    const QPointF cm = SnapPoint(pixel).cm;
    switch (gesture_) {
    case Gesture::Drag:
        outline(*active_);
        dragStep(cm, keys);
        outline(*active_);
        state().DocumentSaved = false;
        break;
    case Gesture::Band:
        outline(*band_);
        // The band follows raw pixels, not the snapped position.
        band_->SetPixelWidth(pixel.x() - band_->PixelX());
        band_->SetPixelHeight(pixel.y() - band_->PixelY());
        outline(*band_);
        break;
    case Gesture::Create:
        outline(*created_);
        sizeCreated(cm, keys);
        outline(*created_);
        break;
    case Gesture::Figure:
    case Gesture::Vertex: {
        // A new figure moves its current vertex vertex_; an edited figure moves the vertex that
        // was grabbed.
        TPoly& figure = gesture_ == Gesture::Figure ? *figure_ : *editedFigure_;
        outline(figure);
        figure.MovePoint(vertex_, cm.x(), cm.y());
        outline(figure);
        break;
    }
    case Gesture::None:
        break;
    }
    // The view is scrolled toward the pointer after every followed move.
    host_.keepVisible(pixel);
}

void MouseTools::mouseUp(QPoint, uint8_t keys) {
    if (!captured_) return;
    state().KeyModifiers = keys;
    switch (gesture_) {
    case Gesture::Drag:
        outline(*active_);
        endDrag();
        break;
    case Gesture::Band: {
        outline(*band_);
        // The band may be inverted when dragged up or left; selectByRectangle normalises it.
        const PixelRect r{band_->PixelX(), band_->PixelY(), band_->PixelX() + band_->PixelWidth(),
                          band_->PixelY() + band_->PixelHeight()};
        selectByRectangle(page(), r, keys);
        host_.describe(page().SelectedCount().last);
        break;
    }
    case Gesture::Create:
        outline(*created_);
        created_->EndTrack();
        finishCreated(std::move(created_));
        break;
    case Gesture::Figure:
        // While the figure is still being built, mouseUp keeps it. The figure is handed over here
        // only after addVertex has ended construction and figure_ is still there; with fewer than
        // two vertices, addVertex has already dropped it.
        if (!constructing_ && figure_) finishCreated(std::move(figure_));
        break;
    case Gesture::Vertex:
        endVertexDrag();
        break;
    case Gesture::None:
        break;
    }
    // A figure under construction keeps its gesture for the next press.
    if (!constructing_) gesture_ = Gesture::None;
    captured_ = false;
}

// ---------------------------------------------------------------------------------------
// The arrow tool

void MouseTools::arrowDown(QPoint pixel, QPointF, uint8_t keys) {
    // Only selected objects can be grabbed (see activeObjectAt); a press elsewhere starts a band.
    const ActiveObject hit = activeObjectAt(page(), pixel.x(), pixel.y());
    if (hit.object) {
        // The undo entry is pushed before anything moves.
        host_.pushUndo("Position");
        beginDrag(*hit.object, hit.zone, keys);
        outline(*active_);
        gesture_ = Gesture::Drag;
        return;
    }
    // The band starts as an empty rectangle at the press pixel.
    band_->SetPixelX(pixel.x());
    band_->SetPixelY(pixel.y());
    band_->SetPixelWidth(0);
    band_->SetPixelHeight(0);
    outline(*band_);
    gesture_ = Gesture::Band;
}

void MouseTools::beginDrag(Tsimple& hit, uint8_t zone, uint8_t keys) {
    TKomplex& p = page();
    const std::vector<Tsimple*> dragged = collectDragged(p);
    active_ = &hit;
    temporaryGroup_ = false;
    // A grab on the centre with several dragged objects, dependants included, selects them all and
    // groups them temporarily, so they move and are tracked as one.
    if ((zone & ZoneCentre) && dragged.size() > 1) {
        for (Tsimple* object : dragged)
            object->SetSelected(true);
        TKomplex* group = p.GroupSelected();
        // The group gets SelectionGroupCode as its type tag and is flagged in temporaryGroup_ so
        // that endDrag takes it apart.
        group->TypeTag = SelectionGroupCode;
        active_ = group;
        temporaryGroup_ = true;
    }
    // The marks go while objects move and come back where they end up.
    p.HideSelectionMarks();
    p.ActiveChild = active_;
    state().DragZone = zone;
    // before_ is kept for the repaint that endDrag does over both boxes.
    before_ = active_->PixelBox();
    active_->BeginTrack(keys);
}

void MouseTools::dragStep(QPointF cm, uint8_t keys) {
    const ProgramState& st = state();
    // In the centre zone, every selected child of the page moves by the distance since the last
    // step.
    if (st.DragZone & ZoneCentre) {
        const QPointF delta = cm - last_;
        for (auto& child : page().Children)
            if (child->IsSelected) child->MoveBy(delta.x(), delta.y());
    } else {
        // Resizing keeps proportions with Shift, or whenever the object holds a construction.
        const bool keep = (keys & ShiftKey) || holdsConstruction(*active_);
        active_->TrackResize(keep ? KeepProportions : 0, cm.x(), cm.y());
    }
    // Updating last_ makes the next step move only by the new increment.
    last_ = cm;
}

void MouseTools::endDrag() {
    active_->EndTrack();
    const PixelRect after = active_->PixelBox();
    const bool rotated = active_->Angle != 0;
    // Taking the temporary group apart toggles marks of its own; the repaint of the area
    // below covers them all.
    if (temporaryGroup_) page().UngroupFirst(0);
    temporaryGroup_ = false;
    page().ActiveChild = nullptr;
    active_ = nullptr;
    repaintMoved(after, rotated);
}

bool MouseTools::moveSelection(double dx, double dy) {
    TKomplex& p = page();
    Tsimple* first = p.FirstSelected();
    if (!first) return false;
    // The zone ZoneHit|ZoneCentre takes dragStep's move branch rather than a resize.
    beginDrag(*first, ZoneHit | ZoneCentre, 0);
    // Zeroing last_ makes the step's delta equal to (dx, dy): for example, (1, 0) moves every
    // selected object 1 cm to the right.
    last_ = {0, 0};
    dragStep({dx, dy}, 0);
    endDrag();
    state().DocumentSaved = false;
    return true;
}

void MouseTools::hover(QPoint pixel) {
    const ActiveObject hit = activeObjectAt(page(), pixel.x(), pixel.y());
    // ActiveChild becomes the grabbable object under the pointer, or null.
    page().ActiveChild = hit.object;
    host_.describe(hit.described);
    const bool group = hit.described && dynamic_cast<TKomplex*>(hit.described);
    // Over a grab zone, the cursor shows that zone; elsewhere it is the zone-0 cursor, flagged
    // when the described object is a group.
    host_.setPageCursor(hit.object ? zoneCursor(hit.zone, false) : zoneCursor(0, group));
}

// ---------------------------------------------------------------------------------------
// Lines, rectangles and ellipses

void MouseTools::createDown(QPointF cm, uint8_t keys) {
    created_ = newShape(state().ToolMode);
    placeAt(*created_, cm);
    state().DragZone = 0;
    created_->BeginTrack(keys);
    outline(*created_);
    gesture_ = Gesture::Create;
}

void MouseTools::sizeCreated(QPointF cm, uint8_t keys) {
    Tsimple& o = *created_;
    const bool ctrl = keys & CtrlKey;
    // The ellipse is centred on the press point. For example, a press at (5, 5) with the pointer
    // at (7, 6) gives rx 2 and ry 1, so the box is at (3, 4) with size 4 by 2; with Ctrl, both
    // radii become 1.5.
    if (state().ToolMode == EllipseTool) {
        double rx = std::fabs(cm.x() - start_.x()), ry = std::fabs(cm.y() - start_.y());
        if (ctrl) rx = ry = (rx + ry) / 2;
        o.SetX(start_.x() - rx);
        o.SetY(start_.y() - ry);
        o.SetWidth(2 * rx);
        o.SetHeight(2 * ry);
        return;
    }
    double w = cm.x() - start_.x(), h = cm.y() - start_.y();
    // With Ctrl, a line is made horizontal or vertical by zeroing its smaller component; when both
    // are equal, w is zeroed and the line is vertical.
    if (ctrl && state().ToolMode == LineTool) {
        (std::fabs(w) > std::fabs(h) ? h : w) = 0;
    } else if (ctrl) {
        // With Ctrl, a rectangle becomes square using the mean of the signed sides: w 4 and h -2
        // give 1 by 1.
        w = h = (w + h) / 2;
    }
    o.SetWidth(w);
    o.SetHeight(h);
}

void MouseTools::finishCreated(std::unique_ptr<Tsimple> object) {
    object->Tracking = false;
    // A shape that is too small is destroyed here, without an undo entry.
    if (tooSmall(*object)) return;
    // The undo entry is named after the object's type.
    host_.pushUndo(TypeName(object->TypeTag));
    Tsimple* added = object.get();
    page().Add(std::move(object));
    added->DrawOnView(0, 0);
    state().DocumentSaved = false;
}

// ---------------------------------------------------------------------------------------
// Polylines and curves

void MouseTools::figureDown(QPoint pixel, QPointF cm, uint8_t keys) {
    if (constructing_) {
        // While a figure is being built, every press adds a vertex to it.
        addVertex(cm);
        return;
    }
    TKomplex& p = page();
    // The topmost figure with a vertex under the pointer is the one edited.
    for (auto it = p.Children.rbegin(); it != p.Children.rend(); ++it) {
        auto* figure = dynamic_cast<TPoly*>(it->get());
        const int index = figure ? figure->VertexAt(pixel.x(), pixel.y()) : -1;
        if (index < 0) continue;
        // Undo gives back the figure as it was before its vertex moved.
        host_.pushUndo(TypeName(figure->TypeTag));
        p.HideSelectionMarks();
        editedFigure_ = figure;
        vertex_ = index;
        before_ = figure->PixelBox();
        figure->BeginTrack(keys);
        outline(*figure);
        gesture_ = Gesture::Vertex;
        return;
    }
    // A new curve or polyline starts with its first vertex at the press point.
    if (state().ToolMode == CurveTool)
        figure_ = std::make_unique<TBezier>();
    else
        figure_ = std::make_unique<TPoly>();
    placeAt(*figure_, cm);
    figure_->AddPoint(vertex_, cm.x(), cm.y());
    figure_->BeginTrack(keys);
    constructing_ = true;
    outline(*figure_);
    gesture_ = Gesture::Figure;
}

void MouseTools::addVertex(QPointF cm) {
    outline(*figure_);
    // AddPoint returns false when the click ended the figure rather than adding to it.
    if (figure_->AddPoint(vertex_, cm.x(), cm.y())) {
        outline(*figure_);
        return;
    }
    // A click on the first or the last vertex ends the figure.
    constructing_ = false;
    figure_->EndTrack();
    // A figure with fewer than two vertices is dropped; the following mouseUp then finds figure_
    // empty.
    if (figure_->Vertices.size() < 2) figure_.reset();
}

void MouseTools::finishFigure() {
    // Does nothing unless a figure is under construction.
    if (!constructing_) return;
    outline(*figure_);
    constructing_ = false;
    captured_ = false;
    gesture_ = Gesture::None;
    figure_->EndTrack();
    if (figure_->Vertices.size() >= 2) finishCreated(std::move(figure_));
    // After a hand-over figure_ is already empty; otherwise this drops a figure with fewer than
    // two vertices.
    figure_.reset();
}

void MouseTools::endVertexDrag() {
    outline(*editedFigure_);
    editedFigure_->EndTrack();
    state().DocumentSaved = false;
    // Repaints the union of the figure's box from before the drag and its box now.
    repaintMoved(editedFigure_->PixelBox(), editedFigure_->Angle != 0);
    editedFigure_ = nullptr;
}

} // namespace papyrin
