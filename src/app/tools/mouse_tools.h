#pragma once
// The mouse on the page: every pointer event goes to the tool of the current mode
// (`ProgramState::ToolMode`), one object per row of the tool table, which selects, drags
// or draws. Positions are page pixels; the tools work on the current page and draw their
// outlines on the host's view by inversion, so that drawing an outline twice removes it.
#include "app/tools/tool.h"

#include <vector>

namespace papyrin {

class MouseTools {
  public:
    explicit MouseTools(ToolHost& host);
    ~MouseTools();

    // keys: `KeyFlag`s. Only the left button reaches mouseDown and doubleClick.
    void mouseDown(QPoint pixel, uint8_t keys);
    void mouseMove(QPoint pixel, uint8_t keys, bool leftHeld);
    void mouseUp(QPoint pixel, uint8_t keys);
    void doubleClick(QPoint pixel);
    // A key on the page; false when the tool has no use for it.
    bool keyDown(int key, uint8_t keys);

    bool captured() const { return captured_ != nullptr; }
    // A gesture lasts beyond one press and release (a figure being built).
    bool gestureInProgress() const;
    // Ends such a gesture as it stands, as every command and every choice of a tool does
    // first.
    void finishGesture();
    // The pointer over the page and the instruction of the current mode.
    QCursor cursor() const;
    QString statusText() const;
    // Moves the selection (and what is built on it) by a distance in cm, as one drag of
    // the move mark; false when nothing is selected.
    bool moveSelection(double dx, double dy);

  private:
    // The tool of the current mode; null for a mode without one.
    Tool* current() const;

    ToolContext context_;
    std::vector<std::pair<uint8_t, std::unique_ptr<Tool>>> tools_;
    Tool* captured_ = nullptr; // the tool following the pointer until the button is released
};

} // namespace papyrin
