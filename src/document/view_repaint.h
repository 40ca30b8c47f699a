#pragma once
#include "platform/pixel_rect.h"

namespace papyrin {

// Repaints an area of the page view (the whole visible area when null): paper colour, the
// margin frame, then the current page, all clipped to the area.
void repaintView(const PixelRect* area);
// Draws one band of a page being drawn anew: paper colour, the margin frame and the
// objects of the current page that reach into the band (see TKomplex::DrawBand), clipped
// to the band. The same pixels as repaintView of the band, without repainting every object
// that the touched ones touch in turn.
void drawViewBand(const PixelRect& band);

} // namespace papyrin
