#pragma once
// The property dialog "Hilfslinie" of a guide line.
#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace papyrin {

class THilfslinie;

class HilfslinieDialog : public QDialog {
    Q_OBJECT
  public:
    HilfslinieDialog(THilfslinie& line, QWidget* parent = nullptr);

    QRadioButton* horizontalButton() const { return horizontal_; }
    QRadioButton* verticalButton() const { return vertical_; }
    QLineEdit* distanceField() const { return distance_; }

    void accept() override;

  private:
    THilfslinie& line_;
    QRadioButton* horizontal_;
    QRadioButton* vertical_;
    QLineEdit* distance_;
};

// Installs the dialog as the guide line's property editor.
void registerHilfslinieDialog();

} // namespace papyrin
