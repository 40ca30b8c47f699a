#pragma once
// "Gitter": the grid's cell size, whether it is shown and whether positions snap to it.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace papyrin {

class TGitterdlg : public QDialog {
    Q_OBJECT
  public:
    // Shows the grid settings of the program state.
    explicit TGitterdlg(QWidget* parent = nullptr);
    // Takes the values into the program state (after OK).
    void apply() const;

    void accept() override;

  private:
    QLineEdit* Ebreite;
    QLineEdit* Ehoehe;
    QCheckBox* CAnzeigen;
    QCheckBox* CMagnetisch;
    double width_ = 0, height_ = 0;
};

} // namespace papyrin
