#include "document/view_repaint.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/canvas.h"
#include "platform/view_canvas.h"

#include <QPainter>

namespace papyrin {

void repaintView(const PixelRect* area, bool forceFrame) {
    ProgramState& st = state();
    if (!st.View || !st.View->painter()) return;
    QPainter& p = *st.View->painter();
    PixelRect clip = area ? *area : st.View->clipArea();
    p.save();
    p.setClipRect(clip.toQRect());
    p.fillRect(clip.toQRect(), colorFromRgb(st.PaperColor));
    const RenderContext rc = screenContext();
    if (st.PageFrame && (!area || forceFrame)) st.PageFrame->Draw(p, rc, 0, 0, nullptr);
    if (st.CurrentPage) st.CurrentPage->Draw(p, rc, 0, 0, &clip);
    p.restore();
    st.View->flush(clip);
}

} // namespace papyrin
