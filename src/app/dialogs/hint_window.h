#pragma once
// "Hinweis": a small window that stays on top and tells the user what to do next. Hiding
// it, also by its own close button, ends what it explains.
#include <QWidget>

#include <functional>

class QLabel;

namespace papyrin {

class THinweisdlg : public QWidget {
    Q_OBJECT
  public:
    explicit THinweisdlg(QWidget* parent = nullptr);
    void showText(const QString& text);

    std::function<void()> onHidden;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    QLabel* text_;
};

} // namespace papyrin
