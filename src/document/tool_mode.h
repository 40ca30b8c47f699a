#pragma once
// The drawing tools by the number the program state keeps for the chosen one
// (`ProgramState::ToolMode`).
#include <cstdint>

namespace papyrin {

enum ToolModeValue : uint8_t {
    ArrowTool = 1,
    TextTool = 2,
    PointTool = 4,
    LineTool = 5,
    RectangleTool = 6,
    EllipseTool = 7,
    PolylineTool = 8,
    CurveTool = 9,
    FormulaTool = 14,
};

} // namespace papyrin
