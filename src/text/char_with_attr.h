#pragma once
// One character of a text object with its own size, font, outline, baseline shift, the
// soft break set by word wrap and the cached result of its layout.
#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

namespace papyrin {

class Stream;

// A character's own colour, style (1 bold, 2 italic, 4 underline) and face.
struct TextCharFont {
    int32_t Color = 0;
    uint8_t Style = 0;
    QByteArray Name;
    bool operator==(const TextCharFont&) const = default;
};

// Where layout put the character, in cm. Stored in records as 56 bytes: the flag, seven
// bytes that carry nothing (kept as read so that a record is written back unchanged), then
// the six values.
struct LayoutCache {
    bool Valid = false;
    std::array<uint8_t, 7> Filler{};
    double X = 0;           // left of the character
    double Top = 0;         // top of its line
    double LineHeight = 0;  // height of its line so far
    double Ascent = 0;      // ascent of its line
    double Advance = 0;     // distance to the next character
    double Glyph2Width = 0; // width of the second glyph
};

struct TcharWithAttr {
    uint8_t Glyph = 65; // code drawn (typographic quotes replace it)
    uint8_t Ch = 65;    // code typed; 13 is a paragraph break
    uint8_t Glyph2 = 0; // second code drawn after Glyph, 0 none
    double Size = 12;   // points
    bool Outline = false;
    bool SoftBreak = false;               // word wrap ends the line at this character
    double Shift = 0;                     // baseline raise, cm, positive up
    std::optional<TextCharFont> CharFont; // none: the object's colour, style and face
    bool Gap = false; // part of a gap: blank with a writing line on the task sheet
    LayoutCache Cache;

    bool isParagraphBreak() const { return Ch == 13; }
    // The character ends its line.
    bool endsLine() const { return Ch == 13 || SoftBreak; }
};

// A new character with the current default size, outline and shift.
TcharWithAttr newCharacter(uint8_t ch);

// The seven meaningless bytes of a gap character's layout cache in records: readers that
// know nothing of gaps skip them, and no layout ever writes them.
constexpr std::array<uint8_t, 7> GapSignature{'L', 'u', 'e', 'c', 'k', 'e', 1};

// The character record of text records; reading throws ReadError.
void writeCharacter(Stream& stream, const TcharWithAttr& c);
TcharWithAttr readCharacter(Stream& stream);
// Bytes of the shortest character record (for checking counts read from a file).
constexpr int64_t MinCharacterRecord = 3 + 8 + 2 + 8 + 56 + 1;

} // namespace papyrin
