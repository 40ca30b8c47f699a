#pragma once
// The "Formel-Text" palette of formula mode: the line spacing of new lines (in lines, half
// steps from 1 to 5), the fine position of the marked characters (or the one at the
// caret), and the small size of the characters typed next and of the marked ones.
#include "text/fedit.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QToolButton;

namespace papyrin {

class TFTextTooldlg : public QDialog {
    Q_OBJECT
  public:
    explicit TFTextTooldlg(QWidget* parent = nullptr);

    // Shows the editor's spacing and size.
    void showEditor(const TFedit& editor);

    // Runs an operation on the formula editor (the window repaints and reports refusals).
    std::function<void(const std::function<bool(TFedit&)>&)> run;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QToolButton* button(const char* name, const QString& text, const QString& hint,
                        std::function<bool(TFedit&)> operation);

    QLineEdit* spacing_;
    QToolButton* larger_;
    QToolButton* smaller_;
    bool placed_ = false;
};

} // namespace papyrin
