#pragma once
// The two sub-dialogs of the property dialogs, on the current attributes: "Linienattribute"
// (pen style, width, arrow heads, colour) and "Flächenattribute" (fill pattern, opaque or
// transparent, colour). OK writes the current attributes; the calling dialog lets its
// object take them.
#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace papyrin {

class TLineatdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TLineatdlg(QWidget* parent = nullptr);
    void accept() override;

  private:
    QComboBox* Stil;
    QLineEdit* Dicke;
    QToolButton* pfeilleer;
    QToolButton* pfeilvoll;
    QToolButton* pfeilstrich;
    QLineEdit* Pfeilgroesse;
    QLineEdit* Pfeilwinkel;
    QCheckBox* Pfeilanfang;
    QCheckBox* Pfeilende;
    int32_t colour_;
};

class TFillAtDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TFillAtDlg(QWidget* parent = nullptr);
    void accept() override;

  private:
    QComboBox* Stil;
    QRadioButton* deckend;
    QRadioButton* transparent;
    int32_t colour_;
};

// Runs the sub-dialog; true when it was confirmed.
bool editLineAttributes(QWidget* parent);
bool editFillAttributes(QWidget* parent);

// The row of a shape dialog's attribute buttons ("Linienattribute", "Flaechenattribute" as
// object names). Each flag becomes true once its sub-dialog was confirmed; a null fill flag
// leaves the fill button out.
struct AttributeButtons {
    QHBoxLayout* row;
    QPushButton* line;
    QPushButton* fill; // null without a fill flag
};
AttributeButtons attributeButtons(QWidget* dialog, const QString& lineText, bool& lineConfirmed,
                                  const QString& fillText = {}, bool* fillConfirmed = nullptr);

} // namespace papyrin
