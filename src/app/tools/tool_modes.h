#pragma once
// The table of the drawing tools: per mode its button, hint and instruction, the default
// object it makes current, the tool-bar controls it allows, its pop-up menu and the class
// that does its work; and the pointer shapes over the page.
#include "document/tool_mode.h"

#include <QCursor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>

namespace papyrin {

class Tool;
class ToolContext;

struct ToolInfo {
    uint8_t mode;
    const char* button;
    const char* hint;
    const char* instruction;
    int defaultObject; // index into the default objects, -1 for none
    unsigned controls; // the tool-bar controls it allows, by groups
    const char* popup; // the pop-up menu of a right click on the page; null for none
    // Makes the tool's object; null while the tool is not built (its button stays
    // disabled and the page ignores the pointer in its mode).
    std::unique_ptr<Tool> (*make)(ToolContext& context, const ToolInfo& info);
};

// Every tool, in the order of the tool bar.
std::span<const ToolInfo> toolTable();
// The tool of a mode or of a tool button; null when there is none.
const ToolInfo* toolOfMode(uint8_t mode);
const ToolInfo* toolOfButton(const QString& button);

// The tool-bar controls (and commands) that a mode allows, by object name; the others
// of `attributeControls()` are disabled.
QStringList enabledControls(uint8_t mode);
QStringList attributeControls();

// The pointer over the mark or interior of a selected object (zone without the inside
// bit); the group pointer over groups.
QCursor zoneCursor(uint8_t zone, bool overGroup);

// The drawn pointers of the program: 1 "PIPETTE", 2 "GROUP".
QCursor programCursor(int number);

} // namespace papyrin
