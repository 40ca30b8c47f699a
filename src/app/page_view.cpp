#include "app/page_view.h"

#include "document/program_state.h"
#include "document/view_repaint.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QPaintEvent>
#include <QPainter>

namespace papyrin {

PageView::PageView(QWidget* parent) : QWidget(parent), canvas_(QSize(1, 1)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.onFlush = [this](const PixelRect& area) { update(area.toQRect()); };
    state().View = &canvas_;
}

PageView::~PageView() {
    if (state().View == &canvas_)
        state().View = nullptr;
}

void PageView::resizeToPage() {
    const ProgramState& st = state();
    const QSize size(std::max(1, nearest(st.ScaleX * st.PageWidthCm)),
                     std::max(1, nearest(st.ScaleY * st.PageHeightCm)));
    canvas_.resize(size);
    setFixedSize(size);
    redrawPage();
}

void PageView::redrawPage() {
    repaintView(nullptr);
    const ProgramState& st = state();
    if (!st.PageFrame) {
        // Until the page has its own frame object, show the margins as a thin grey frame.
        QPainter* p = canvas_.painter();
        p->save();
        p->setPen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(st.MarginLeft * st.ScaleX, st.MarginTop * st.ScaleY,
                           (st.PageWidthCm - st.MarginLeft - st.MarginRight) * st.ScaleX,
                           (st.PageHeightCm - st.MarginTop - st.MarginBottom) * st.ScaleY));
        p->restore();
    }
    update();
}

void PageView::paintEvent(QPaintEvent* event) {
    canvas_.endPainting();
    QPainter p(this);
    p.drawImage(event->rect(), canvas_.image(), event->rect());
}

} // namespace papyrin
