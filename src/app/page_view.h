#pragma once
// The page image on screen (`sheet`): a page-sized image in memory that the objects paint
// on, shown inside the scroll box of the main window. Scrolling moves the drawn pixels;
// objects are drawn only when the page changes. A redraw paints the visible part at once
// and the rest of a large page in bands while the program is idle, so that a zoom step
// shows its page without waiting for parts that are not on the screen.
#include "platform/image_canvas.h"

#include <QRegion>
#include <QWidget>

#include <functional>

namespace papyrin {

// Page pixels and centimetres at the current scales.
QPointF PixelToCm(QPoint pixel);
QPoint CmToPixel(QPointF cm);

struct SnappedPoint {
    QPointF cm;
    QPoint pixel;
};
// A pointer position for placing or dragging: on the grid lattice (counted from the top
// and left margins) when the grid is magnetic and formula text is not being written.
SnappedPoint SnapPoint(QPoint pixel);

class PageView : public QWidget {
    Q_OBJECT
  public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Makes the page image that size. False when it cannot be made: the image before
    // stays as it was.
    bool resizeBitmap(QSize size);
    // Repaints the whole page image from the document: the visible part now, the rest
    // in idle time (or as soon as it is shown).
    void redrawPage();
    // Draws whatever part of the page is still waiting to be drawn.
    void completeDrawing();
    // Repairs an area of the page image (page pixels): its visible part now, the rest as
    // soon as it is shown, so that a tall area (a long text being edited) costs only
    // what the view shows.
    void repairArea(const QRect& area);
    // True while part of the page waits to be drawn.
    bool drawingPending() const { return !pending_.isEmpty(); }
    // True while bands of a redraw wait for idle time (parts repaired out of sight wait
    // until they are shown instead).
    bool drawingQueued() const { return bandQueued_; }
    ImageCanvas& canvas() { return canvas_; }
    // Room beside the paper on the right (pixels), where a text being edited may run past
    // the paper's edge and the view can still scroll to it; 0 takes it away.
    void setRoomBeside(int pixels);

    // Told the pointer position in page pixels while it moves over the page.
    std::function<void(QPoint)> onPointer;
    // Told every press, move and release of the pointer on the page.
    std::function<void(QMouseEvent*)> onMouse;
    // Paints over the page image after the objects of an area were drawn (the formula
    // grid); the painter is clipped to the area.
    std::function<void(QPainter&, const QRect&)> overlay;
    // Paints over the shown image without entering it (caret, selection, ruler line), so
    // that blinking and dragging them never redraws objects.
    std::function<void(QPainter&, const QRect&)> decorate;
    // Draws that area of the page image again now and shows it.
    void repaintArea(const QRect& area);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void drawArea(const QRect& area);
    // What the owner paints over the page's objects in that area (the formula grid).
    void paintOverlay(const QRect& area);
    void drawPendingIn(const QRegion& region);
    void drawNextBand();

    ImageCanvas canvas_;
    QRegion pending_; // page pixels not yet drawn since the last redraw
    int roomBeside_ = 0;
    bool bandQueued_ = false;
};

} // namespace papyrin
