#include "document/output_copy.h"

#include "document/komplex.h"

namespace papyrin {

std::unique_ptr<Tsimple> outputCopy(Tsimple& object, const RenderContext& rc) {
    std::unique_ptr<Tsimple> copy;
    if (dynamic_cast<TSeite*>(&object)) {
        // The object stream knows a page only as a group; the page's own clipping stays.
        auto page = std::make_unique<TSeite>();
        page->Assign(object);
        copy = std::move(page);
    } else {
        copy = object.Clone();
    }
    if (copy) copy->UpdatePixelsAt(rc.ScaleX, rc.ScaleY);
    return copy;
}

} // namespace papyrin
