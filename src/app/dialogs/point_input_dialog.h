#pragma once
// A point in cm ("x=", "y="), optionally with a page number: where inserted material goes.
#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace papyrin {

class TPunktEingabedlg : public QDialog {
    Q_OBJECT
  public:
    // pages: the number of pages to choose from, 0 for no page field.
    TPunktEingabedlg(const QString& caption, double x, double y, int pages = 0,
                     QWidget* parent = nullptr);

    double x() const { return x_; }
    double y() const { return y_; }
    int page() const;

    // Both values must pass the number check (-20 .. 40); a refused one keeps the focus.
    void accept() override;

  private:
    QLineEdit* Ex;
    QLineEdit* Ey;
    QSpinBox* Seite;
    double x_, y_;
};

} // namespace papyrin
