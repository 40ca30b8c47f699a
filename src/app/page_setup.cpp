#include "app/page_setup.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/numbers.h"
#include "text/ftext.h"

#include <algorithm>

namespace papyrin {
namespace {

double* marginField(ProgramState& st, size_t which) {
    double* fields[] = {&st.MarginLeft, &st.MarginRight, &st.MarginTop, &st.MarginBottom};
    return fields[which];
}

// Formula texts go to the top-left margin, everything else moves with it. No grid snap:
// the objects keep their distance to the margin exactly.
void followMargins(TKomplex& page, double dx, double dy) {
    const ProgramState& st = state();
    for (auto& child : page.Children) {
        if (child->TypeTag == TFText::Code) {
            child->SetX(st.MarginLeft);
            child->SetY(st.MarginTop);
        } else {
            child->SetX(child->X() + dx);
            child->SetY(child->Y() + dy);
        }
    }
}

} // namespace

void setDocumentOrientation(bool landscape) {
    ProgramState& st = state();
    st.Orientation = landscape ? 1 : 0;
    FitPaperToOrientation();
}

PageSetup currentPageSetup() {
    ProgramState& st = state();
    PageSetup setup;
    setup.landscape = st.Orientation == 1;
    for (size_t i = 0; i < 4; ++i)
        setup.marginsMm[i] = nearest(*marginField(st, i) * 10);
    return setup;
}

void applyPageSetup(const PageSetup& setup) {
    ProgramState& st = state();
    const double oldLeft = st.MarginLeft, oldTop = st.MarginTop;
    setDocumentOrientation(setup.landscape);
    for (size_t i = 0; i < 4; ++i)
        *marginField(st, i) = std::clamp(setup.marginsMm[i], 0, 100) / 10.0;
    if (st.ClearUndo) st.ClearUndo();
    st.DocumentSaved = false;
    for (auto& page : st.PageList)
        followMargins(*page, st.MarginLeft - oldLeft, st.MarginTop - oldTop);
    if (st.LayoutChanged) st.LayoutChanged();
}

HeaderFooterTexts currentHeaderFooter() {
    HeaderFooterTexts texts;
    std::copy(std::begin(state().HeaderFooter), std::end(state().HeaderFooter), texts.begin());
    return texts;
}

void applyHeaderFooter(const HeaderFooterTexts& texts) {
    ProgramState& st = state();
    std::copy(texts.begin(), texts.end(), std::begin(st.HeaderFooter));
    st.DocumentSaved = false;
}

} // namespace papyrin
