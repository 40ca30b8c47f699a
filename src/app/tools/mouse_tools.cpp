#include "app/tools/mouse_tools.h"

#include "app/page_view.h"
#include "app/tools/selection_drag.h"
#include "app/tools/tool_modes.h"
#include "document/komplex.h"
#include "document/program_state.h"

#include <QCursor>

#include <algorithm>
#include <utility>

namespace papyrin {

MouseTools::MouseTools(ToolHost& host) : context_(host) {
    for (const ToolInfo& info : toolTable())
        if (info.make) tools_.emplace_back(info.mode, info.make(context_, info));
}

MouseTools::~MouseTools() = default;

Tool* MouseTools::current() const {
    const uint8_t mode = state().ToolMode;
    for (const auto& [m, tool] : tools_)
        if (m == mode) return tool.get();
    return nullptr;
}

void MouseTools::mouseDown(QPoint pixel, uint8_t keys) {
    Tool* tool = current();
    if (captured_ || !tool) return;
    const Pointer at{pixel, SnapPoint(pixel).cm, keys};
    if (tool->press(at)) captured_ = tool;
}

void MouseTools::mouseMove(QPoint pixel, uint8_t keys, bool leftHeld) {
    if (!captured_) {
        if (Tool* tool = current()) tool->hover(pixel);
        return;
    }
    // The release happened where the page could not see it.
    if (!leftHeld) {
        captured_ = nullptr;
        return;
    }
    captured_->move({pixel, SnapPoint(pixel).cm, keys});
    context_.host.keepVisible(pixel);
}

void MouseTools::mouseUp(QPoint pixel, uint8_t keys) {
    if (!captured_) return;
    Tool* tool = std::exchange(captured_, nullptr);
    tool->release({pixel, SnapPoint(pixel).cm, keys});
}

void MouseTools::doubleClick(QPoint pixel) {
    if (Tool* tool = current()) tool->doubleClick(pixel);
}

bool MouseTools::keyDown(int key, uint8_t keys) {
    Tool* tool = current();
    return tool && tool->key(key, keys);
}

bool MouseTools::gestureInProgress() const {
    return std::any_of(tools_.begin(), tools_.end(),
                       [](const auto& entry) { return entry.second->inProgress(); });
}

void MouseTools::finishGesture() {
    // Every tool, not only the current one: the mode may have changed under a gesture.
    for (const auto& [mode, tool] : tools_) {
        if (!tool->inProgress()) continue;
        if (captured_ == tool.get()) captured_ = nullptr;
        tool->cancel();
    }
}

QCursor MouseTools::cursor() const {
    const Tool* tool = current();
    return tool ? tool->cursor() : QCursor(Qt::ArrowCursor);
}

QString MouseTools::statusText() const {
    const Tool* tool = current();
    return tool ? tool->statusText() : QString();
}

bool MouseTools::moveSelection(double dx, double dy) {
    Tsimple* first = context_.page().FirstSelected();
    if (!first) return false;
    SelectionDrag drag(context_);
    drag.begin(*first, ZoneHit | ZoneCentre, 0, {0, 0});
    drag.step({dx, dy}, 0);
    drag.end(0);
    context_.markChanged();
    return true;
}

} // namespace papyrin
