#pragma once
// "Grafik": the box of a picture, and the picture operations the dialog applies to a bitmap
// in this order: mirroring, a quarter turn, grey scale, a fixed transparent colour, then the
// box fields, then cropping. The preview shows the same operations on a copy.
#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace papyrin {

class TBild;

class TBildDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TBildDlg(TBild& picture, QWidget* parent = nullptr);
    void accept() override;

    // The picture as the chosen operations would leave it (transparent pixels cleared).
    QImage previewImage() const;
    // Redraws the preview and the "Format:" size.
    void showPreview();

  private:
    QLineEdit* lengthField(const QString& name, double value);
    QSpinBox* cropField(const QString& name, int upper);
    QCheckBox* operation(const QString& name, const QString& text);
    void applyTo(TBild& target) const;
    void keepAspect(QLineEdit* changed);
    void turnToggled();
    void chooseTransparentColour();

    TBild& picture_;
    QImage original_;
    double aspect_; // height / width of the box, 0 without one
    int32_t colour_;
    bool keepAutomatic_; // automatic transparency stays until a colour is chosen
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* xl;
    QLineEdit* yl;
    QCheckBox* Seitenverhaeltnis;
    QSpinBox* Links;
    QSpinBox* Oben;
    QSpinBox* Rechts;
    QSpinBox* Unten;
    QLabel* Format;
    QLabel* Vorschaubild;
    QCheckBox* transparent;
    QCheckBox* Drehen;
    QCheckBox* SpiegelnLR;
    QCheckBox* SpiegelnOU;
    QCheckBox* Graustufen;
};

// Installs the dialog for pictures and embedded objects.
void registerPictureDialogs();

} // namespace papyrin
