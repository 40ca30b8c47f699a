/*
 * Connects the page's construction tools to a ConstructionGesture. A press builds a gesture for
 * the tool mode and its leg angle, move and release feed it the pointer in pixels and centimetres,
 * and any object it makes goes on the page and marks the document changed. The preview band is
 * outlined once before each change of the gesture and once after it.
 */
#include "app/tools/construction_tool.h"

#include "app/tools/tool_modes.h"
#include "constructions/editor/geo_auswahl.h"
#include "document/program_state.h"
#include "document/simple.h"

#include <QApplication>

namespace papyrin {

// Perpendicular, parallel and free-leg modes all become the free-leg tool and differ only by the
// angle legAngleOfMode gives. Any mode not listed here, including one outside the construction
// range, falls back to the circle tool.
GeoTool geoToolOfMode(uint8_t mode) {
    switch (mode) {
    case LineABTool:
        return GeoTool::LineAB;
    case CircleABTool:
        return GeoTool::CircleAB;
    case PointOnObjectTool:
        return GeoTool::PointOnObject;
    case IntersectionTool:
        return GeoTool::Intersection;
    case PerpendicularTool:
    case ParallelTool:
    case FreeLegTool:
        return GeoTool::FreeLeg;
    case ArcTool:
        return GeoTool::Arc;
    case MeasureTool:
        return GeoTool::Measure;
    default:
        return GeoTool::Circle;
    }
}

// Tenths of a degree: 900 is a right angle for perpendiculars and 0 gives parallels; every other
// mode uses the free-leg angle kept in the program state.
int32_t legAngleOfMode(uint8_t mode) {
    if (mode == PerpendicularTool) return 900;
    if (mode == ParallelTool) return 0;
    return state().FreeLegAngle;
}

ConstructionPageTool::ConstructionPageTool(ToolContext& context, const ToolInfo& info)
    : Tool(context, info) {}

ConstructionPageTool::~ConstructionPageTool() = default;

// When the gesture does not keep the press (press gives false), it may still have made an object
// at once. That object is placed and the gesture dropped, so move and release do nothing until the
// next press.
bool ConstructionPageTool::press(const Pointer& at) {
    gesture_ = std::make_unique<ConstructionGesture>(context_.page(), geoToolOfMode(info_.mode),
                                                     legAngleOfMode(info_.mode));
    // When a click could mean more than one crossing, the user picks the pair in a chooser over
    // the active window.
    gesture_->chooseCrossing = [](const std::vector<Tsimple*>& all, QPoint) {
        return TGeoauswahllist::choosePair(all, nullptr, QApplication::activeWindow());
    };
    if (gesture_->press(at.pixel, at.cm)) {
        outlineBand();
        return true;
    }
    placeMade(gesture_->takeMade());
    gesture_.reset();
    return false;
}

void ConstructionPageTool::move(const Pointer& to) {
    if (!gesture_) return;
    outlineBand();
    gesture_->move(to.pixel, to.cm);
    outlineBand();
}

void ConstructionPageTool::release(const Pointer& at) {
    if (!gesture_) return;
    outlineBand();
    placeMade(gesture_->release(at.pixel, at.cm));
    gesture_.reset();
}

void ConstructionPageTool::outlineBand() {
    // Either preview may be null; each one present is marked as tracking before it is outlined.
    for (Tsimple* band : {gesture_->preview(), gesture_->previewEnd()}) {
        if (!band) continue;
        band->Tracking = true;
        context_.outline(*band);
    }
}

void ConstructionPageTool::placeMade(std::unique_ptr<Tsimple> made) {
    if (!made) return;
    // The tracking flag that the preview band carried is cleared before the object goes on the
    // page.
    made->Tracking = false;
    context_.place(std::move(made));
    context_.markChanged();
}

} // namespace papyrin
