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

} // namespace papyrin
