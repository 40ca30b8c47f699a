#pragma once
// The ruler line of formula mode: a dotted blue vertical line over the page's height at the
// wrap column. It belongs to the formula editor (whose ruler column it shows and sets) and
// is painted over the page image, so that dragging it never redraws objects.
#include <QRect>

class QPainter;

namespace papyrin {

class TFedit;

class TLinealLine {
  public:
    explicit TLinealLine(TFedit& editor) : editor_(editor) {}

    // Shown only while the editor wraps, and not on the page's right edge.
    bool shown() const;
    // The page pixels it covers (one pixel wide); empty when not shown.
    QRect pixelRect() const;
    // Whether a page pixel lies on it, within two pixels either side.
    bool near(QPoint pixel) const;
    // Moves it to a page pixel column; the editor keeps it inside the page and takes the
    // ruler column from it.
    void dragTo(int pixelX);
    void draw(QPainter& painter) const;

  private:
    TFedit& editor_;
};

} // namespace papyrin
