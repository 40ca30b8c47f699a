/*
 * Decides which edit commands are enabled. currentEditState condenses the page's selection into an
 * EditState, and enabledEditCommands turns an EditState into the names of the commands to enable.
 * refreshEditMenu applies that list to every action carrying each decided handler, sets the
 * solution check mark, and enables and labels the undo and redo entries. Commands outside the
 * decided list keep whatever state they have.
 */
#include "app/edit_menu_state.h"

#include "app/menu_definition.h"
#include "app/tools/tool_modes.h"
#include "document/komplex.h"
#include "document/undo_stack.h"

#include <QAction>

#include <algorithm>

namespace papyrin {
namespace {

// The TypeTag that currentEditState treats as an embedded object.
constexpr uint8_t EmbeddedCode = 42;

// Only commands that exist are decided here; the others keep waiting disabled.
const char* const decided[] = {
    "sbcutClick",           "sbcopyClick",    "sbpasteClick",
    "Inhalteeinfgen1Click", "Loeschen1Click", "Allesmarkieren1Click",
    "Verschieben1Click",    "sbgruppeClick",  "sbgrupperClick",
    "Zerlegen1Click",       "sbvorneClick",   "sbhintenClick",
    "Duplizieren1Click",    "Drehen1Click",   "AlsLoesungMarkieren1Click"};

} // namespace

EditState currentEditState(const TKomplex& page, bool pastable) {
    EditState s;
    s.pastable = pastable;
    const SelectionCount count = page.SelectedCount();
    s.selected = count.count;
    if (count.count == 1) {
        // A group is recognised by the selected object being a TKomplex itself.
        s.singleIsGroup = dynamic_cast<const TKomplex*>(count.last) != nullptr;
        s.singleIsEmbedded = count.last->TypeTag == EmbeddedCode;
    }
    // This needs count.any(); every selected child must also carry the solution mark, while
    // unselected children are ignored.
    s.allSolutions =
        count.any() && std::all_of(page.Children.begin(), page.Children.end(),
                                   [](const auto& c) { return !c->IsSelected || c->IsSolution; });
    return s;
}

QStringList enabledEditCommands(const EditState& s) {
    QStringList on;
    // While a text is edited in place, only the text rules apply and the object rules below are
    // skipped. Delete is also enabled with the caret before the end when no block is marked.
    if (s.textEditing) {
        on << "Allesmarkieren1Click";
        if (s.textBlock)
            on << "sbcutClick"
               << "sbcopyClick";
        if (s.textBlock || s.caretBeforeEnd) on << "Loeschen1Click";
        if (s.pastable) on << "sbpasteClick";
        return on;
    }
    if (s.selected > 0)
        on << "sbcutClick"
           << "sbcopyClick"
           << "Loeschen1Click"
           << "Verschieben1Click"
           << "Drehen1Click"
           << "Duplizieren1Click"
           << "AlsLoesungMarkieren1Click";
    if (s.selected == 1)
        on << "sbvorneClick"
           << "sbhintenClick";
    if (s.selected == 1 && s.singleIsGroup)
        on << "sbgrupperClick"
           << "Zerlegen1Click";
    if (s.selected > 1) on << "sbgruppeClick";
    // Outside text editing, select all needs the arrow tool; paste also accepts the formula tool.
    if (s.toolMode == ArrowTool) on << "Allesmarkieren1Click";
    if (s.pastable && (s.toolMode == ArrowTool || s.toolMode == FormulaTool))
        on << "sbpasteClick"
           << "Inhalteeinfgen1Click";
    return on;
}

QStringList editCommands() {
    QStringList out;
    // The names are ASCII literals, so fromLatin1 keeps them exact.
    for (const char* name : decided)
        out << QString::fromLatin1(name);
    return out;
}

void refreshEditMenu(MenuDefinition& menus, const EditState& state, const UndoHistory& undo) {
    // Refreshed after every typed key: only the actions of the commands decided here.
    const QStringList on = enabledEditCommands(state);
    auto enable = [&menus](const char* handler, bool enabled) {
        for (QAction* a : menus.withHandler(QString::fromLatin1(handler)))
            a->setEnabled(enabled);
    };
    // Each decided command is set explicitly, so a command that drops out of the list is disabled
    // again.
    for (const char* handler : decided)
        enable(handler, on.contains(QLatin1String(handler)));
    for (QAction* a : menus.withHandler(QStringLiteral("AlsLoesungMarkieren1Click")))
        a->setChecked(state.allSolutions);
    enable("Rueckgaengig1Click", undo.canUndo());
    enable("Widerrufen1Click", undo.canRedo());
    menus.action("Rueckgaengig1Click")->setText(undo.undoCaption());
    menus.action("Widerrufen1Click")->setText(undo.redoCaption());
}

} // namespace papyrin
