#pragma once
// The four fields of the status line: page number, the object under the pointer, the
// pointer position and the current tool's instruction.
#include <QStatusBar>

class QLabel;

namespace papyrin {

class StatusLine : public QStatusBar {
    Q_OBJECT
  public:
    explicit StatusLine(QWidget* parent = nullptr);

    // kind 0: page `number` of all pages; 1: the description of child `number` of the
    // current page (cleared when negative; nothing when it is shown already); 2: the
    // pointer at page pixel (number, y) in cm; 3: the text.
    void ShowStatus(int kind, int number, int y, const QString& text);

    QString field(int kind) const;

  private:
    QLabel* fields_[4];
    int lastDescribed_ = -1;
};

} // namespace papyrin
