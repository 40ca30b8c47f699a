#pragma once
// The page image on screen (`sheet`): a page-sized image in memory that the objects paint
// on, shown inside the scroll box of the main window. Scrolling moves the drawn pixels;
// objects are drawn only when the page changes.
#include "platform/image_canvas.h"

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
    // Repaints the whole page image from the document.
    void redrawPage();
    ImageCanvas& canvas() { return canvas_; }

    // Told the pointer position in page pixels while it moves over the page.
    std::function<void(QPoint)> onPointer;
    // Told every press, move and release of the pointer on the page.
    std::function<void(QMouseEvent*)> onMouse;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ImageCanvas canvas_;
};

} // namespace papyrin
