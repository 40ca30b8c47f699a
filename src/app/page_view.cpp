#include "app/page_view.h"

#include "document/document.h"
#include "document/program_state.h"
#include "document/view_repaint.h"
#include "platform/numbers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

double snapped(double value, double origin, double step) {
    return origin + step * std::nearbyint((value - origin) / step);
}

} // namespace

QPointF PixelToCm(QPoint pixel) {
    const ProgramState& st = state();
    return {pixel.x() / st.ScaleX, pixel.y() / st.ScaleY};
}

QPoint CmToPixel(QPointF cm) {
    const ProgramState& st = state();
    return {nearest(cm.x() * st.ScaleX), nearest(cm.y() * st.ScaleY)};
}

SnappedPoint SnapPoint(QPoint pixel) {
    const ProgramState& st = state();
    QPointF cm = PixelToCm(pixel);
    if (!st.GridMagnetic || st.ToolMode == FormulaTool || st.GridWidth <= 0 || st.GridHeight <= 0)
        return {cm, pixel};
    cm = {snapped(cm.x(), document().MarginLeft, st.GridWidth),
          snapped(cm.y(), document().MarginTop, st.GridHeight)};
    return {cm, CmToPixel(cm)};
}

PageView::PageView(QWidget* parent) : QWidget(parent), canvas_(QSize(1, 1)) {
    setObjectName("sheet");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas_.onFlush = [this](const PixelRect& area) { update(area.toQRect()); };
    state().View = &canvas_;
}

PageView::~PageView() {
    if (state().View == &canvas_) state().View = nullptr;
}

bool PageView::resizeBitmap(QSize size) {
    const QSize before = canvas_.image().size();
    // The old image goes first, so that two large images never live at the same time. The
    // new one is not cleared: a redraw paints every pixel before it is shown.
    canvas_.resize(QSize(1, 1));
    canvas_.resize(size, false);
    const bool made = !canvas_.image().isNull();
    if (!made) canvas_.resize(before);
    pending_ = QRegion(canvas_.image().rect());
    roomBeside_ = 0;
    setFixedSize(canvas_.image().size());
    return made;
}

void PageView::setRoomBeside(int pixels) {
    pixels = std::max(pixels, 0);
    if (pixels == roomBeside_) return;
    roomBeside_ = pixels;
    setFixedSize(canvas_.image().width() + pixels, canvas_.image().height());
}

void PageView::redrawPage() {
    pending_ = QRegion(canvas_.image().rect());
    const QRect visible = visibleRegion().boundingRect();
    // A page that is mostly in view is drawn in one pass: a second pass for the little
    // that is not would draw every object across the edge of the view again, for a
    // wait too short to matter.
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    const QRect page = canvas_.image().rect();
    if (visible.isEmpty() || 2 * area(page) <= 3 * area(visible)) {
        completeDrawing();
    } else {
        // A page little wider than the view is drawn first in the rows in view across its
        // whole width, so that the rest is two bands and not strips beside the view.
        const bool wholeRows = 2 * page.width() <= 3 * visible.width();
        drawPendingIn(wholeRows ? QRect(page.left(), visible.top(), page.width(), visible.height())
                                : visible);
        if (!pending_.isEmpty() && !bandQueued_) {
            bandQueued_ = true;
            QTimer::singleShot(0, this, &PageView::drawNextBand);
        }
    }
    update();
}

void PageView::completeDrawing() {
    drawPendingIn(pending_);
}

void PageView::repairArea(const QRect& area) {
    const QRect visible = visibleRegion().boundingRect();
    pending_ += QRegion(area.intersected(canvas_.image().rect())).subtracted(visible);
    const QRect now = area.intersected(visible);
    if (now.isEmpty()) return;
    const PixelRect r{now.left(), now.top(), now.right() + 1, now.bottom() + 1};
    repaintView(&r);
    paintOverlay(now);
}

void PageView::paintOverlay(const QRect& area) {
    if (!overlay) return;
    QPainter* p = canvas_.painter();
    if (!p) return;
    p->save();
    p->setClipRect(area);
    overlay(*p, area);
    p->restore();
}

void PageView::repaintArea(const QRect& area) {
    const QRect inside = area.intersected(canvas_.image().rect());
    if (inside.isEmpty()) return;
    pending_ -= inside;
    drawArea(inside);
    update(inside);
}

void PageView::drawArea(const QRect& area) {
    drawViewBand({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    paintOverlay(area);
}

void PageView::drawPendingIn(const QRegion& region) {
    const QRegion todo = pending_.intersected(region);
    if (todo.isEmpty()) return;
    pending_ -= todo;
    for (const QRect& r : todo)
        drawArea(r);
}

// One band of the page a pass, so that the program stays responsive while a large page
// is drawn. Each band visits every object and draws again those that cross its edges:
// bands of about three million pixels (512 rows at the largest zoom) keep a pass short
// and that overhead small, taller the narrower the page.
void PageView::drawNextBand() {
    bandQueued_ = false;
    if (pending_.isEmpty()) return;
    constexpr qint64 BandPixels = 3'000'000;
    const QRect first = pending_.boundingRect();
    const int rows = int(std::max<qint64>(512, BandPixels / std::max(1, first.width())));
    drawPendingIn(QRect(first.left(), first.top(), first.width(), rows));
    if (!pending_.isEmpty()) {
        bandQueued_ = true;
        QTimer::singleShot(0, this, &PageView::drawNextBand);
    }
}

void PageView::paintEvent(QPaintEvent* event) {
    // A part scrolled into view before its band came is drawn now.
    drawPendingIn(event->region());
    canvas_.endPainting();
    QPainter p(this);
    const QRect paper = event->rect().intersected(canvas_.image().rect());
    p.drawImage(paper, canvas_.image(), paper);
    const QRegion beside = QRegion(event->rect()).subtracted(canvas_.image().rect());
    for (const QRect& r : beside)
        p.fillRect(r, palette().color(QPalette::Dark));
    if (decorate) decorate(p, event->rect());
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (onPointer) onPointer(event->position().toPoint());
    if (onMouse) onMouse(event);
    QWidget::mouseMoveEvent(event);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (onMouse) onMouse(event);
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouse) onMouse(event);
}

} // namespace papyrin
