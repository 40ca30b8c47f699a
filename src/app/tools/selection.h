#pragma once
// Selecting on the page with the arrow tool: by click, by rubber band, the object under
// the pointer, and the objects that must move with the selection.
#include "platform/key_flags.h"
#include "platform/pixel_rect.h"

#include <cstdint>
#include <vector>

namespace papyrin {

class Tsimple;
class TKomplex;

// The object a click at the page pixel hits: from the top of the page downwards, points
// before everything else. Null when nothing is hit.
Tsimple* objectAt(TKomplex& page, int32_t x, int32_t y);

// A click: without Shift or Ctrl everything else is deselected first; the hit object's
// selection toggles; nothing hit deselects everything. The first object selected by
// click becomes the page's anchor, deselecting it clears the anchor.
void selectByClick(TKomplex& page, int32_t x, int32_t y, uint8_t keys);

// Selects every object whose turned corners lie inside the rectangle (page pixels, any
// orientation); without Ctrl the others are deselected first. A rectangle narrower and
// lower than the minimum drag size counts as a click at its start.
void selectByRectangle(TKomplex& page, const PixelRect& band, uint8_t keys);

struct ActiveObject {
    Tsimple* object = nullptr; // the selected object whose mark or interior is hit
    uint8_t zone = 0;
    Tsimple* described = nullptr; // the last selected object under the pointer
};
// The selected objects under the pointer, in list order (the frame of a construction
// is never hit).
ActiveObject activeObjectAt(TKomplex& page, int32_t x, int32_t y);

// The selected objects and, depth first, every object of the page built on one of them,
// each once, in the order found.
std::vector<Tsimple*> collectDragged(TKomplex& page);

} // namespace papyrin
