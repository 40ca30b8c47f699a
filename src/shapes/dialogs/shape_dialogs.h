#pragma once
namespace papyrin {

// Installs the property dialogs of the plain shapes: line, rectangle, ellipse and circle,
// polyline and curve, point, guide line.
void registerShapeDialogs();

} // namespace papyrin
