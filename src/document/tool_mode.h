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
    // The construction tools of the page.
    LineABTool = 100,
    CircleABTool = 101,
    PointOnObjectTool = 102,
    IntersectionTool = 103,
    PerpendicularTool = 104,
    ParallelTool = 105,
    FreeLegTool = 106,
    ArcTool = 107,
    MeasureTool = 108,
    BaseCircleTool = 110,
};

} // namespace papyrin
