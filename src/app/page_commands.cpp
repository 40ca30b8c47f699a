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
    if (st.ClearUndo) st.ClearUndo();
    EnsureDocument();
    st.CurrentPage->DeselectAll();
}

void showPage(size_t index) {
    ProgramState& st = state();
    st.CurrentPage = st.PageList[index].get();
    st.CurrentPage->UpdatePixels();
}

void insertEmptyPage(size_t index) {
    ProgramState& st = state();
    st.PageList.insert(st.PageList.begin() + std::ptrdiff_t(index), std::make_unique<TSeite>());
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
    if (at + 1 < state().PageList.size()) {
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
    state().DocumentSaved = false;
    return true;
}

bool DeletePage() {
    leaveCurrentPage();
    if (messages().ask("Soll die aktuelle Seite wirklich entfernt werden?", MsgIcon::Confirmation,
                       MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    ProgramState& st = state();
    st.DocumentSaved = false;
    const size_t at = CurrentPageIndex();
    st.CurrentPage = nullptr;
    st.PageList.erase(st.PageList.begin() + std::ptrdiff_t(at));
    if (st.PageList.empty()) st.PageList.push_back(std::make_unique<TSeite>());
    showPage(std::min(at, st.PageList.size() - 1));
    return true;
}

} // namespace papyrin
