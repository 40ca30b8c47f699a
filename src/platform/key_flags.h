#pragma once
// The keys held during a pointer action or a key press, as one set of flags that the tools,
// the objects being dragged and the text editor all read the same way.
#include <QtCore/qnamespace.h>

#include <cstdint>

namespace papyrin {

enum KeyFlag : uint8_t { ShiftKey = 1, AltKey = 2, CtrlKey = 4 };

inline uint8_t keyFlags(Qt::KeyboardModifiers m) {
    return uint8_t((m & Qt::ShiftModifier ? ShiftKey : 0) | (m & Qt::AltModifier ? AltKey : 0) |
                   (m & Qt::ControlModifier ? CtrlKey : 0));
}

// Keys that only modify others or switch a lock: the editors leave them to the window.
inline bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

} // namespace papyrin
