/*
 * Builds RenderContext values from the program state's preferences. outputContext sets the target,
 * scales, dash rule and transparency; screenContext adds the paper colour and picks the sheet from
 * ShowSolutions.
 */
#include "document/render_context.h"

#include "document/program_state.h"

namespace papyrin {

RenderContext screenContext() {
    const ProgramState& st = state();
    return screenContext(st.ScaleX, st.ScaleY);
}

RenderContext screenContext(double scaleX, double scaleY) {
    RenderContext rc = outputContext(RenderTarget::Screen, scaleX, scaleY);
    rc.PaperColor = state().PaperColor;
    rc.Sheet = state().ShowSolutions ? SheetKind::ScreenSolutions : SheetKind::ScreenTask;
    return rc;
}

RenderContext outputContext(RenderTarget target, double scaleX, double scaleY) {
    const ProgramState& st = state();
    RenderContext rc;
    rc.Target = target;
    rc.ScaleX = scaleX;
    rc.ScaleY = scaleY;
    const bool paper = target != RenderTarget::Screen;
    // For example, printing with DashIgnoreOnPrint off gives ThinDashes false even when the screen
    // setting is on.
    rc.ThinDashes = paper ? st.DashIgnoreOnPrint : st.DashIgnoreOnScreen;
    // The screen always keeps transparency; paper keeps it only when PicturePrintTransparency is
    // set.
    rc.PictureTransparency = !paper || st.PicturePrintTransparency;
    rc.InvisibleColor = st.InvisibleColor;
    return rc; // paper and pictures stay white
}

} // namespace papyrin
