#pragma once
// Output draws a copy of what it shows, never the objects on the screen: the copy's pixel
// copies follow the output's scales while the screen's stay as they are, and what the
// user does meanwhile (events run between printed sheets) cannot reach the output.
#include "document/render_context.h"

#include <memory>

namespace papyrin {

class Tsimple;

// A deep copy of the object (a page stays a page; pictures share their pixels) with its
// pixel copies at the context's scales; null when it could not be copied.
std::unique_ptr<Tsimple> outputCopy(Tsimple& object, const RenderContext& rc);

} // namespace papyrin
