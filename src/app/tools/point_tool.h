#pragma once
// The point tool: each press places a point.
#include "app/tools/tool.h"

namespace papyrin {

class PointPlacingTool : public Tool {
  public:
    using Tool::Tool;
    bool press(const Pointer& at) override;
};

} // namespace papyrin
