/*
 * Carries out the object commands of the current page. Each command reads the selection from
 * currentPage(), pushes an undo step under its caption, changes the page, marks the document
 * changed and redraws. The duplicate and rotate dialogs are reached through the askDuplicate and
 * askAngle members, which the constructor fills with the real dialogs, so a caller can answer them
 * in their place.
 */
#include "app/object_commands.h"

#include "app/dialogs/duplicate_dialog.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "document/view_repaint.h"
#include "platform/messages.h"

#include <cmath>

namespace papyrin {
namespace {

// Repaints the whole page with the selection marks shown once.
void redrawPage(TKomplex& page) {
    page.HideSelectionMarks();
    repaintView(nullptr);
    page.HideSelectionMarks();
}

} // namespace

// Every copy is cloned from source itself, not from the previous copy, and is offset from the
// source's place: count 3 with dx 5 puts the copies at +5, +10 and +15. If Clone yields nothing
// the loop stops, and the copies already added stay on the page.
void duplicateObject(TKomplex& page, Tsimple& source, const DuplicateRequest& request) {
    page.DeselectAll();
    for (int k = 1; k <= request.count; ++k) {
        std::unique_ptr<Tsimple> copy = source.Clone();
        if (!copy) return;
        copy->SetX(source.X() + k * request.dx);
        copy->SetY(source.Y() + k * request.dy);
        copy->UpdatePixels();
        Tsimple* added = copy.get();
        page.Add(std::move(copy));
        added->DrawOnView(0, 0);
    }
}

// Example: -90 degrees gives -900 + 3600 = 2700; 360 degrees gives 7200 % 3600 = 0, the same as 0
// degrees.
int32_t angleFromDegrees(double degrees) {
    // Range-checked input (-360 .. 360) keeps the sum positive.
    return int32_t((std::lround(degrees * 10) + 3600) % 3600);
}

ObjectCommands::ObjectCommands(UndoHistory& undo, QWidget* dialogParent) : undo_(undo) {
    askDuplicate = [dialogParent]() -> std::optional<DuplicateRequest> {
        TDuplizierendlg dialog(dialogParent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return DuplicateRequest{dialog.count(), dialog.dx(), dialog.dy()};
    };
    askAngle = [dialogParent](double degrees) -> std::optional<double> {
        TWinkeldlg dialog(degrees, dialogParent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.degrees();
    };
}

void ObjectCommands::group() {
    TKomplex& page = currentPage();
    // Fewer than two selected objects cannot form a group, and nothing goes on the undo stack
    // then.
    if (page.SelectedCount().count < 2) {
        messages().ask("Gruppen können nur aus mehreren markierten Objekten gebildet werden.",
                       MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    undo_.Push("Gruppe");
    page.GroupSelected();
    document().setChanged();
    redrawPage(page);
}

void ObjectCommands::ungroup() {
    TKomplex& page = currentPage();
    undo_.Push("Gruppe rückgängig");
    // The members of the dissolved group come out selected only while the arrow tool
    // edits, so that they can be arranged at once.
    const uint8_t mode = state().ToolMode;
    state().ToolMode = ArrowTool;
    page.UngroupFirst(0);
    state().ToolMode = mode;
    document().setChanged();
    redrawPage(page);
}

void ObjectCommands::decompose() {
    TKomplex& page = currentPage();
    undo_.Push("Gruppe in Basisobj.");
    page.UngroupSelected();
    document().setChanged();
    redrawPage(page);
}

// The stacking order is saved with the page: a change of it is a change of the document.
void ObjectCommands::bringToFront() {
    // The undo step is pushed even with nothing selected; only a selection marks the document
    // changed.
    undo_.Push("Reihenfolge");
    TKomplex& page = currentPage();
    if (page.SelectedCount().any()) document().setChanged();
    page.BringToFront();
}

void ObjectCommands::sendToBack() {
    undo_.Push("Reihenfolge");
    TKomplex& page = currentPage();
    if (page.SelectedCount().any()) document().setChanged();
    page.SendToBack();
}

void ObjectCommands::selectAll() {
    // When the editor hook exists and reports true, the page's own selection is left untouched.
    if (editorSelectAll && editorSelectAll()) return;
    currentPage().SelectAll();
}

void ObjectCommands::duplicate() {
    TKomplex& page = currentPage();
    undo_.Push("Duplizieren");
    const SelectionCount selection = page.SelectedCount();
    if (!selection.any()) return;
    // Several objects are duplicated as one group, which stays grouped afterwards.
    Tsimple* source = selection.count > 1 ? page.GroupSelected() : selection.last;
    // The new group is redrawn before the dialog opens, so it is visible while the offsets are
    // chosen; a cancelled dialog leaves the group in place.
    if (selection.count > 1) redrawPage(page);
    const std::optional<DuplicateRequest> request = askDuplicate();
    if (!request) return;
    document().setChanged();
    duplicateObject(page, *source, *request);
    redrawPage(page);
}

void ObjectCommands::rotate() {
    TKomplex& page = currentPage();
    const SelectionCount selection = page.SelectedCount();
    if (selection.count != 1) return;
    Tsimple& object = *selection.last;
    // The stored angle is in tenths of a degree, so 900 is offered as 90.0. A cancelled dialog
    // returns before any undo step or change.
    const std::optional<double> degrees = askAngle(object.Angle / 10.0);
    if (!degrees) return;
    document().setChanged();
    undo_.Push("Drehen");
    SetAngleTree(object, angleFromDegrees(*degrees));
    object.UpdatePixels();
    redrawPage(page);
}

void ObjectCommands::align(AlignButton button) {
    TKomplex& page = currentPage();
    undo_.Push("Ausrichten");
    if (page.SelectedCount().any()) document().setChanged(); // the new places are saved
    alignSelection(page, button);
    // Only the selected children moved, so only their pixels are recomputed before the redraw.
    for (auto& child : page.Children)
        if (child->IsSelected) child->UpdatePixels();
    redrawPage(page);
}

} // namespace papyrin
