#pragma once
// "Linie": start and end point, a length from which either end is computed, and the line
// attributes.
#include <QDialog>
#include <QPointF>

#include <optional>

class QLineEdit;

namespace papyrin {

class TLine;

// The point at distance length from keep, in the direction of toward; nothing when the
// direction is undefined (both points equal).
std::optional<QPointF> pointAtLength(QPointF keep, QPointF toward, double length);

class TLinedlg : public QDialog {
    Q_OBJECT
  public:
    explicit TLinedlg(TLine& line, QWidget* parent = nullptr);
    void accept() override;

  private:
    // "Berechne:" P1 (start) or P2 (end) moved to the entered length.
    void computePoint(bool start);

    TLine& line_;
    QLineEdit* x;
    QLineEdit* y;
    QLineEdit* x2;
    QLineEdit* y2;
    QLineEdit* l;
    bool lineConfirmed_ = false;
};

} // namespace papyrin
