#include "platform/ui/caps_lock.h"

#include <QGuiApplication>

// After Qt: the X headers define macros (None, Bool, Status) that clash with Qt's names.
#include <X11/XKBlib.h>

namespace papyrin {

bool capsLockOn() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const Atom caps = XInternAtom(display, "Caps Lock", True);
    Bool on = False;
    if (caps == 0 || !XkbGetNamedIndicator(display, caps, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

} // namespace papyrin
