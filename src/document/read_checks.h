#pragma once
// Checks of freshly read objects. A kind whose records can hold something it cannot use
// (a term that does not compile) lists the problem here, and the user hears about all of
// them in one message per opened, inserted or pasted document instead of on every drawing.
#include <QStringList>

#include <vector>

namespace papyrin {

class Tsimple;

// Adds the texts of the object's problems to the list (the object alone; groups are
// walked by the caller).
using ReadCheck = void (*)(const Tsimple& object, QStringList& problems);

// Installs a check (once; installing it again changes nothing).
void addReadCheck(ReadCheck check);
// The installed checks, and putting exactly these back (tests start each from the same).
std::vector<ReadCheck> readChecks();
void restoreReadChecks(std::vector<ReadCheck> list);
// Runs every check over the object and, for groups, all their descendants.
void collectReadProblems(const Tsimple& root, QStringList& problems);
// Shows the problems, each once, in one error message; nothing when there are none.
void showReadProblems(const QStringList& problems);

} // namespace papyrin
