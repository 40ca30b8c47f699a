#include "document/document.h"

#include "document/komplex.h"
#include "document/program_state.h"

namespace papyrin {

void ClearDocument() {
    ProgramState& st = state();
    st.CurrentPage = nullptr;
    st.PageList.clear();
    st.PageList.push_back(std::make_unique<TSeite>());
    st.CurrentPage = st.PageList.front().get();
    st.DocumentSaved = true;
    st.DocumentName = UntitledName;
    for (QByteArray& text : st.HeaderFooter)
        text.clear();
}

void EnsureDocument() {
    ProgramState& st = state();
    if (st.PageList.empty()) ClearDocument();
    if (!st.CurrentPage) st.CurrentPage = st.PageList.front().get();
}

size_t CurrentPageIndex() {
    const ProgramState& st = state();
    for (size_t i = 0; i < st.PageList.size(); ++i) {
        if (st.PageList[i].get() == st.CurrentPage) return i;
    }
    return st.PageList.empty() ? 0 : st.PageList.size() - 1;
}

void FitPaperToOrientation() {
    ProgramState& st = state();
    const bool landscape = st.Orientation == 1;
    st.PageWidthCm = landscape ? 29.6 : 21.0;
    st.PageHeightCm = landscape ? 21.0 : 29.6;
}

} // namespace papyrin
