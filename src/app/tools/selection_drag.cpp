/*
 * Carries one drag of a selection mark through begin, any number of step calls, then end. begin
 * may wrap several moving objects in a temporary group that becomes the page's active child; step
 * either shifts every selected child by the pointer delta or resizes the active object; end
 * finishes tracking, takes the temporary group apart and repaints the union of the boxes before
 * and after. The calls must come in that order, since step and end dereference active_, which
 * begin sets and end clears.
 */
#include "app/tools/selection_drag.h"

#include "app/tools/selection.h"
#include "app/tools/tool.h"
#include "document/komplex.h"
#include "platform/key_flags.h"

namespace papyrin {
namespace {

// True when the object is a group holding, at any depth, a child tagged as a construction; a
// non-group object is never one.
bool holdsConstruction(const Tsimple& object) {
    const auto* group = dynamic_cast<const TKomplex*>(&object);
    if (!group) return false;
    for (const auto& child : group->Children)
        if (child->TypeTag == ConstructionCode || holdsConstruction(*child)) return true;
    return false;
}

} // namespace

void SelectionDrag::begin(Tsimple& hit, uint8_t zone, uint8_t keys, QPointF at) {
    TKomplex& p = context_.page();
    const std::vector<Tsimple*> dragged = collectDragged(p);
    active_ = &hit;
    temporaryGroup_ = false;
    // A move of more than one object selects every dragged object before GroupSelected is called,
    // and the returned group is tagged and dragged in place of the hit object.
    if ((zone & ZoneCentre) && dragged.size() > 1) {
        for (Tsimple* object : dragged)
            object->SetSelected(true);
        TKomplex* group = p.GroupSelected();
        group->TypeTag = SelectionGroupCode;
        active_ = group;
        temporaryGroup_ = true;
    }
    // The marks go while objects move and come back where they end up.
    p.HideSelectionMarks();
    p.ActiveChild = active_;
    zone_ = zone;
    last_ = at;
    // The box before the drag, kept for the repaint in end.
    before_ = active_->PixelBox();
    active_->BeginTrack(zone_, keys);
}

void SelectionDrag::step(QPointF to, uint8_t keys) {
    if (zone_ & ZoneCentre) {
        const QPointF delta = to - last_;
        for (auto& child : context_.page().Children)
            if (child->IsSelected) child->MoveBy(delta.x(), delta.y());
    } else {
        // Resizing keeps proportions with Shift held or when the object contains a construction.
        const bool keep = (keys & ShiftKey) || holdsConstruction(*active_);
        active_->TrackResize(zone_, keep ? KeepProportions : 0, to.x(), to.y());
    }
    last_ = to;
}

void SelectionDrag::end(uint8_t keys) {
    active_->EndTrack(keys);
    // Read while active_ still names the dragged object, before the temporary group is taken
    // apart.
    const PixelRect after = active_->PixelBox();
    const bool rotated = active_->Angle != 0;
    TKomplex& p = context_.page();
    // Taking the temporary group apart toggles marks of its own; the repaint of the area
    // below covers them all.
    if (temporaryGroup_) p.UngroupFirst(0);
    temporaryGroup_ = false;
    p.ActiveChild = nullptr;
    active_ = nullptr;
    context_.repaintMoved(before_, after, rotated);
}

} // namespace papyrin
