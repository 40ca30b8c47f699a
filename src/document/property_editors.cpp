/*
 * Keeps a table of 256 editors indexed by type code. runPropertyEditor sets the defaults-mode flag
 * around each call; tests take a copy of the table and restore it later.
 */
#include "document/property_editors.h"

#include <utility>

namespace papyrin {
namespace {
PropertyEditorTable& editors() {
    static PropertyEditorTable e;
    return e;
}
} // namespace

void setPropertyEditor(uint8_t typeCode, PropertyEditor editor) {
    editors()[typeCode] = std::move(editor);
}

namespace {
bool defaultsMode_ = false;
}

int runPropertyEditor(uint8_t typeCode, Tsimple& object, bool defaultsMode) {
    const PropertyEditor& e = editors()[typeCode];
    // Without an editor the mode flag is left untouched and the dialog counts as cancelled.
    if (!e) return ModalCancel;
    // Restored afterwards, so that a dialog opened from within another keeps its mode.
    const bool outer = std::exchange(defaultsMode_, defaultsMode);
    const int result = e(object);
    defaultsMode_ = outer;
    return result;
}

bool propertyEditorInDefaultsMode() {
    return defaultsMode_;
}

PropertyEditorTable propertyEditors() {
    // Returns a copy, so later installs do not change the saved table.
    return editors();
}

void restorePropertyEditors(const PropertyEditorTable& table) {
    editors() = table;
    // Clears the flag so that a restored state starts outside any editor.
    defaultsMode_ = false;
}

} // namespace papyrin
