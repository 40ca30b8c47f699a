#pragma once
// "Rechteck": position, size, round corners with their rounding, line and fill attributes.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace papyrin {

class TRechteck;

class TRectDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TRectDlg(TRechteck& rect, QWidget* parent = nullptr);
    void accept() override;

  private:
    TRechteck& rect_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* xl;
    QLineEdit* yl;
    QCheckBox* rundeecken;
    QSpinBox* roundfaktor;
    bool lineConfirmed_ = false;
    bool fillConfirmed_ = false;
};

} // namespace papyrin
