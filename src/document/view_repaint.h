#pragma once
#include "platform/pixel_rect.h"

namespace papyrin {

// Repaints an area of the page view (the whole visible area when null): paper colour, the
// margin frame, then the current page, all clipped to the area.
void repaintView(const PixelRect* area);

} // namespace papyrin
