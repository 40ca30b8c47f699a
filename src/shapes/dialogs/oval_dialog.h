#pragma once
// "Ellipse": kind, half-axes, centre, arc angles and marks of an ellipse or a circle. A
// circle hides "ry=" (it stays equal to rx) and has no foci to draw.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace papyrin {

class Toval;

class TOvaldlg : public QDialog {
    Q_OBJECT
  public:
    explicit TOvaldlg(Toval& oval, QWidget* parent = nullptr);
    void accept() override;

  private:
    void kindChanged(int kind);

    Toval& oval_;
    bool circle_;
    QComboBox* ovtyp;
    QLineEdit* rx;
    QLineEdit* ry;
    QLineEdit* mx;
    QLineEdit* my;
    QCheckBox* Zeichnen;
    QLineEdit* bgnangle;
    QLineEdit* endangle;
    QCheckBox* Brennpunkte;
    bool lineConfirmed_ = false;
    bool fillConfirmed_ = false;
};

} // namespace papyrin
