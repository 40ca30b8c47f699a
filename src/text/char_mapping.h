#pragma once
// Text that arrives as Unicode (typing through any keyboard layout or input method,
// pasting from other programs) becomes the Windows-1252 bytes texts are stored as.
// Look-alikes take their Windows-1252 form; mathematical and Greek characters that the
// Symbol face has become Symbol-face characters; what has neither is left out.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace papyrin {

inline constexpr const char* SymbolFace = "Symbol";

struct MappedChar {
    uint8_t code = 0;
    bool symbol = false; // a code of the Symbol face
};

struct MappedText {
    std::vector<MappedChar> chars;
    QString leftOut; // the characters that have no form, once each, in order
};

// Line feeds are dropped when they follow a carriage return and become paragraph breaks
// (code 13) otherwise; other control characters but the paragraph break are left out
// silently, tabs become spaces.
MappedText mapUnicode(const QString& text);

} // namespace papyrin
