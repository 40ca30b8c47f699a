/*
 * Hit tests, selection and drag collection for a page's children. Hit tests walk the children from
 * the end, so the last-added object wins, and points are tried before anything else. A click
 * toggles objects, a band selects objects whose turned corners all lie inside it, and a drag also
 * takes along every object that references a dragged one, directly or through others.
 * RememberedChild holds the first object a toggle turned on.
 */
#include "app/tools/selection.h"

#include "document/geometry.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/solution_marks.h"
#include "platform/numbers.h"

#include <algorithm>

namespace papyrin {
namespace {

constexpr uint8_t PointCode = 13;
constexpr uint8_t ConstructionFrameCode = 55;
constexpr int32_t MinDragX = 7, MinDragY = 7;

Tsimple* topmostHit(TKomplex& page, int32_t x, int32_t y, bool pointsOnly) {
    for (auto it = page.Children.rbegin(); it != page.Children.rend(); ++it) {
        Tsimple& c = **it;
        // Hidden objects, those failing isSelectable, are never hit.
        if (isSelectable(c) && (!pointsOnly || c.TypeTag == PointCode) && c.HitTest(x, y))
            return &c;
    }
    return nullptr;
}

bool cornersInside(const Tsimple& c, const PixelRect& r) {
    const ProgramState& st = state();
    for (const QPointF& corner : c.TurnedCorners()) {
        const double px = corner.x() * st.ScaleX, py = corner.y() * st.ScaleY;
        // Corners in cm are scaled to pixels; an object touching the band's edge still counts as
        // inside.
        if (px < r.left || px > r.right || py < r.top || py > r.bottom) return false;
    }
    return true;
}

void toggle(TKomplex& page, Tsimple& object) {
    const bool on = !object.IsSelected;
    object.SetSelected(on);
    // RememberedChild is set only when empty and cleared only when that same object is turned off.
    if (on && !page.RememberedChild) page.RememberedChild = &object;
    if (!on && page.RememberedChild == &object) page.RememberedChild = nullptr;
}

// Adds the objects built on `object`, and theirs, depth first.
void addDependants(TKomplex& page, Tsimple& object, std::vector<Tsimple*>& found) {
    for (auto& child : page.Children) {
        Tsimple* c = child.get();
        // Objects already found are skipped, which also keeps a reference cycle from recursing
        // without end.
        if (std::find(found.begin(), found.end(), c) != found.end()) continue;
        const ReferenceList bases = c->References();
        if (std::find(bases.begin(), bases.end(), &object) == bases.end()) continue;
        found.push_back(c);
        addDependants(page, *c, found);
    }
}

} // namespace

Tsimple* objectAt(TKomplex& page, int32_t x, int32_t y) {
    // A point wins even when another object lies above it.
    if (Tsimple* point = topmostHit(page, x, y, true)) return point;
    return topmostHit(page, x, y, false);
}

void selectByClick(TKomplex& page, int32_t x, int32_t y, uint8_t keys) {
    Tsimple* hit = objectAt(page, x, y);
    // A click on empty space deselects everything.
    if (!hit) {
        page.DeselectAll();
        return;
    }
    // Without Shift or Ctrl, other selected objects are turned off through toggle, so
    // RememberedChild follows. Because hit is then toggled, a plain click on an object already
    // selected turns it off.
    if (!(keys & (ShiftKey | CtrlKey))) {
        for (auto& child : page.Children)
            if (child.get() != hit && child->IsSelected) toggle(page, *child);
    }
    toggle(page, *hit);
}

void selectByRectangle(TKomplex& page, const PixelRect& band, uint8_t keys) {
    const PixelRect r = MakeRect(band.left, band.top, band.right, band.bottom);
    // A band under 7 pixels in both directions acts as a click at its start corner; a 3 by 20 band
    // still selects by rectangle.
    if (r.width() < MinDragX && r.height() < MinDragY) {
        selectByClick(page, band.left, band.top, keys);
        return;
    }
    // Ctrl adds to the current selection; otherwise the band replaces it.
    if (!(keys & CtrlKey)) page.DeselectAll();
    for (auto& child : page.Children)
        if (!child->IsSelected && isSelectable(*child) && cornersInside(*child, r))
            child->SetSelected(true);
}

ActiveObject activeObjectAt(TKomplex& page, int32_t x, int32_t y) {
    ActiveObject result;
    for (auto& child : page.Children) {
        Tsimple& c = *child;
        // Only selected objects can be active, and construction frames never are.
        if (!c.IsSelected || c.TypeTag == ConstructionFrameCode) continue;
        const uint8_t zone = c.HitZone(x, y);
        // The grabbed object is the first child in page order whose zone holds more than a plain
        // hit, while described ends up as the last child hit.
        if (zone > ZoneHit && !result.object) {
            result.object = &c;
            result.zone = zone;
        }
        if (zone & ZoneHit) result.described = &c;
    }
    return result;
}

std::vector<Tsimple*> collectDragged(TKomplex& page) {
    std::vector<Tsimple*> found;
    for (auto& child : page.Children)
        if (child->IsSelected && child->TypeTag != ConstructionFrameCode)
            found.push_back(child.get());
    // Only the objects selected at the start seed the search; found grows inside the loop, so its
    // first size is fixed here.
    const size_t selected = found.size();
    for (size_t i = 0; i < selected; ++i)
        addDependants(page, *found[i], found);
    return found;
}

} // namespace papyrin
