#pragma once
// The drawing tools: their modes, buttons, hints and instruction texts, the default
// object each one makes current, which tool-bar controls each one allows, and the
// pointer shape over the page.
#include <QCursor>
#include <QString>
#include <QStringList>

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

struct ToolInfo {
    uint8_t mode;
    const char* button;
    const char* hint;
    const char* instruction;
    int defaultObject; // index into the default objects, -1 for none
};

// The tool of a mode or of a tool button; null when there is none.
const ToolInfo* toolOfMode(uint8_t mode);
const ToolInfo* toolOfButton(const QString& button);
QStringList toolButtons();

// The tool-bar controls (and commands) that a mode allows, by object name; the others
// of `attributeControls()` are disabled.
QStringList enabledControls(uint8_t mode);
QStringList attributeControls();

// The pointer over the page in a mode.
QCursor pageCursor(uint8_t mode);
// The pointer over the mark or interior of a selected object (zone without the inside
// bit); the group pointer over groups.
QCursor zoneCursor(uint8_t zone, bool overGroup);

// The drawn pointers of the program: 1 "PIPETTE", 2 "GROUP".
QCursor programCursor(int number);

} // namespace papyrin
