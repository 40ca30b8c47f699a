/*
 * Reads and writes the document's orientation, margins and header and footer texts for the setup
 * dialogs. Margins are held in centimetres in the document and handed over in whole millimetres.
 * Applying a setup shifts each page's objects by how far the top-left margin moved.
 */
#include "app/page_setup.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/numbers.h"
#include "text/ftext.h"

#include <algorithm>

namespace papyrin {
namespace {

// Index 0 to 3 in the order left, right, top, bottom, the same order as PageSetup::marginsMm; it
// must be below 4.
double* marginField(Document& doc, size_t which) {
    double* fields[] = {&doc.MarginLeft, &doc.MarginRight, &doc.MarginTop, &doc.MarginBottom};
    return fields[which];
}

// Formula texts go to the top-left margin, everything else moves with it. No grid snap:
// the objects keep their distance to the margin exactly.
void followMargins(TKomplex& page, double dx, double dy) {
    for (auto& child : page.Children) {
        if (child->TypeTag == TFText::Code) {
            child->SetX(document().MarginLeft);
            child->SetY(document().MarginTop);
        } else {
            child->SetX(child->X() + dx);
            child->SetY(child->Y() + dy);
        }
    }
}

} // namespace

void setDocumentOrientation(bool landscape) {
    document().Orientation = landscape ? 1 : 0;
    FitPaperToOrientation();
}

PageSetup currentPageSetup() {
    PageSetup setup;
    setup.landscape = document().Orientation == 1;
    for (size_t i = 0; i < 4; ++i)
        setup.marginsMm[i] = nearest(*marginField(document(), i) * 10);
    return setup;
}

void applyPageSetup(const PageSetup& setup) {
    // Taken before the new margins are written, since the shift is new minus old: a left margin
    // going from 2.0 to 2.5 cm moves objects 0.5 cm right.
    const double oldLeft = document().MarginLeft, oldTop = document().MarginTop;
    setDocumentOrientation(setup.landscape);
    for (size_t i = 0; i < 4; ++i)
        *marginField(document(), i) = std::clamp(setup.marginsMm[i], 0, 100) / 10.0;
    document().undo().Clear();
    document().setChanged();
    for (auto& page : document().PageList)
        followMargins(*page, document().MarginLeft - oldLeft, document().MarginTop - oldTop);
    // LayoutChanged is called only when a handler is set.
    if (document().LayoutChanged) document().LayoutChanged();
}

HeaderFooterTexts currentHeaderFooter() {
    HeaderFooterTexts texts;
    std::copy(std::begin(document().HeaderFooter), std::end(document().HeaderFooter),
              texts.begin());
    return texts;
}

void applyHeaderFooter(const HeaderFooterTexts& texts) {
    std::copy(texts.begin(), texts.end(), std::begin(document().HeaderFooter));
    document().setChanged();
}

} // namespace papyrin
