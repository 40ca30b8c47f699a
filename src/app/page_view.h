#pragma once
// The page image on screen: a page-sized image in memory that the objects paint on, shown
// inside the scroll box of the main window.
#include "platform/image_canvas.h"

#include <QWidget>

namespace papyrin {

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Sizes the page image for the current scales and paper size and repaints it.
    void resizeToPage();
    // Repaints the whole page image from the document.
    void redrawPage();
    ImageCanvas& canvas() { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageCanvas canvas_;
};

} // namespace papyrin
