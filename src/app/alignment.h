#pragma once
// The arrangements of the align window on the selected objects of a page: to a common
// edge or middle, equal gaps, centred between the margins or two guide lines. Guide lines
// serve as references and bounds and are never moved themselves.
#include <cstdint>

namespace papyrin {

class TKomplex;

enum class AlignButton : uint8_t {
    Left = 1,
    Right = 2,
    CentreX = 3,
    GapsVertical = 4,
    Top = 5,
    Bottom = 6,
    CentreY = 7,
    GapsHorizontal = 8,
    CentreBetweenLeftRight = 9,
    CentreBetweenTopBottom = 10,
};

// Moves the selected objects of the page as the button says; false when nothing moved
// for want of a reference or of enough objects.
bool alignSelection(TKomplex& page, AlignButton button);

} // namespace papyrin
