#pragma once
// The arrow tool: a click selects, a rubber band selects what lies wholly inside it, the
// marks of a selected object move or resize it, hovering shows what the pointer would
// grab, a double click opens the properties.
#include "app/tools/selection_drag.h"
#include "app/tools/tool.h"

namespace papyrin {

class SelectionTool : public Tool {
  public:
    SelectionTool(ToolContext& context, const ToolInfo& info);
    ~SelectionTool() override;

    bool press(const Pointer& at) override;
    void move(const Pointer& to) override;
    void release(const Pointer& at) override;
    void hover(QPoint pixel) override;
    void doubleClick(QPoint pixel) override;
    QCursor cursor() const override;

  private:
    SelectionDrag drag_;
    bool dragging_ = false; // a mark is dragged, else the rubber band is drawn
    std::unique_ptr<Tsimple> band_;
};

} // namespace papyrin
