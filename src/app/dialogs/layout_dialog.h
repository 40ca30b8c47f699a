#pragma once
// "Seite einrichten": the orientation and the four margins in whole millimetres.
#include "app/page_setup.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace papyrin {

class TLayoutdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TLayoutdlg(const PageSetup& setup, QWidget* parent = nullptr);
    PageSetup setup() const;

  private:
    QRadioButton* sbhoch;
    QRadioButton* sbquer;
    QSpinBox* elinks;
    QSpinBox* erechts;
    QSpinBox* eoben;
    QSpinBox* eunten;
};

} // namespace papyrin
