#pragma once
// "Punkt": the centre, the size and the drawing kind of a point.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace papyrin {

class TPunkt;

class TPunktdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TPunktdlg(TPunkt& point, QWidget* parent = nullptr);
    void accept() override;

  private:
    TPunkt& point_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* xl;
    QLineEdit* yl;
    QComboBox* Typ;
    bool lineConfirmed_ = false;
};

} // namespace papyrin
