/*
 * Recording runs from start() to stop(). The event filter passes each event of the watched object
 * to observe(), which appends the messages of key and input-method events to the stack only while
 * recording, not playing, and in formula mode. play() raises the playing flag for its whole run,
 * so the key events it sends are not recorded even if they reach the watched object.
 */
#include "keyboard/macro_recorder.h"

#include "keyboard/key_events.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace papyrin {

TMacroRecorder::TMacroRecorder(QObject* parent) : QObject(parent) {}

void TMacroRecorder::watch(QObject* target) {
    watched_ = target;
    target->installEventFilter(this);
}

void TMacroRecorder::start() {
    stack_.clear();
    recording_ = true;
}

TMakroStack TMacroRecorder::stop() {
    recording_ = false;
    // Leaves the stack empty, so recorded() is empty until the next recording.
    return std::exchange(stack_, {});
}

void TMacroRecorder::play(const TMakroStack& macro, QWidget* target) {
    if (!target) return;
    // Restored also when the receiver throws.
    struct Playing {
        bool& flag;
        bool before;
        ~Playing() { flag = before; }
    } guard{playing_, std::exchange(playing_, true)};
    KeySender sender(target);
    for (const TMakrostackelement& m : macro)
        sender.send(m);
}

bool TMacroRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_) observe(*event);
    return QObject::eventFilter(watched, event);
}

void TMacroRecorder::observe(const QEvent& event) {
    if (!recording_ || playing_ || !formulaModeActive()) return;
    std::vector<TMakrostackelement> messages;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        messages = messagesForKey(static_cast<const QKeyEvent&>(event));
        break;
    case QEvent::InputMethod:
        messages = messagesForInput(static_cast<const QInputMethodEvent&>(event));
        break;
    default:
        break;
    }
    stack_.insert(stack_.end(), messages.begin(), messages.end());
}

} // namespace papyrin
