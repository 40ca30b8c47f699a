#pragma once
// Objects open their property dialogs through editors the user interface installs, so
// that the model itself never touches a widget.
#include "document/modal_result.h"

#include <array>
#include <cstdint>
#include <functional>

namespace papyrin {

class Tsimple;

// Returns the dialog's modal result.
using PropertyEditor = std::function<int(Tsimple& object)>;

void setPropertyEditor(uint8_t typeCode, PropertyEditor editor);
// The installed editor's result, or ModalCancel when there is none. In defaults mode the
// object is a default object of a drawing tool (or a text prototype): the dialog edits it
// itself, and editors may leave out what only placed objects have.
int runPropertyEditor(uint8_t typeCode, Tsimple& object, bool defaultsMode = false);
// True while an editor runs in defaults mode.
bool propertyEditorInDefaultsMode();

// Every installed editor by type code, to put back later: tests start each from the same
// editors, so that one test's scripted editor never answers in the next.
using PropertyEditorTable = std::array<PropertyEditor, 256>;
PropertyEditorTable propertyEditors();
// Installs exactly these editors and leaves defaults mode.
void restorePropertyEditors(const PropertyEditorTable& table);

} // namespace papyrin
