#pragma once
// "Achse": position and length of an axis, its orientation, the ticks with their guide
// lines and the number labels; the pens of the axis line and of the guide lines and the
// font of the labels. OK writes everything back and rebuilds the axis.
#include "document/program_state.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace papyrin {

class TAxis;

class TAxisdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAxisdlg(TAxis& axis, QWidget* parent = nullptr);
    void accept() override;

    // The font of the labels as the "Textattribute" choice holds it until OK.
    struct LabelFont {
        QByteArray Name;
        double Size = 12;  // points
        uint8_t Style = 0; // 1 bold, 2 italic, 4 underline
        int32_t Colour = 0;
    };

  private:
    void buildPosition(QVBoxLayout* column);
    void buildTicks(QVBoxLayout* column);
    void buildLabels(QVBoxLayout* column);
    void updateEnabled();
    bool fieldsAccepted();
    bool roundingAccepted();
    void writeBack();
    void editGuidePen();
    void editLabelFont();

    TAxis& axis_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* Laenge;
    QRadioButton* horizontal_;
    QRadioButton* vertikal_;
    QCheckBox* GrosseStriche;
    QLineEdit* Abstand;
    QCheckBox* KleineStriche;
    QSpinBox* Anzahl;
    QRadioButton* tickAlign_[3];
    QCheckBox* Hilfslinien;
    QPushButton* HilfslinienAttr;
    QCheckBox* sichtbar;
    QLineEdit* Start;
    QLineEdit* Schritt;
    QComboBox* Format;
    QRadioButton* labelsBelow_;
    QRadioButton* labelsAbove_;
    QSpinBox* Genauigkeit;
    QSpinBox* Nachkommastellen;
    QPushButton* Textattribute;

    bool lineConfirmed_ = false;
    bool fontConfirmed_ = false;
    LineDefaults guidePen_;
    LabelFont labelFont_;
};

} // namespace papyrin
