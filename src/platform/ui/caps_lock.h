#pragma once
// Whether Caps Lock is on. Qt reports Shift but not the lock, so the X server is asked;
// on a platform without one (offscreen, tests) the lock counts as off.

namespace papyrin {

bool capsLockOn();

} // namespace papyrin
