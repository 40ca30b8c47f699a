#pragma once
// The shapes of version-1.0 documents: points, lines, rectangles, ellipses and polylines
// converted into today's objects.

namespace papyrin {

void registerShapeVersion10Readers();

} // namespace papyrin
