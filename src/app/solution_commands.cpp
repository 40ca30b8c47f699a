/*
 * Toggles the solution flag of page objects, switches their display and keeps the display choice
 * between runs. Both commands run deselectHidden, which drops selected objects that isSelectable
 * rejects and forgets the page's RememberedChild once it is unselected. The choice lives in a
 * single "Loesungen=" line of a file in the given directory.
 */
#include "app/solution_commands.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/solution_marks.h"
#include "document/undo_stack.h"
#include "document/view_repaint.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace papyrin {
namespace {

constexpr const char* ViewFileName = "ANSICHT.INI";
constexpr const char* ShowKey = "Loesungen=";

void deselectHidden(TKomplex& page) {
    for (auto& child : page.Children)
        if (child->IsSelected && !isSelectable(*child)) child->SetSelected(false);
    if (page.RememberedChild && !page.RememberedChild->IsSelected) page.RememberedChild = nullptr;
}

void redraw(TKomplex& page) {
    page.HideSelectionMarks();
    repaintView(nullptr);
    page.HideSelectionMarks();
}

} // namespace

bool toggleSolutionMarks(TKomplex& page, UndoHistory& undo) {
    std::vector<Tsimple*> selected;
    for (auto& child : page.Children)
        if (child->IsSelected) selected.push_back(child.get());
    // Returning before the undo push keeps an empty selection out of the history.
    if (selected.empty()) return false;
    undo.Push(QStringLiteral("Lösung"));
    // A mixed selection becomes all marked; only an all-marked selection is unmarked.
    const bool mark =
        !std::all_of(selected.begin(), selected.end(), [](Tsimple* o) { return o->IsSolution; });
    for (Tsimple* object : selected)
        object->IsSolution = mark;
    deselectHidden(page);
    document().setChanged();
    redraw(page);
    return true;
}

void showSolutions(TKomplex* page, bool on) {
    state().ShowSolutions = on;
    if (page) deselectHidden(*page);
}

bool readShowSolutions(const QString& directory) {
    QFile file(QDir(directory).filePath(ViewFileName));
    // A missing file or key, and any value other than "0", all mean shown.
    if (!file.open(QIODevice::ReadOnly)) return true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(256).trimmed();
        if (line.startsWith(ShowKey)) return line.mid(qsizetype(qstrlen(ShowKey))) != "0";
    }
    return true;
}

void writeShowSolutions(const QString& directory, bool on) {
    QSaveFile file(QDir(directory).filePath(ViewFileName));
    if (!file.open(QIODevice::WriteOnly)) return;
    // The file is rewritten with this single line. QSaveFile replaces the old file only on commit,
    // so a failed write leaves it as it was.
    file.write(QByteArray(ShowKey) + (on ? "1" : "0") + "\n");
    file.commit();
}

} // namespace papyrin
