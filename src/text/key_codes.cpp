/*
 * Translates between Qt keys, Windows virtual-key codes and the Windows-1252 characters of a
 * German layout through one constant table, searched linearly. Each lookup returns the first entry
 * that matches, so the table's order settles which entry wins where several fit. Digits typed
 * unshifted are found on the main block before the keypad, and virtual-key 0x0D resolves to Return
 * rather than the keypad's Enter. No lookup needs any prior call or keeps any state.
 */
#include "text/key_codes.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <iterator>

namespace papyrin {
namespace {

// Every key that keystroke records know. Main-block keys that type come first so that a
// character finds its main-block key before a keypad key that types the same.
constexpr KeyCodeEntry Keys[] = {
    {Qt::Key_Space, false, 0x20, ' ', ' '},
    {Qt::Key_Q, false, 'Q', 'q', 'Q'},
    {Qt::Key_W, false, 'W', 'w', 'W'},
    {Qt::Key_E, false, 'E', 'e', 'E'},
    {Qt::Key_R, false, 'R', 'r', 'R'},
    {Qt::Key_T, false, 'T', 't', 'T'},
    {Qt::Key_Z, false, 'Z', 'z', 'Z'},
    {Qt::Key_U, false, 'U', 'u', 'U'},
    {Qt::Key_I, false, 'I', 'i', 'I'},
    {Qt::Key_O, false, 'O', 'o', 'O'},
    {Qt::Key_P, false, 'P', 'p', 'P'},
    {Qt::Key_A, false, 'A', 'a', 'A'},
    {Qt::Key_S, false, 'S', 's', 'S'},
    {Qt::Key_D, false, 'D', 'd', 'D'},
    {Qt::Key_F, false, 'F', 'f', 'F'},
    {Qt::Key_G, false, 'G', 'g', 'G'},
    {Qt::Key_H, false, 'H', 'h', 'H'},
    {Qt::Key_J, false, 'J', 'j', 'J'},
    {Qt::Key_K, false, 'K', 'k', 'K'},
    {Qt::Key_L, false, 'L', 'l', 'L'},
    {Qt::Key_Y, false, 'Y', 'y', 'Y'},
    {Qt::Key_X, false, 'X', 'x', 'X'},
    {Qt::Key_C, false, 'C', 'c', 'C'},
    {Qt::Key_V, false, 'V', 'v', 'V'},
    {Qt::Key_B, false, 'B', 'b', 'B'},
    {Qt::Key_N, false, 'N', 'n', 'N'},
    {Qt::Key_M, false, 'M', 'm', 'M'},
    {Qt::Key_1, false, '1', '1', '!'},
    {Qt::Key_2, false, '2', '2', '"'},
    {Qt::Key_3, false, '3', '3', 0xA7},
    {Qt::Key_4, false, '4', '4', '$'},
    {Qt::Key_5, false, '5', '5', '%'},
    {Qt::Key_6, false, '6', '6', '&'},
    {Qt::Key_7, false, '7', '7', '/'},
    {Qt::Key_8, false, '8', '8', '('},
    {Qt::Key_9, false, '9', '9', ')'},
    {Qt::Key_0, false, '0', '0', '='},
    // The German OEM keys.
    {Qt::Key_Dead_Circumflex, false, 0xDC, '^', 0xB0},
    {Qt::Key_ssharp, false, 0xDB, 0xDF, '?'},
    {Qt::Key_Dead_Acute, false, 0xDD, 0xB4, '`'},
    {Qt::Key_Udiaeresis, false, 0xBA, 0xFC, 0xDC},
    {Qt::Key_Plus, false, 0xBB, '+', '*'},
    {Qt::Key_Odiaeresis, false, 0xC0, 0xF6, 0xD6},
    {Qt::Key_Adiaeresis, false, 0xDE, 0xE4, 0xC4},
    {Qt::Key_Less, false, 0xE2, '<', '>'},
    {Qt::Key_Comma, false, 0xBC, ',', ';'},
    {Qt::Key_Period, false, 0xBE, '.', ':'},
    {Qt::Key_Minus, false, 0xBD, '-', '_'},
    {Qt::Key_NumberSign, false, 0xBF, '#', '\''},
    // The numeric keypad.
    {Qt::Key_0, true, 0x60, '0', '0'},
    {Qt::Key_1, true, 0x61, '1', '1'},
    {Qt::Key_2, true, 0x62, '2', '2'},
    {Qt::Key_3, true, 0x63, '3', '3'},
    {Qt::Key_4, true, 0x64, '4', '4'},
    {Qt::Key_5, true, 0x65, '5', '5'},
    {Qt::Key_6, true, 0x66, '6', '6'},
    {Qt::Key_7, true, 0x67, '7', '7'},
    {Qt::Key_8, true, 0x68, '8', '8'},
    {Qt::Key_9, true, 0x69, '9', '9'},
    {Qt::Key_Asterisk, true, 0x6A, '*', '*'},
    {Qt::Key_Plus, true, 0x6B, '+', '+'},
    {Qt::Key_Period, true, 0x6E, '.', '.'},
    {Qt::Key_Minus, true, 0x6D, '-', '-'},
    {Qt::Key_Comma, true, 0x6C, ',', ','},
    {Qt::Key_Slash, true, 0x6F, '/', '/'},
    // Keys that type nothing.
    {Qt::Key_Backspace, false, 0x08, 0, 0},
    {Qt::Key_Tab, false, 0x09, 0, 0},
    {Qt::Key_Return, false, 0x0D, 0, 0},
    {Qt::Key_Enter, true, 0x0D, 0, 0},
    {Qt::Key_Shift, false, VirtualKey::Shift, 0, 0},
    {Qt::Key_Control, false, VirtualKey::Control, 0, 0},
    {Qt::Key_Alt, false, 0x12, 0, 0},
    {Qt::Key_Pause, false, 0x13, 0, 0},
    {Qt::Key_CapsLock, false, 0x14, 0, 0},
    {Qt::Key_Escape, false, 0x1B, 0, 0},
    {Qt::Key_PageUp, false, 0x21, 0, 0},
    {Qt::Key_PageDown, false, 0x22, 0, 0},
    {Qt::Key_End, false, 0x23, 0, 0},
    {Qt::Key_Home, false, 0x24, 0, 0},
    {Qt::Key_Left, false, 0x25, 0, 0},
    {Qt::Key_Up, false, 0x26, 0, 0},
    {Qt::Key_Right, false, 0x27, 0, 0},
    {Qt::Key_Down, false, 0x28, 0, 0},
    {Qt::Key_Insert, false, 0x2D, 0, 0},
    {Qt::Key_Delete, false, 0x2E, 0, 0},
    {Qt::Key_F1, false, 0x70, 0, 0},
    {Qt::Key_F2, false, 0x71, 0, 0},
    {Qt::Key_F3, false, 0x72, 0, 0},
    {Qt::Key_F4, false, 0x73, 0, 0},
    {Qt::Key_F5, false, 0x74, 0, 0},
    {Qt::Key_F6, false, 0x75, 0, 0},
    {Qt::Key_F7, false, 0x76, 0, 0},
    {Qt::Key_F8, false, 0x77, 0, 0},
    {Qt::Key_F9, false, 0x78, 0, 0},
    {Qt::Key_F10, false, 0x79, 0, 0},
    {Qt::Key_F11, false, 0x7A, 0, 0},
    {Qt::Key_F12, false, 0x7B, 0, 0},
};

// Returns a copy of the first entry in table order that satisfies pred, or none when no entry
// does.
template <class Pred> std::optional<KeyCodeEntry> findKey(Pred pred) {
    const auto it = std::find_if(std::begin(Keys), std::end(Keys), pred);
    if (it == std::end(Keys)) return std::nullopt;
    return *it;
}

} // namespace

// The first pass looks for an entry with the caller's keypad flag and the second for a main-block
// entry. For example, Key_Left with keypad true has no keypad entry and yields 0x25 from the main
// block. Key_Enter with keypad false finds no entry at all, because its only entry is a keypad
// one.
int32_t virtualKeyFor(int qtKey, bool keypad) {
    // A keypad key without its own entry (arrows with Num Lock off) is the main-block key.
    for (bool pad : {keypad, false}) {
        if (auto e =
                findKey([&](const KeyCodeEntry& k) { return k.qtKey == qtKey && k.keypad == pad; }))
            return e->vk;
    }
    // Qt reports a dead key's own character when the layout has no dead keys.
    if (qtKey == Qt::Key_AsciiCircum) return 0xDC;
    // Key_AsciiCircum and Key_acute map to the same codes as the dead circumflex and acute
    // entries, 0xDC and 0xDD.
    if (qtKey == Qt::Key_acute) return 0xDD;
    // 0 serves as the "unknown key" value; no table entry uses it as a virtual-key code.
    return 0;
}

// Matches on the code alone, ignoring the keypad flag. For 0x0D this gives the Return entry, since
// it comes before Enter in the table.
std::optional<KeyCodeEntry> keyForVirtualKey(int32_t vk) {
    return findKey([vk](const KeyCodeEntry& k) { return k.vk == vk; });
}

std::optional<KeyCodeEntry> keyTyping(uint8_t ch, bool shifted) {
    // Without this guard, 0 would match the first key that types nothing, which is Backspace.
    if (ch == 0) return std::nullopt;
    // Keypad entries are skipped, so keyTyping('1', false) gives the main-block Key_1.
    // keyTyping('1', true) gives none, since main-block 1 types '!' when shifted. Likewise
    // keyTyping('Q', false) gives none, because Q types 'q' unshifted and 'Q' only when shifted.
    return findKey(
        [=](const KeyCodeEntry& k) { return !k.keypad && (shifted ? k.shifted : k.plain) == ch; });
}

} // namespace papyrin
