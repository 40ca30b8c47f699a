/*
 * Provides the wait cursor, status text and hidden-mark counter. Each view call is skipped when
 * the program state has no view.
 */
#include "document/view_feedback.h"

#include "document/program_state.h"
#include "platform/view_canvas.h"

namespace papyrin {

WaitCursor::WaitCursor() {
    if (state().View) state().View->setWaitCursor(true);
}

WaitCursor::~WaitCursor() {
    if (state().View) state().View->setWaitCursor(false);
}

void setStatusText(const QString& text) {
    if (state().View) state().View->setStatusText(text);
}

HiddenMarks::HiddenMarks() {
    ++state().HiddenMarks;
}

HiddenMarks::~HiddenMarks() {
    --state().HiddenMarks;
}

// Marks show only while no HiddenMarks object is alive.
bool marksShown() {
    return state().HiddenMarks <= 0;
}

} // namespace papyrin
