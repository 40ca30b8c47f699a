#pragma once
#include "platform/pixel_rect.h"

namespace papyrin {

// Repaints an area of the page view (the whole visible area when null): paper colour, the
// margin frame when the whole area is painted or forceFrame is set, then the current page
// clipped to the area.
void repaintView(const PixelRect* area, bool forceFrame = false);

} // namespace papyrin
