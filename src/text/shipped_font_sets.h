#pragma once
// The special-character sets the program ships as "F2.pyf" ... "F8.pyf": Greek letters,
// operators and relations, arrows and logic, sets and numbers, geometry and units,
// typographic signs, and the pieces of tall brackets. Every glyph is one that an installed
// face holds at an 8-bit code, so that the key shows what paper and PDF get.
#include "text/font_set.h"

#include <vector>

namespace papyrin {

// The records of a shipped set (2..8), unshifted and shifted per key.
std::vector<FontSetRecord> shippedFontSet(int set);

} // namespace papyrin
