#pragma once
// The text tool: a press edits the text under the pointer in place, or starts a new text
// there. The editing itself belongs to the host's in-place editor (`InPlaceText`).
#include "app/tools/tool.h"

namespace papyrin {

class TextWritingTool : public Tool {
  public:
    using Tool::Tool;
    bool press(const Pointer& at) override;
    QCursor cursor() const override;
};

} // namespace papyrin
