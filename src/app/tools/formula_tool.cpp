/*
 * Forwards formula-mode pointer events to the host's formula-editing object, but only while the
 * host has one. Without it, a press returns false and the other events do nothing. Hover shows a
 * horizontal split cursor over the ruler and otherwise this tool's I-beam.
 */
#include "app/tools/formula_tool.h"

#include "app/tools/formula_editing.h"
#include "platform/key_flags.h"

#include <QCursor>

namespace papyrin {

bool FormulaWritingTool::press(const Pointer& at) {
    FormulaEditing* mode = context_.host.formulaEditing();
    // The Shift flag is passed as the second argument; the editor's answer is the press result.
    return mode && mode->press(at.pixel, at.keys & ShiftKey);
}

void FormulaWritingTool::move(const Pointer& at) {
    if (FormulaEditing* mode = context_.host.formulaEditing()) mode->move(at.pixel);
}

void FormulaWritingTool::release(const Pointer&) {
    if (FormulaEditing* mode = context_.host.formulaEditing()) mode->release();
}

void FormulaWritingTool::hover(QPoint pixel) {
    FormulaEditing* mode = context_.host.formulaEditing();
    // Away from the ruler, or with no formula editor, the cursor falls back to this tool's own
    // I-beam.
    context_.host.setPageCursor(mode && mode->overRuler(pixel) ? QCursor(Qt::SplitHCursor)
                                                               : cursor());
}

void FormulaWritingTool::doubleClick(QPoint pixel) {
    if (FormulaEditing* mode = context_.host.formulaEditing()) mode->doubleClick(pixel);
}

QCursor FormulaWritingTool::cursor() const {
    return Qt::IBeamCursor;
}

} // namespace papyrin
