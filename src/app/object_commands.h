#pragma once
// The commands on the selected objects of the current page: group, dissolve a group,
// decompose into basic objects, stacking order, select all, duplicate with an offset,
// rotate by an angle and the arrangements of the align window. Each change of the page
// goes on the undo stack first, under the command's caption.
#include "app/alignment.h"

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace papyrin {

class TKomplex;
class Tsimple;
class UndoHistory;

struct DuplicateRequest {
    int count = 1;
    double dx = 0, dy = 0;
};

// Appends count copies of source to the page, copy k moved by k·(dx, dy), unselected.
void duplicateObject(TKomplex& page, Tsimple& source, const DuplicateRequest& request);
// Degrees as entered to the stored angle: tenths of a degree in 0 .. 3599.
int32_t angleFromDegrees(double degrees);

class ObjectCommands {
  public:
    ObjectCommands(UndoHistory& undo, QWidget* dialogParent);

    void group();
    void ungroup();
    void decompose();
    void bringToFront();
    void sendToBack();
    void selectAll();
    void duplicate();
    void rotate();
    void align(AlignButton button);

    // The dialogs; tests answer them directly. Nothing: cancelled.
    std::function<std::optional<DuplicateRequest>()> askDuplicate;
    std::function<std::optional<double>(double degrees)> askAngle;
    // The text or formula editor marks its whole text and returns true when it is active.
    std::function<bool()> editorSelectAll;

  private:
    UndoHistory& undo_;
};

} // namespace papyrin
