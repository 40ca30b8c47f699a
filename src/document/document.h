#pragma once
// The open document as a whole: its pages in the program state.
#include <cstddef>

namespace papyrin {

// Frees every page and starts over with one empty page as the current page; the document
// is untitled and saved, the header and footer texts are empty.
void ClearDocument();

// Makes sure there is at least one page and a current page.
void EnsureDocument();

// Position of the current page in the page list, or the last position when the current
// container is not one of the pages (a construction under editing, say).
size_t CurrentPageIndex();

// The paper follows the orientation: 21.0 x 29.6 cm upright, 29.6 x 21.0 cm across.
void FitPaperToOrientation();

} // namespace papyrin
