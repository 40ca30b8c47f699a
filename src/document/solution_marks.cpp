#include "document/solution_marks.h"

#include "document/program_state.h"
#include "document/simple.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace papyrin {
namespace {

// Faint enough to read as "not on the sheet", strong enough to arrange around.
constexpr double HiddenOpacity = 0.25;

// A small triangle in the box's top left corner, the size of a selection mark.
void drawCornerMark(const Tsimple& object, QPainter& canvas, int32_t dx, int32_t dy) {
    const PixelRect box = object.PixelBox().translated(dx, dy);
    const int32_t side = std::max(6, std::min(12, int32_t(std::min(box.width(), box.height()))));
    // Filled directly: a page shows hundreds of these, and saving the painter's state
    // for each costs more than the triangle.
    const bool smooth = canvas.testRenderHint(QPainter::Antialiasing);
    if (smooth) canvas.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath corner;
    corner.moveTo(box.left, box.top);
    corner.lineTo(box.left + side, box.top);
    corner.lineTo(box.left, box.top + side);
    corner.closeSubpath();
    canvas.fillPath(corner, solutionTint());
    if (smooth) canvas.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace

QColor solutionTint() {
    return QColor(0x00, 0x96, 0x50); // green, like a teacher's correction pen
}

void drawAsSheetShows(const Tsimple& object, QPainter& canvas, const RenderContext& rc, int32_t dx,
                      int32_t dy, const std::function<void()>& draw) {
    if (!object.IsSolution || rc.Sheet == SheetKind::SolutionSheet) {
        draw();
        return;
    }
    switch (rc.Sheet) {
    case SheetKind::TaskSheet:
        return;
    case SheetKind::ScreenTask: {
        const double opacity = canvas.opacity();
        canvas.setOpacity(opacity * HiddenOpacity);
        draw();
        canvas.setOpacity(opacity);
        return;
    }
    default:
        draw();
        if (!object.Tracking) drawCornerMark(object, canvas, dx, dy);
        return;
    }
}

bool isSelectable(const Tsimple& object) {
    return !object.IsSolution || state().ShowSolutions;
}

} // namespace papyrin
