/*
 * Each press pushes an undo entry, marks the document changed and places a point at the press
 * position in cm.
 */
#include "app/tools/point_tool.h"

#include "shapes/punkt.h"

namespace papyrin {

bool PointPlacingTool::press(const Pointer& at) {
    context_.host.pushUndo("Punkt");
    context_.markChanged();
    context_.place(std::make_unique<TPunkt>(at.cm.x(), at.cm.y()));
    return false;
}

} // namespace papyrin
