#pragma once
// The construction tools of the page ("Konstruktionen"): the page stands in for the
// construction, whose objects the gestures take as their inputs. What they make is turned
// into a plain object when the button is released (see PageEditor).
#include "app/tools/tool.h"
#include "constructions/construction_editing.h"

#include <memory>

namespace papyrin {

class ConstructionPageTool : public Tool {
  public:
    ConstructionPageTool(ToolContext& context, const ToolInfo& info);
    ~ConstructionPageTool() override;

    bool press(const Pointer& at) override;
    void move(const Pointer& to) override;
    void release(const Pointer& at) override;

  private:
    void outlineBand();
    void placeMade(std::unique_ptr<Tsimple> made);

    std::unique_ptr<ConstructionGesture> gesture_;
};

// The construction tool of a tool mode (100 to 110).
GeoTool geoToolOfMode(uint8_t mode);
// The angle the tool of the mode builds its free legs at, tenths of a degree.
int32_t legAngleOfMode(uint8_t mode);

} // namespace papyrin
