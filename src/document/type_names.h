#pragma once
#include <QString>

#include <cstdint>

namespace papyrin {

// The German name of a type code, as Describe and error messages show it.
QString TypeName(uint8_t code);

} // namespace papyrin
