#include "document/property_editors.h"

#include <array>

namespace papyrin {
namespace {
std::array<PropertyEditor, 256>& editors() {
    static std::array<PropertyEditor, 256> e;
    return e;
}
} // namespace

void setPropertyEditor(uint8_t typeCode, PropertyEditor editor) {
    editors()[typeCode] = std::move(editor);
}

int runPropertyEditor(uint8_t typeCode, Tsimple& object) {
    const PropertyEditor& e = editors()[typeCode];
    return e ? e(object) : 2;
}

} // namespace papyrin
