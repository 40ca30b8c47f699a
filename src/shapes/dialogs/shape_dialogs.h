#pragma once
namespace papyrin {

// Installs the property dialogs of the plain shapes (line, rectangle, guide line).
void registerShapeDialogs();

} // namespace papyrin
