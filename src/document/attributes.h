#pragma once
// The attributes objects and the current drawing defaults share, as values: an outlined
// object is a LineAttributes, an area a FillAttributes, and taking or publishing the
// current attributes is one assignment.
#include <cstdint>

namespace papyrin {

struct LineAttributes {
    int32_t PenColor = 0x000000;
    uint8_t PenStyle = 0;
    double PenWidth = 0; // mm
};

struct FillAttributes {
    uint8_t FillStyle = 1;        // clear
    int32_t FillColor = 0xFFFFFF; // white
    int32_t BkMode = 1;           // transparent
};

} // namespace papyrin
