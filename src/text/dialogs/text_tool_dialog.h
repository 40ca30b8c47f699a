#pragma once
// The "Text-Element" palette: line spacing and the four inner margins of the current text
// attributes. A change is applied at once (to the edited text, or the selected ones).
#include <QDialog>

#include <functional>

class QDoubleSpinBox;
class QSpinBox;

namespace papyrin {

class TTextTooldlg : public QDialog {
    Q_OBJECT
  public:
    explicit TTextTooldlg(QWidget* parent = nullptr);

    // Shows the current text attributes.
    void showDefaults();

    // The current attributes changed: apply them (attribute kind 17).
    std::function<void()> onChanged;

  private:
    void take();

    QSpinBox* spacing_;
    QDoubleSpinBox *left_, *right_, *top_, *bottom_;
    bool showing_ = false;
};

} // namespace papyrin
