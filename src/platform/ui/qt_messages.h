#pragma once
#include "platform/messages.h"

class QWidget;

namespace papyrin {

// Message boxes with German button captions.
class QtMessages : public Messages {
  public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;
    void setParent(QWidget* parent) { parent_ = parent; }

  private:
    QWidget* parent_;
};

} // namespace papyrin
