#include "document/view_repaint.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/canvas.h"
#include "platform/view_canvas.h"

#include <QPainter>

namespace papyrin {

namespace {

// Paper colour and the margin frame over the area, then the page as drawPage draws it, all
// clipped to the area; then the area (as drawPage left it) is shown.
template <typename DrawPage> void paintViewArea(PixelRect area, DrawPage drawPage) {
    ProgramState& st = state();
    if (!st.View || !st.View->painter()) return;
    QPainter& p = *st.View->painter();
    p.save();
    p.setClipRect(area.toQRect());
    p.fillRect(area.toQRect(), colorFromRgb(st.PaperColor));
    const RenderContext rc = screenContext();
    // Also in a part: the paper colour just covered whatever of the frame lay there.
    if (st.PageFrame) {
        PixelRect frameClip = area;
        st.PageFrame->Draw(p, rc, 0, 0, &frameClip);
    }
    if (st.CurrentPage) drawPage(p, rc, area);
    p.restore();
    st.View->flush(area);
}

} // namespace

void repaintView(const PixelRect* area) {
    ProgramState& st = state();
    if (!st.View || !st.View->painter()) return;
    paintViewArea(area ? *area : st.View->clipArea(),
                  [&](QPainter& p, const RenderContext& rc, PixelRect& clip) {
                      st.CurrentPage->Draw(p, rc, 0, 0, &clip);
                  });
}

void drawViewBand(const PixelRect& band) {
    paintViewArea(band, [](QPainter& p, const RenderContext& rc, PixelRect& clip) {
        state().CurrentPage->DrawBand(p, rc, 0, 0, clip);
    });
}

} // namespace papyrin
