#pragma once
// "Punkt": the point palette of the construction editor. Its shape buttons and size field
// set the point defaults, which the selected objects of the construction then take.
#include <QDialog>

#include <functional>

class QLineEdit;
class QToolButton;

namespace papyrin {

class TKomplex;

class TPunktTool : public QDialog {
    Q_OBJECT
  public:
    explicit TPunktTool(TKomplex& construction, QWidget* parent = nullptr);

    // After the selected objects took the new defaults.
    std::function<void()> onApplied;
    // When the palette is hidden (the editor releases its button).
    std::function<void()> onHidden;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void changed();

    TKomplex& construction_;
    QToolButton* SpeedButton1; // cross
    QToolButton* SpeedButton2; // filled circle
    QToolButton* SpeedButton3; // circle outline
    QLineEdit* Edit1;          // size, cm
};

} // namespace papyrin
