#pragma once
// "Streckenzug" and "Kurve": the vertex list with adding, moving and deleting points, the
// closed flag, the position of the figure and its dimension. The dialog works on a copy of
// the vertices in page coordinates; OK writes them back only with at least two points.
#include "shapes/poly.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace papyrin {

class TPolydlg : public QDialog {
    Q_OBJECT
  public:
    explicit TPolydlg(TPoly& poly, QWidget* parent = nullptr);
    void accept() override;

    // The vertices as they stand in the dialog, in page coordinates.
    const std::vector<TRealPoint>& points() const { return points_; }
    // The buttons' work, without asking: a new point before the selected one (at the end
    // when none is selected), the selected point moved, the selected point deleted, the
    // figure scaled about its corner to a width and height.
    void insertPoint(TRealPoint p);
    void movePoint(TRealPoint p);
    void deletePoint();
    void setDimension(double width, double height);

  private:
    void askNewPoint();
    void askMovedPoint();
    void askDimension();
    void showPoints(int current);
    void showPosition();

    TPoly& poly_;
    std::vector<TRealPoint> points_;
    QListWidget* Punkte;
    QCheckBox* geschlossen;
    QLineEdit* x_;
    QLineEdit* y_;
    bool lineConfirmed_ = false;
    bool fillConfirmed_ = false;
};

// The smallest x and y and the largest of the points ({0, 0} twice when there are none).
struct PointBounds {
    TRealPoint min, max;
};
PointBounds boundsOf(const std::vector<TRealPoint>& points);

} // namespace papyrin
