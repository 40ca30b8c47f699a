#pragma once
// The page setup of the document (orientation and margins) and its header and footer
// texts, as the dialogs hand them over. Changing the margins keeps every object in its
// place relative to the top-left margin; formula texts stand at the margins.
#include <QByteArray>

#include <array>

namespace papyrin {

struct PageSetup {
    bool landscape = false;
    // Margins in whole millimetres: left, right, top, bottom.
    std::array<int, 4> marginsMm{20, 20, 20, 20};
};

PageSetup currentPageSetup();
// The orientation with its paper size (the view is not told).
void setDocumentOrientation(bool landscape);
// Takes the setup into the document: the undo history is emptied (its snapshots hold the
// old places), the document is changed and the view is told the layout changed.
void applyPageSetup(const PageSetup& setup);

using HeaderFooterTexts = std::array<QByteArray, 6>;
HeaderFooterTexts currentHeaderFooter();
void applyHeaderFooter(const HeaderFooterTexts& texts);

} // namespace papyrin
