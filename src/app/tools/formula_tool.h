#pragma once
// The formula tool: the pointer on the page in formula mode goes to the formula editor of
// the window (`FormulaMode`): a click places the caret, a drag marks a block or moves the
// ruler line, a double click edits another formula text of the page.
#include "app/tools/tool.h"

namespace papyrin {

class FormulaWritingTool : public Tool {
  public:
    using Tool::Tool;
    bool press(const Pointer& at) override;
    void move(const Pointer& at) override;
    void release(const Pointer& at) override;
    void hover(QPoint pixel) override;
    void doubleClick(QPoint pixel) override;
    QCursor cursor() const override;
};

} // namespace papyrin
