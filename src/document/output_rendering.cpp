/*
 * Switches the shared program state's output target, and optionally its scales, for the lifetime
 * of an OutputRendering. The listed objects' pixel copies are recomputed on entry and again after
 * the old values return.
 */
#include "document/output_rendering.h"

#include "document/program_state.h"
#include "document/simple.h"

namespace papyrin {

bool renderingForOutput() {
    return state().Output != RenderTarget::Screen;
}

OutputRendering::OutputRendering(RenderTarget target)
    : oldX_(state().ScaleX), oldY_(state().ScaleY), oldTarget_(state().Output) {
    state().Output = target;
}

OutputRendering::OutputRendering(RenderTarget target, double scaleX, double scaleY,
                                 std::vector<Tsimple*> objects)
    : OutputRendering(target) {
    objects_ = std::move(objects);
    scaled_ = true;
    state().ScaleX = scaleX;
    state().ScaleY = scaleY;
    for (Tsimple* o : objects_)
        o->UpdatePixels();
}

OutputRendering::~OutputRendering() {
    state().Output = oldTarget_;
    // The target-only constructor changed no scales or pixels, so only the target is restored.
    if (!scaled_) return;
    state().ScaleX = oldX_;
    state().ScaleY = oldY_;
    // This runs after the scales are restored, so the pixels match the view again.
    for (Tsimple* o : objects_)
        o->UpdatePixels();
}

} // namespace papyrin
