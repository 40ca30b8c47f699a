#pragma once
// An output copy drawn into a picture in horizontal bands, on several threads at once: the
// copy's state is only read while it is drawn (its caches are guarded), so that each
// thread paints its own rows of the one picture.
#include "document/render_context.h"

#include <QImage>

namespace papyrin {

class Tsimple;

// Draws the object with its corner at (dx, dy) pixels into the image, in bands on up to
// `threads` threads (1: in this thread alone, as one band). A group draws in each band only
// the children that reach into the band or within a centimetre of it, so that wide pens and
// arrow heads that stand out of their boxes still reach the next band.
void drawInBands(Tsimple& object, const RenderContext& rc, QImage& image, int32_t dx, int32_t dy,
                 int threads);

// The threads a batch command draws with: one per processor.
int drawingThreads();

} // namespace papyrin
