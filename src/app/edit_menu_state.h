#pragma once
// Which commands of "&Bearbeiten", of the object pop-up menu and of the tool bar's edit
// buttons can act now, from the selection, the tool, the stacks and the clipboard.
#include "document/tool_mode.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace papyrin {

class MenuDefinition;
class TKomplex;
class UndoHistory;

struct EditState {
    uint8_t toolMode = ArrowTool;
    int selected = 0;
    bool singleIsGroup = false;
    bool singleIsEmbedded = false;
    bool allSolutions = false; // every selected object is marked as solution
    bool pastable = false;     // the clipboard holds something paste can take
    // A text is edited in place: its block and whether the caret is before the end.
    bool textEditing = false;
    bool textBlock = false;
    bool caretBeforeEnd = false;
};

EditState currentEditState(const TKomplex& page, bool pastable);

// The object names of the commands (menu actions) that the state enables, out of those
// this unit decides about (`editCommands()`).
QStringList enabledEditCommands(const EditState& state);
QStringList editCommands();

// Applies the state and the stacks' captions to the menus.
void refreshEditMenu(MenuDefinition& menus, const EditState& state, const UndoHistory& undo);

} // namespace papyrin
