#pragma once
// "Als Lösung markieren" and "Lösungen anzeigen": marking the selected objects as belonging
// to the solution (one undo step), and showing or hiding the solutions on the screen. The
// choice to show them is the teacher's view of every document, kept between sessions in a
// small file of its own in the program directory beside the configuration.
#include <QString>

namespace papyrin {

class TKomplex;
class UndoHistory;

// Marks the selected objects of the page as solution, or unmarks them when every one is
// marked already; one undo step "Lösung". Marked objects that the screen hides are
// deselected. False when nothing was selected.
bool toggleSolutionMarks(TKomplex& page, UndoHistory& undo);

// Shows or hides the solutions on the screen; hidden ones leave the selection. The caller
// repaints the page (the window draws its visible part first).
void showSolutions(TKomplex* page, bool on);

// The remembered choice in the directory (shown when nothing was remembered) and writing
// it back; a file that cannot be written is ignored, the choice is a convenience.
bool readShowSolutions(const QString& directory);
void writeShowSolutions(const QString& directory, bool on);

} // namespace papyrin
