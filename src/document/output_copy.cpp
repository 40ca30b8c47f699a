/*
 * Copies the object for output and recomputes the copy's pixel copies at the context's scales.
 */
#include "document/output_copy.h"

#include "document/simple.h"

namespace papyrin {

std::unique_ptr<Tsimple> outputCopy(Tsimple& object, const RenderContext& rc) {
    std::unique_ptr<Tsimple> copy = object.CopyForOutput();
    if (copy) copy->UpdatePixelsAt(rc.ScaleX, rc.ScaleY);
    return copy;
}

} // namespace papyrin
