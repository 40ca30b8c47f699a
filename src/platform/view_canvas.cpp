/*
 * Forwards the wait cursor and status text to the view held in the program state, doing nothing
 * when no view is set; WaitCursor keeps the cursor on for its lifetime.
 */
#include "platform/view_canvas.h"

#include "app/state/program_state.h"

namespace papyrin {

WaitCursor::WaitCursor() {
    if (state().View)
        state().View->setWaitCursor(true);
}

WaitCursor::~WaitCursor() {
    if (state().View)
        state().View->setWaitCursor(false);
}

void setStatusText(const QString& text) {
    if (state().View)
        state().View->setStatusText(text);
}

} // namespace papyrin
