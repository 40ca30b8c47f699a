/*
 * Creates, writes and reads single text characters. writeCharacter and readCharacter must keep the
 * same field order. A record without its own font is MinCharacterRecord bytes long, and the seven
 * filler bytes of the layout cache carry the gap flag by matching GapSignature.
 */
#include "text/char_with_attr.h"

#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"

namespace papyrin {

TcharWithAttr newCharacter(uint8_t ch) {
    const TextDefaults& d = state().Text;
    TcharWithAttr c;
    // The drawn and typed codes start equal. The font stays unset, so the object's face, colour
    // and style apply.
    c.Glyph = c.Ch = ch;
    c.Size = d.FontSize;
    c.Outline = d.Outline;
    c.Shift = d.Shift;
    return c;
}

void writeCharacter(Stream& s, const TcharWithAttr& c) {
    s.writeByte(c.Glyph);
    s.writeByte(c.Ch);
    s.writeByte(c.Glyph2);
    s.writeDouble(c.Size);
    s.writeBool(c.Outline);
    s.writeBool(c.SoftBreak);
    s.writeDouble(c.Shift);
    const LayoutCache& k = c.Cache;
    s.writeBool(k.Valid);
    // A character that stopped being a gap must not read back as one.
    static constexpr std::array<uint8_t, 7> none{};
    // A gap writes the signature. A non-gap whose filler reads back as the signature writes zeros.
    // Any other filler is written as it was read.
    const std::array<uint8_t, 7>& filler = c.Gap                      ? GapSignature
                                           : k.Filler == GapSignature ? none
                                                                      : k.Filler;
    s.writeRaw(filler.data(), filler.size());
    for (double v : {k.X, k.Top, k.LineHeight, k.Ascent, k.Advance, k.Glyph2Width})
        s.writeDouble(v);
    s.writeBool(c.CharFont.has_value());
    if (c.CharFont) {
        s.writeInt32(c.CharFont->Color);
        s.writeByte(c.CharFont->Style);
        s.writeLString(c.CharFont->Name);
    }
}

TcharWithAttr readCharacter(Stream& s) {
    TcharWithAttr c;
    c.Glyph = s.readByte();
    c.Ch = s.readByte();
    c.Glyph2 = s.readByte();
    c.Size = s.readDouble();
    c.Outline = s.readBool();
    c.SoftBreak = s.readBool();
    c.Shift = s.readDouble();
    LayoutCache& k = c.Cache;
    k.Valid = s.readBool();
    s.readRaw(k.Filler.data(), k.Filler.size());
    // The signature marks a gap only when solutionMarksRead() agrees. The filler is kept either
    // way, so a later write of the non-gap character zeroes it.
    c.Gap = k.Filler == GapSignature && solutionMarksRead();
    for (double* v : {&k.X, &k.Top, &k.LineHeight, &k.Ascent, &k.Advance, &k.Glyph2Width})
        *v = s.readDouble();
    // The font flag decides whether colour, style and name follow.
    if (s.readBool()) {
        TextCharFont f;
        f.Color = s.readInt32();
        f.Style = s.readByte();
        f.Name = s.readLString();
        c.CharFont = std::move(f);
    }
    return c;
}

} // namespace papyrin
