#pragma once
// Keystrokes between Qt key events and the keyboard messages text macros store: a key
// event becomes a key-down or key-up message with its virtual-key code, or, for a
// character that came without a key of the table (a dead key, an input method, a key of
// another layout), a character message with its Windows-1252 code; messages become key
// events sent to a widget, with the Shift and Ctrl state the messages set.
#include "text/text_macros.h"

#include <Qt>

#include <vector>

class QInputMethodEvent;
class QKeyEvent;
class QObject;

namespace papyrin {

// The messages a key event stands for (none for a key that neither has a code nor types).
std::vector<TMakrostackelement> messagesForKey(const QKeyEvent& event);
// The character messages of committed input-method text.
std::vector<TMakrostackelement> messagesForInput(const QInputMethodEvent& event);

// Sends messages as key events to a target, keeping the Shift and Ctrl state that their
// key-down and key-up messages of those keys set.
class KeySender {
  public:
    explicit KeySender(QObject* target) : target_(target) {}
    void send(const TMakrostackelement& message);
    Qt::KeyboardModifiers modifiers() const { return modifiers_; }
    void setModifiers(Qt::KeyboardModifiers m) { modifiers_ = m; }

  private:
    QObject* target_;
    Qt::KeyboardModifiers modifiers_ = Qt::NoModifier;
};

// The key-down message of a key of the on-screen keyboard (its unshifted character).
TMakrostackelement keyDownForCharacter(uint8_t plain);

} // namespace papyrin
