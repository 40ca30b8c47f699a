#pragma once
// Objects open their property dialogs through editors the user interface installs, so
// that the model itself never touches a widget.
#include <cstdint>
#include <functional>

namespace papyrin {

class Tsimple;

// Returns the dialog's modal result: 1 OK, 2 cancel.
using PropertyEditor = std::function<int(Tsimple& object)>;

void setPropertyEditor(uint8_t typeCode, PropertyEditor editor);
// The installed editor's result, or 2 (cancel) when there is none.
int runPropertyEditor(uint8_t typeCode, Tsimple& object);

} // namespace papyrin
