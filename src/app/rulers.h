#pragma once
// The two rulers beside the page view: centimetre numbers along the top (HLin) and the
// left (Vlin), a label every few centimetres so that labels never crowd, and three ticks
// between two labels. They follow the scroll position of the page.
#include <QWidget>

#include <functional>

namespace papyrin {

// The smallest whole step s >= 1 with s * scale >= spacing.
int rulerLabelStep(double scale, double spacing);

class Ruler : public QWidget {
    Q_OBJECT
  public:
    // thickness: 15 pixels; offset: the width of the vertical ruler for the horizontal one.
    Ruler(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Where the page's top-left corner lies, in this ruler's coordinates.
    std::function<QPoint()> pageOrigin;
    // Where the page's visible area begins along the ruler (beside the other ruler).
    int leading = 0;

    // Repaints when the page moved since the last painting.
    void refreshIfScrolled();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int origin() const;
    void paintHorizontal(QPainter& p);
    void paintVertical(QPainter& p);

    Qt::Orientation orientation_;
    int paintedAt_ = 0;
};

} // namespace papyrin
