#pragma once
// "Duplizieren...": how many copies and the offset from one copy to the next.
#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace papyrin {

class TDuplizierendlg : public QDialog {
    Q_OBJECT
  public:
    explicit TDuplizierendlg(QWidget* parent = nullptr);

    int count() const;
    double dx() const;
    double dy() const;

    // Both offsets must be numbers from -20 to 40 cm.
    void accept() override;

  private:
    QSpinBox* Anzahl;
    QLineEdit* dx_;
    QLineEdit* dy_;
};

// "Drehen": the angle in degrees with one decimal, -360 .. 360.
class TWinkeldlg : public QDialog {
    Q_OBJECT
  public:
    TWinkeldlg(double degrees, QWidget* parent = nullptr);
    double degrees() const;
    void accept() override;

  private:
    QLineEdit* EWinkel;
};

} // namespace papyrin
