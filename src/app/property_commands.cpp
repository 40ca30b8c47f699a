/*
 * Opens the property dialogs for an object, for the page and for the default objects of the tools,
 * and creates objects from the insert menu. Each edit pushes an undo step before its dialog opens,
 * and settleStep keeps or drops that step once the dialog closes. insert combines the caption and
 * default slot from insertInfo, an empty object from newObject and a place from nextFreeY, and
 * removes the object again on Cancel. After an edit the view is repainted: fully for page edits
 * and rotated objects, otherwise only over the object's old and new boxes.
 */
#include "app/property_commands.h"

#include "app/configuration.h"
#include "app/tools/selection.h"
#include "constructions/geo_komplex.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/undo_stack.h"
#include "document/view_repaint.h"
#include "graphs/axis.h"
#include "graphs/funktion.h"
#include "graphs/graf.h"
#include "shapes/bezier.h"
#include "shapes/circle.h"
#include "shapes/hilfslinie.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <algorithm>

namespace papyrin {
namespace {

void redrawPage() {
    TKomplex& page = currentPage();
    page.HideSelectionMarks();
    repaintView(nullptr);
    page.HideSelectionMarks();
}

struct InsertInfo {
    const char* caption;
    int defaultSlot; // -1: none
};

InsertInfo insertInfo(InsertKind kind) {
    switch (kind) {
    case InsertKind::Line:
        return {"Linie einfügen", DefaultLine};
    case InsertKind::Rectangle:
        return {"Rechteck einfügen", DefaultRectangle};
    case InsertKind::Ellipse:
        return {"Ellipse einfügen", DefaultEllipse};
    case InsertKind::Point:
        return {"Punkt einfügen", DefaultPoint};
    case InsertKind::Polyline:
        return {"Streckenzug einfügen", DefaultPolyline};
    case InsertKind::Curve:
        return {"Kurve einfügen", DefaultCurve};
    case InsertKind::GuideLine:
        return {"Hilfslinie einfügen", -1};
    case InsertKind::Text:
        return {"Text einfügen", DefaultText};
    case InsertKind::Axis:
        return {"Achse einfügen", -1};
    case InsertKind::Function:
        return {"Funktion einfügen", -1};
    case InsertKind::Graph:
        return {"Schaubild einfügen", -1};
    case InsertKind::Construction:
        return {"Konstruction einfügen", -1};
    }
    // Reached only for a value outside the listed kinds.
    return {"", -1};
}

std::unique_ptr<Tsimple> newObject(InsertKind kind) {
    switch (kind) {
    case InsertKind::Line:
        return std::make_unique<TLine>();
    case InsertKind::Rectangle:
        return std::make_unique<TRechteck>();
    case InsertKind::Ellipse:
        return std::make_unique<Toval>();
    case InsertKind::Point:
        return std::make_unique<TPunkt>();
    case InsertKind::Polyline:
        return std::make_unique<TPoly>();
    case InsertKind::Curve:
        return std::make_unique<TBezier>();
    case InsertKind::GuideLine:
        return std::make_unique<THilfslinie>();
    case InsertKind::Text:
        return std::make_unique<ttext>();
    case InsertKind::Axis:
        return std::make_unique<TAxis>();
    case InsertKind::Function:
        return std::make_unique<TFunktion>();
    case InsertKind::Graph:
        return std::make_unique<TGraf>();
    case InsertKind::Construction:
        return std::make_unique<TGeoKomplex>();
    }
    return nullptr;
}

Tsimple* defaultObject(int slot) {
    auto& defaults = state().DefaultObjects;
    // A slot of -1 or past the end of the defaults gives nullptr, so callers skip the default.
    return slot >= 0 && size_t(slot) < defaults.size() ? defaults[size_t(slot)].get() : nullptr;
}

} // namespace

int EditObject(Tsimple& object, bool defaultsMode) {
    // The dialog is chosen by the object's type tag.
    return runPropertyEditor(object.TypeTag, object, defaultsMode);
}

double nextFreeY() {
    const TKomplex& page = currentPage();
    // The very low start marks an empty page. If no object other than a guide line moves it, the
    // test below sees it as still below -1e29.
    double bottom = -1e30;
    for (const auto& child : page.Children)
        if (child->TypeTag != GuideLineCode)
            bottom = std::max({bottom, child->Y(), child->Y() + child->Height()});
    const double y = bottom + 2;
    // With a page height of 29.7, a bottom margin of 2 and a lowest edge at 20, y is 22. With the
    // lowest edge at 26, y is 28, which is past 27.7, so the top margin is used.
    if (bottom < -1e29 || y > document().PageHeightCm - document().MarginBottom)
        return document().MarginTop;
    return y;
}

PropertyCommands::PropertyCommands(UndoHistory& undo) : undo_(undo) {}

void PropertyCommands::settleStep(bool accepted) {
    if (accepted)
        undo_.redoStack().Clear();
    else
        undo_.undoStack().DropTop();
    // The history's listeners are told either way.
    if (undo_.onChanged) undo_.onChanged();
}

void PropertyCommands::editSelection() {
    TKomplex& page = currentPage();
    const SelectionCount selection = page.SelectedCount();
    // With no selection, or several selected objects, the whole page is edited.
    Tsimple& object = selection.count == 1 ? *selection.last : page;
    // The construction editor keeps its own steps; on the page its work is one step.
    undo_.Push(object.TypeTag == ConstructionCode ? "Konstruktion bearbeiten"
                                                  : "Eigenschaften bearbeiten",
               false);
    // The box before the edit is kept so the repaint also clears the place the object left.
    const PixelRect before = object.PixelBox();
    settleStep(EditObject(object, false) == 1);
    object.UpdatePixels();
    if (&object == &page) {
        redrawPage();
        return;
    }
    page.HideSelectionMarks();
    const PixelRect area = before.united(object.PixelBox()).inflated(4, 4);
    // The view is repainted fully for a rotated object, otherwise over both boxes with a margin of
    // 4 pixels on each side.
    repaintView(object.Angle ? nullptr : &area);
    page.HideSelectionMarks();
}

bool PropertyCommands::editAt(int32_t x, int32_t y) {
    TKomplex& page = currentPage();
    const Tsimple* hit = objectAt(page, x, y);
    const SelectionCount selection = page.SelectedCount();
    // The dialog opens only when the click hit the one selected object.
    if (!hit || selection.count != 1 || selection.last != hit) return false;
    editSelection();
    return true;
}

void PropertyCommands::editPage() {
    if (chooseArrowTool) chooseArrowTool();
    // A construction chosen alone is edited where it is built: in its editor.
    const SelectionCount selection = currentPage().SelectedCount();
    if (selection.count == 1 && selection.last->TypeTag == ConstructionCode) {
        // editSelection gives the construction its own undo caption and repaints only its area.
        editSelection();
        return;
    }
    undo_.Push("Bearbeiten");
    runPropertyEditor(GroupCode, currentPage());
    redrawPage();
}

void PropertyCommands::editDefault(size_t slot) {
    Tsimple* object = defaultObject(int(slot));
    if (!object || EditObject(*object, true) != ModalOk) return;
    object->Selected();
    // The header and footer prototype shows the text attributes after the text default.
    if (slot == DefaultText)
        if (Tsimple* prototype = defaultObject(DefaultTextPrototype1 + 4)) prototype->Selected();
}

void PropertyCommands::insert(InsertKind kind) {
    if (chooseArrowTool) chooseArrowTool();
    const InsertInfo info = insertInfo(kind);
    Tsimple* model = defaultObject(info.defaultSlot);
    if (model) model->Selected();
    std::unique_ptr<Tsimple> made = newObject(kind);
    // The place is worked out before the object is added, so the new object does not count toward
    // the lowest edge.
    made->SetX(document().MarginLeft);
    made->SetY(nextFreeY());
    // Figures and texts take their size from their points and letters.
    if (model && kind != InsertKind::Polyline && kind != InsertKind::Curve &&
        kind != InsertKind::Text) {
        made->SetWidth(model->Width());
        made->SetHeight(model->Height());
    }
    made->UpdatePixels();
    TKomplex& page = currentPage();
    // All other objects are deselected, so the new object ends as the only selection.
    page.DeselectAll();
    undo_.Push(QString::fromUtf8(info.caption), false);
    Tsimple* object = made.get();
    page.Add(std::move(made));
    const bool accepted = EditObject(*object, false) == ModalOk;
    settleStep(accepted);
    if (!accepted) {
        // The undo step is already dropped, and removing the object leaves the page as it was
        // before.
        page.Take(size_t(page.IndexOf(object)));
        return;
    }
    object->UpdatePixels();
    object->SetSelected(true);
    redrawPage();
}

} // namespace papyrin
