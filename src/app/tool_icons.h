#pragma once
// The pictures of the tool-bar buttons, drawn rather than loaded so that the program needs
// no image files.
#include <QIcon>

namespace papyrin {

// The picture for the button of that object name; an empty icon for unknown names.
QIcon toolIcon(const QString& name);

} // namespace papyrin
