/*
 * Switches, inserts and deletes the pages of document().PageList through state().CurrentPage.
 * Every command first runs leaveCurrentPage, so the undo stack is empty and nothing is selected
 * even when the command is declined or changes nothing.
 */
#include "app/page_commands.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/messages.h"

namespace papyrin {
namespace {

// What every page command does before it touches the pages.
void leaveCurrentPage() {
    ProgramState& st = state();
    document().undo().Clear();
    // EnsureDocument runs before CurrentPage is dereferenced on the next line.
    EnsureDocument();
    st.CurrentPage->DeselectAll();
}

void showPage(size_t index) {
    ProgramState& st = state();
    // index must lie within PageList; callers pass the current index or one of its neighbours.
    st.CurrentPage = document().PageList[index].get();
    st.CurrentPage->UpdatePixels();
}

void insertEmptyPage(size_t index) {
    // Inserting at the current index puts the new page before the current one, and the new page
    // takes its number: on page 2 (index 1) the new page becomes page 2.
    document().PageList.insert(document().PageList.begin() + std::ptrdiff_t(index),
                               std::make_unique<TSeite>());
    showPage(index);
}

} // namespace

bool PreviousPage() {
    leaveCurrentPage();
    const size_t at = CurrentPageIndex();
    if (at == 0) return false;
    showPage(at - 1);
    return true;
}

bool NextPage() {
    leaveCurrentPage();
    const size_t at = CurrentPageIndex();
    if (at + 1 < document().PageList.size()) {
        showPage(at + 1);
        return true;
    }
    if (messages().ask("Leere Seite an das Dokument anfügen?", MsgIcon::Confirmation,
                       MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    // An empty page at the end changes nothing that would be saved worth asking about.
    insertEmptyPage(at + 1);
    return true;
}

bool InsertPage() {
    leaveCurrentPage();
    const size_t at = CurrentPageIndex();
    const QString question = "Wollen Sie eine neue Seite Nr." + QString::number(at + 1) +
                             " einfügen? " +
                             "(Zum Anhängen von Seiten benutzen Sie bitte den Menüpunkt "
                             "\"Nächste Seite\".)";
    if (messages().ask(question, MsgIcon::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    insertEmptyPage(at);
    document().setChanged();
    return true;
}

bool DeletePage() {
    leaveCurrentPage();
    if (messages().ask("Soll die aktuelle Seite wirklich entfernt werden?", MsgIcon::Confirmation,
                       MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    ProgramState& st = state();
    document().setChanged();
    const size_t at = CurrentPageIndex();
    // CurrentPage is cleared before erase destroys the page it points to.
    st.CurrentPage = nullptr;
    document().PageList.erase(document().PageList.begin() + std::ptrdiff_t(at));
    if (document().PageList.empty()) document().PageList.push_back(std::make_unique<TSeite>());
    // With 3 pages, deleting index 2 leaves 2 pages, so min(2, 1) shows index 1, the new last
    // page. Deleting the only page shows its empty replacement at index 0.
    showPage(std::min(at, document().PageList.size() - 1));
    return true;
}

} // namespace papyrin
