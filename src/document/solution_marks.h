#pragma once
// Solution objects: how the sheet being drawn shows them, and whether the screen lets
// them be selected.
#include "document/render_context.h"

#include <QColor>

#include <cstdint>
#include <functional>

class QPainter;

namespace papyrin {

class Tsimple;

// The tint that tells solutions and gaps on the screen.
QColor solutionTint();

// Draws a child of a group (draw does the drawing itself) as the context's sheet shows a
// solution: left out of the task sheet, faint on the screen that hides solutions, with a
// corner mark on the screen that shows them. Other objects are drawn unchanged.
void drawAsSheetShows(const Tsimple& object, QPainter& canvas, const RenderContext& rc, int32_t dx,
                      int32_t dy, const std::function<void()>& draw);

// Hidden solutions cannot be picked on the screen: clicks, the rubber band and selecting
// everything pass them by.
bool isSelectable(const Tsimple& object);

} // namespace papyrin
