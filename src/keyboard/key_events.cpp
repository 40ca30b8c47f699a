#include "keyboard/key_events.h"

#include "platform/windows1252.h"
#include "text/char_mapping.h"
#include "text/key_codes.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace papyrin {
namespace {

// Key data as the message carries it: repeat count 1, the scan code in bits 16-23, bit 30
// set when the key was down before, bit 31 on release.
int32_t keyData(const QKeyEvent& event) {
    const quint32 native = event.nativeScanCode();
    // X key codes are the PC scan codes plus 8.
    const uint32_t scan = native > 8 && native < 264 ? native - 8 : 0;
    uint32_t data = 1u | (scan << 16);
    if (event.type() == QEvent::KeyRelease)
        data |= 3u << 30;
    else if (event.isAutoRepeat())
        data |= 1u << 30;
    return static_cast<int32_t>(data);
}

TMakrostackelement charMessage(uint8_t code) {
    return {MacroMessage::Char, code, 1};
}

std::vector<TMakrostackelement> charMessages(const QString& text) {
    std::vector<TMakrostackelement> out;
    for (const MappedChar& c : mapUnicode(text).chars) {
        // A character only the Symbol face has cannot be typed as a character.
        if (!c.symbol) out.push_back(charMessage(c.code));
    }
    return out;
}

// The virtual key of a key event: the key of the table that types its text in the
// current Shift state, else (keys that type nothing, or Ctrl combinations) its Qt key.
// 0 when the event types a character that no key of the table types.
int32_t virtualKeyOf(const QKeyEvent& event) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    const QString text = event.text();
    if (!keypad && text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) {
        const QByteArray code = toWindows1252(text);
        const auto ch = static_cast<uint8_t>(code.isEmpty() ? 0 : code[0]);
        const auto key = keyTyping(ch, event.modifiers() & Qt::ShiftModifier);
        return key ? key->vk : 0;
    }
    return virtualKeyFor(event.key(), keypad);
}

// A dead key types nothing itself; the character it composes arrives with the next key.
bool isDeadKey(int key) {
    return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
}

} // namespace

std::vector<TMakrostackelement> messagesForKey(const QKeyEvent& event) {
    if (isDeadKey(event.key()) && event.text().isEmpty()) return {};
    const bool down = event.type() == QEvent::KeyPress;
    if (const int32_t vk = virtualKeyOf(event))
        return {{down ? MacroMessage::KeyDown : MacroMessage::KeyUp, vk, keyData(event)}};
    if (!down) return {};
    return charMessages(event.text());
}

std::vector<TMakrostackelement> messagesForInput(const QInputMethodEvent& event) {
    return charMessages(event.commitString());
}

void KeySender::send(const TMakrostackelement& m) {
    if (m.Message == MacroMessage::Char) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier,
                        QString(charFromWindows1252(static_cast<uint8_t>(m.Key))));
        QCoreApplication::sendEvent(target_, &press);
        return;
    }
    if (m.Message != MacroMessage::KeyDown && m.Message != MacroMessage::KeyUp) return;
    const auto key = keyForVirtualKey(m.Key);
    if (!key) return;
    const bool down = m.Message == MacroMessage::KeyDown;
    const Qt::KeyboardModifier flag = m.Key == VirtualKey::Shift     ? Qt::ShiftModifier
                                      : m.Key == VirtualKey::Control ? Qt::ControlModifier
                                                                     : Qt::NoModifier;
    if (flag != Qt::NoModifier) modifiers_.setFlag(flag, down);
    QString text;
    const uint8_t ch = modifiers_ & Qt::ShiftModifier ? key->shifted : key->plain;
    if (ch) {
        // With Ctrl a letter types its control character, as the keyboard reports it.
        const bool controlLetter =
            (modifiers_ & Qt::ControlModifier) && ch >= 'A' && ch <= 'z' && QChar(ch).isLetter();
        text = controlLetter ? QString(QChar(ch & 0x1F)) : QString(charFromWindows1252(ch));
    }
    Qt::KeyboardModifiers mods = modifiers_;
    if (key->keypad) mods |= Qt::KeypadModifier;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key->qtKey, mods, text,
                    (m.Data & (1 << 30)) && down);
    QCoreApplication::sendEvent(target_, &event);
}

TMakrostackelement keyDownForCharacter(uint8_t plain) {
    const auto key = keyTyping(plain, false);
    return {MacroMessage::KeyDown, key ? key->vk : 0, 1};
}

} // namespace papyrin
