/*
 * Binds one Tschooledit control, a child of the page view, to a ttext on the current page. A click
 * leaves any text being edited, then picks the topmost selectable code text under the pointer or
 * adds a new one at the snapped point, and starts editing it. Leave unbinds the control, takes a
 * text left empty off the page and repaints where the control stood. The constructor wires the
 * control's callbacks: the view follows the caret, page areas are repaired, left-out characters
 * reach the status line, and undo or attribute changes reach onStateChanged.
 */
#include "app/tools/in_place_text.h"

#include "app/page_view.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/solution_marks.h"
#include "document/view_repaint.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace papyrin {

InPlaceText::InPlaceText(PageView& page, QScrollArea& scroller)
    : page_(page), scroller_(scroller), control_(new Tschooledit(&page)) {
    control_->keepVisible = [this](QRect r) {
        // The control reports rects in its own coordinates; adding its position gives page pixels.
        const QRect onPage = r.translated(control_->pos());
        // A line that runs past the paper's right edge stays in reach of the view.
        page_.setRoomBeside(onPage.right() + 1 - page_.canvas().image().width());
        followSideways(onPage);
        // The margins of half the rect's size plus one around its centre keep the whole rect in
        // view.
        scroller_.ensureVisible(onPage.center().x(), onPage.center().y(), r.width() / 2 + 1,
                                r.height() / 2 + 1);
    };
    control_->onPageArea = [this](const QRect& area) { repaintPageArea(area); };
    control_->onLeftOut = [this](const QString& chars) { reportLeftOut(chars); };
    TextEditing& e = control_->editing();
    e.onUndoChanged = [this] {
        if (onStateChanged) onStateChanged();
    };
    e.onAttributesChanged = [this] {
        if (state().RefreshToolbar) state().RefreshToolbar();
        if (onStateChanged) onStateChanged();
    };
}

// A caret that leaves the view sideways takes the view a third of its width further, so
// that the view does not move again with every letter typed on (each move repaints all of
// it).
void InPlaceText::followSideways(const QRect& caret) {
    QScrollBar* bar = scroller_.horizontalScrollBar();
    const int width = scroller_.viewport()->width(), left = bar->value();
    // A caret wholly inside the visible columns left to left+width-1 needs no scrolling.
    if (caret.left() >= left && caret.right() < left + width) return;
    // For example, with a 900-pixel viewport, a caret past the right edge ends up 600 pixels from
    // the view's left edge and one past the left edge ends up 300 pixels from it. The clamp keeps
    // the value inside the scroll range.
    const int at = caret.right() >= left + width ? 2 * width / 3 : width / 3;
    bar->setValue(std::clamp(caret.center().x() - at, bar->minimum(), bar->maximum()));
}

bool InPlaceText::editing() const {
    return control_->Bound() != nullptr;
}

ttext* InPlaceText::textAt(QPoint pixel) const {
    auto& children = currentPage().Children;
    // Walking the children backwards meets the last-added object first, so the topmost text wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* t = dynamic_cast<ttext*>(it->get());
        // A hidden solution is no more picked for writing than for selecting.
        if (t && t->TypeTag == ttext::Code && isSelectable(*t) &&
            (t->HitZone(pixel.x(), pixel.y()) & ZoneHit))
            return t;
    }
    return nullptr;
}

void InPlaceText::click(QPoint pixel) {
    ProgramState& st = state();
    if (showStatus) showStatus("Text eingeben. Ende: Auf Pfeil klicken.");
    document().setChanged();
    document().undo().Clear();
    // Leaving first may erase an empty text, so it happens before the hit test and that text can
    // never be picked.
    leave();
    ttext* t = textAt(pixel);
    if (!t) {
        auto created = std::make_unique<ttext>();
        // The new text sits at the snapped point in cm; UpdatePixels derives its pixel position
        // from that.
        const SnappedPoint at = SnapPoint(pixel);
        created->SetX(at.cm.x());
        created->SetY(at.cm.y());
        created->UpdatePixels();
        t = created.get();
        currentPage().Add(std::move(created));
    }
    control_->BeginEditing(t);
    // An empty text has no characters to hit; otherwise the pointer is made relative to the text's
    // pixel origin to place the caret.
    if (!t->Chars.empty())
        control_->editing().PointerDown(
            t->HitPoint(pixel.x() - t->PixelX(), pixel.y() - t->PixelY()));
    t->Selected();
    if (st.RefreshToolbar) st.RefreshToolbar();
    if (onStateChanged) onStateChanged();
}

void InPlaceText::leave() {
    ttext* t = control_->Bound();
    if (!t) return;
    // The geometry is read before EndEditing, because the area the control covered must be
    // repainted afterwards.
    const QRect area = control_->geometry();
    control_->EndEditing();
    if (t->Chars.empty()) {
        auto& children = currentPage().Children;
        // Erasing destroys the text that t points to; nothing below uses t again.
        std::erase_if(children, [t](const auto& child) { return child.get() == t; });
    }
    // Drops the extra room beside the paper that keepVisible granted while typing.
    page_.setRoomBeside(0);
    repaintPageArea(area);
    if (onStateChanged) onStateChanged();
}

void InPlaceText::repaintPageArea(const QRect& area) {
    page_.repairArea(area.adjusted(-1, -1, 1, 1));
}

void InPlaceText::reportLeftOut(const QString& chars) {
    if (showStatus) showStatus("Nicht darstellbare Zeichen ausgelassen: " + chars);
}

bool InPlaceText::whileEditing(const std::function<void(TextEditing&)>& command) {
    // Without a bound text the command is not run at all.
    if (!editing()) return false;
    command(control_->editing());
    return true;
}

bool InPlaceText::paste() {
    return whileEditing([this](TextEditing& e) {
        // Paste returns the characters it could not show; they are reported only when there are
        // some.
        const QString left = e.Paste();
        if (!left.isEmpty()) reportLeftOut(left);
    });
}

} // namespace papyrin
