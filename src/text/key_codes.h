#pragma once
// Keys as Windows virtual-key codes, the form in which recorded keystrokes are stored, and
// the German keyboard layout that the on-screen keyboard draws: one table holds, per key,
// its Qt key, its virtual-key code and, for keys that type, the characters it types
// unshifted and shifted (Windows-1252).
#include <cstdint>
#include <optional>

namespace papyrin {

namespace VirtualKey {
inline constexpr int32_t Shift = 0x10;
inline constexpr int32_t Control = 0x11;
} // namespace VirtualKey

struct KeyCodeEntry {
    int qtKey;     // a Qt::Key
    bool keypad;   // the key of the numeric keypad (Qt reports it with KeypadModifier)
    int32_t vk;    // Windows virtual-key code
    uint8_t plain; // typed unshifted; 0 for keys that type nothing
    uint8_t shifted;
};

// The virtual-key code of a Qt key, 0 when the table has none.
int32_t virtualKeyFor(int qtKey, bool keypad);
// The entry of a virtual-key code; none for codes the table does not know.
std::optional<KeyCodeEntry> keyForVirtualKey(int32_t vk);
// The main-block key that types ch, unshifted or shifted; none when no such key exists.
std::optional<KeyCodeEntry> keyTyping(uint8_t ch, bool shifted);

} // namespace papyrin
