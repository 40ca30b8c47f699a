#include "document/view_repaint.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/canvas.h"
#include "platform/view_canvas.h"

#include <QPainter>

namespace papyrin {

void repaintView(const PixelRect* area) {
    ProgramState& st = state();
    if (!st.View || !st.View->painter()) return;
    QPainter& p = *st.View->painter();
    PixelRect clip = area ? *area : st.View->clipArea();
    p.save();
    p.setClipRect(clip.toQRect());
    p.fillRect(clip.toQRect(), colorFromRgb(st.PaperColor));
    const RenderContext rc = screenContext();
    // Also in a part: the paper colour just covered whatever of the frame lay there.
    if (st.PageFrame) st.PageFrame->Draw(p, rc, 0, 0, &clip);
    if (st.CurrentPage) st.CurrentPage->Draw(p, rc, 0, 0, &clip);
    p.restore();
    st.View->flush(clip);
}

} // namespace papyrin
