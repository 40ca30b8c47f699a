#pragma once
// The property dialog of text objects ("Text"): box, cell size, ruling, font, margins,
// line spacing, alignment, and the plain text itself. It edits texts on the page as well
// as the prototypes that new texts are made from.
#include <QDialog>

#include <optional>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace papyrin {

class ttext;

class TTextdlg : public QDialog {
    Q_OBJECT
  public:
    // textEditable: "Text bearbeiten" is offered (not for prototypes, which hold no text).
    TTextdlg(ttext& text, bool textEditable, QWidget* parent = nullptr);

    void accept() override;

    // The memo dialog "Text eingeben"; returns the edited text, or nothing when cancelled.
    std::function<std::optional<QString>(const QString&)> editPlainText;

  private:
    QLineEdit* field(const char* name, const QString& value);
    void buildFields();
    void updateEnabled();
    bool checkFields();
    void applyFields();
    void editText();
    void applyEditedText(const QString& edited);

    ttext& text_;
    bool textEditable_;
    int32_t textColour_, rulingColour_;
    QLineEdit *x_, *y_, *width_, *height_, *cellWidth_, *cellHeight_, *penWidth_;
    QLineEdit *left_, *right_, *top_, *bottom_, *spacing_;
    QComboBox *size_, *ruling_, *penStyle_, *face_;
    QCheckBox *bold_, *italic_, *underline_, *vcenter_, *sameAttributes_;
    QRadioButton *alignLeft_, *alignCentre_, *alignRight_;
    QPushButton *rulingColourButton_, *editTextButton_;
    std::optional<QString> editedText_; // typed in "Text eingeben", taken on OK
};

// Installs the dialog as the property editor of texts.
void registerTextDialog();

} // namespace papyrin
