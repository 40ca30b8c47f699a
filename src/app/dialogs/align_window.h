#pragma once
// "Ausrichten": the small window that stays on top with the ten align buttons
// (SpeedButton1..SpeedButton10). It lives as long as the main window and is shown or
// hidden by the menu item, whose check mark follows it.
#include <QWidget>

#include <functional>

namespace papyrin {

class TAusrichtendlg : public QWidget {
    Q_OBJECT
  public:
    explicit TAusrichtendlg(QWidget* parent = nullptr);

    // Button number 1..10 was pressed.
    std::function<void(int)> onButton;
    // Shown or hidden, by the menu or by closing the window.
    std::function<void(bool)> onVisibility;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace papyrin
