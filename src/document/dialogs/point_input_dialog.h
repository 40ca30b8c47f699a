#pragma once
// A point in cm ("x=", "y="), optionally with a page number: where inserted material goes,
// a vertex of a figure, or with other labels a width and height.
#include <QDialog>

class QFormLayout;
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

    // Names the two values otherwise ("Breite:", "Höhe:" for a size).
    void setLabels(const QString& xLabel, const QString& yLabel);

    double x() const { return x_; }
    double y() const { return y_; }
    int page() const;

    // Both values must pass the number check (-20 .. 40); a refused one keeps the focus.
    void accept() override;

  private:
    QLineEdit* Ex;
    QLineEdit* Ey;
    QSpinBox* Seite;
    QFormLayout* form_;
    double x_, y_;
};

} // namespace papyrin
