/*
 * Hands each press to the host's text editor; returning false skips move and release.
 */
#include "app/tools/text_tool.h"

#include <QCursor>

namespace papyrin {

bool TextWritingTool::press(const Pointer& at) {
    context_.host.editTextAt(at.pixel);
    return false;
}

QCursor TextWritingTool::cursor() const {
    return Qt::IBeamCursor;
}

} // namespace papyrin
