#include "text/font_set.h"
#include "text/key_codes.h"

#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

using namespace papyrin;

// Recorded macros hold Windows virtual-key codes: every code turns into a key and back into
// the same code, and the keys of the German layout type what their caps show.
TEST(KeyCodes, VirtualKeysOfTheGermanKeyboard) {
    const struct {
        int32_t vk;
        int qtKey;
        bool keypad;
        uint8_t plain, shifted;
    } cases[] = {
        {0x41, Qt::Key_A, false, 'a', 'A'},
        {0x5A, Qt::Key_Z, false, 'z', 'Z'},
        {0x59, Qt::Key_Y, false, 'y', 'Y'},
        {0x37, Qt::Key_7, false, '7', '/'},
        {0x33, Qt::Key_3, false, '3', 0xA7},
        {0xDB, Qt::Key_ssharp, false, 0xDF, '?'},
        {0xBA, Qt::Key_Udiaeresis, false, 0xFC, 0xDC},
        {0xBB, Qt::Key_Plus, false, '+', '*'},
        {0xE2, Qt::Key_Less, false, '<', '>'},
        {0xBF, Qt::Key_NumberSign, false, '#', '\''},
        {0xBD, Qt::Key_Minus, false, '-', '_'},
        {0x6B, Qt::Key_Plus, true, '+', '+'},
        {0x60, Qt::Key_0, true, '0', '0'},
        {0x6F, Qt::Key_Slash, true, '/', '/'},
        {0x0D, Qt::Key_Return, false, 0, 0},
        {0x10, Qt::Key_Shift, false, 0, 0},
        {0x11, Qt::Key_Control, false, 0, 0},
        {0x71, Qt::Key_F2, false, 0, 0},
        {0x24, Qt::Key_Home, false, 0, 0},
        {0x2E, Qt::Key_Delete, false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtualKeyFor(c.qtKey, c.keypad), c.vk) << c.vk;
        const auto key = keyForVirtualKey(c.vk);
        ASSERT_TRUE(key) << c.vk;
        EXPECT_EQ(key->qtKey, c.qtKey) << c.vk;
        EXPECT_EQ(key->keypad, c.keypad) << c.vk;
        EXPECT_EQ(key->plain, c.plain) << c.vk;
        EXPECT_EQ(key->shifted, c.shifted) << c.vk;
    }
    // The keypad's Enter records as Return; arrows of the keypad as the arrows.
    EXPECT_EQ(virtualKeyFor(Qt::Key_Enter, true), 0x0D);
    EXPECT_EQ(virtualKeyFor(Qt::Key_Left, true), 0x25);
    EXPECT_EQ(virtualKeyFor(Qt::Key_AsciiCircum, false), 0xDC);
    EXPECT_EQ(virtualKeyFor(Qt::Key_BracketLeft, false), 0);
    EXPECT_FALSE(keyForVirtualKey(0xFF));
}

// The key that types a character is the main-block key, never the keypad's, and the
// font-set key of a character agrees with it.
TEST(KeyCodes, CharactersFindTheirMainBlockKey) {
    const struct {
        uint8_t ch;
        bool shifted;
        int32_t vk;
    } cases[] = {{'+', false, 0xBB},  {'1', false, 0x31}, {'/', true, 0x37}, {'*', true, 0xBB},
                 {0xE4, false, 0xDE}, {' ', false, 0x20}, {0xB0, true, 0xDC}};
    for (const auto& c : cases) {
        const auto key = keyTyping(c.ch, c.shifted);
        ASSERT_TRUE(key) << int(c.ch);
        EXPECT_EQ(key->vk, c.vk) << int(c.ch);
        if (c.shifted) {
            EXPECT_EQ(keyForCharacter(c.ch), QByteArray("G") + char(key->plain));
        }
    }
    EXPECT_FALSE(keyTyping('@', false));
    EXPECT_FALSE(keyTyping(0, false));
}
