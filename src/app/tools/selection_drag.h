#pragma once
// Dragging with the arrow tool: the move mark moves the selection and every object built
// on it, any other mark resizes its object. The pointer drags, and so do the arrow keys
// while the selection is moved with the keyboard.
#include "platform/pixel_rect.h"

#include <QPointF>

#include <cstdint>

namespace papyrin {

class Tsimple;
class ToolContext;

class SelectionDrag {
  public:
    explicit SelectionDrag(ToolContext& context) : context_(context) {}

    // Starts at `at` (cm) on the mark `zone` of the selected object `hit`. Several objects
    // that move together become one temporary group while they move.
    void begin(Tsimple& hit, uint8_t zone, uint8_t keys, QPointF at);
    // The pointer is at `to`: the selection moves, or the object resizes, with it.
    void step(QPointF to, uint8_t keys);
    // Ends the drag with the keys held at its end and repaints what changed.
    void end(uint8_t keys);
    // The object that is dragged: the hit one or the temporary group.
    Tsimple& object() const { return *active_; }

  private:
    ToolContext& context_;
    Tsimple* active_ = nullptr;
    bool temporaryGroup_ = false;
    uint8_t zone_ = 0; // the mark dragged; resizing through zero turns it over
    QPointF last_;
    PixelRect before_;
};

} // namespace papyrin
