/*
 * A text object of the drawing: it is built from the program's text defaults or from a stream
 * record, written back in the same field order, and copied field by field for output. Its
 * characters are edited one at a time, with straight quotes turned into opening and closing glyphs
 * by their parity across the whole text. Attributes flow both ways through state().Text: Selected
 * and PublishAttributes fill the defaults, while ApplyDefault and ApplyKind take them back into
 * the object or its selected characters. Whatever changes the face, style or size is followed by
 * MeasureBaseFont, and whatever changes glyphs by ClearCaches.
 */
#include "text/text.h"

#include "document/program_state.h"
#include "document/stream.h"
#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "text/char_mapping.h"
#include "text/text_metrics.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace papyrin {

// Parses "WxH" in tenths and sets the default cell and a font size that fills the cell; returns
// false on a malformed or non-positive entry, leaving the defaults untouched.
bool ApplyCellFormat(const QString& entry) {
    const QStringList parts = entry.trimmed().split(QLatin1Char('x'));
    if (parts.size() != 2) return false;
    bool okW = false, okH = false;
    const double w = parts[0].toDouble(&okW) / 10, h = parts[1].toDouble(&okH) / 10;
    // The negated comparisons also reject NaN.
    if (!okW || !okH || !(w > 0) || !(h > 0)) return false;
    TextDefaults& d = state().Text;
    d.CellWidth = w;
    d.CellHeight = h;
    const double probe = 100; // points; the ratio of height to ascent does not depend on it
    const MeasuredFont& f = measuredFont(d.FontName, d.FontStyle, probe);
    // h / 0.035 turns the height into points, and the probe's size over its ascent scales that so
    // the ascent, not the whole size, equals h. For example, h = 0.7 and a ratio of 1.25 give 20 ×
    // 1.25 = 25 points.
    double size = h / 0.035 * (measurePixels(probe) / double(f.ascent()));
    const double five = measuredFont(d.FontName, d.FontStyle, size).advance('5') / MeasureScale;
    // When a '5' is wider than 90% of the cell, the size shrinks in proportion. For example, w =
    // 0.5 and five = 0.5 scale the size by 0.9 × 0.5 / 0.5 = 0.9.
    if (five > 0.9 * w) size = w * size / five * 0.9;
    d.FontSize = size;
    return true;
}

// Takes every text attribute from the current defaults, then measures the base font's ascent and
// descent from them.
ttext::ttext() {
    TypeTag = Code;
    const TextDefaults& d = state().Text;
    PenColor = d.Color;
    RulingColour = d.RulingColour;
    FontSize = d.FontSize;
    OutlineDefault = d.Outline;
    FontStyle = d.FontStyle;
    FontName = d.FontName;
    Ruling = d.Ruling;
    CellWidth = d.CellWidth;
    CellHeight = d.CellHeight;
    SuperShift = d.SuperShift;
    SubShift = d.SubShift;
    IndexScale = d.IndexScale;
    LeftEdge = d.LeftEdge;
    RightEdge = d.RightEdge;
    InnerLeft = d.InnerLeft;
    InnerRight = d.InnerRight;
    InnerTop = d.InnerTop;
    InnerBottom = d.InnerBottom;
    LineSpacing = d.LineSpacing;
    Alignment = d.Alignment;
    VCenter = d.VCenter;
    FixedSize = d.FixedSize;
    MeasureBaseFont();
}

// The field order here must match WriteRecord exactly, or every field after a mismatch is read
// from the wrong bytes.
ttext::ttext(Stream& s) {
    TypeTag = Code;
    ReadBase(s, RecordFormat::V30);
    ReadLinePart(s, RecordFormat::V30);
    RulingColour = s.readInt32();
    VCenter = s.readInt32();
    FontStyle = s.readByte();
    OutlineDefault = s.readBool();
    LeftEdge = s.readBool();
    RightEdge = s.readBool();
    FontName = s.readLString();
    FontSize = s.readDouble();
    CellWidth = s.readDouble();
    CellHeight = s.readDouble();
    InnerLeft = s.readDouble();
    InnerRight = s.readDouble();
    InnerTop = s.readDouble();
    InnerBottom = s.readDouble();
    LineSpacing = s.readInt32();
    Alignment = s.readByte();
    Ruling = s.readByte();
    IndexScale = s.readDouble();
    SuperShift = s.readDouble();
    SubShift = s.readDouble();
    FixedSize = s.readByte();
    ReservedByte = s.readByte();
    // A negative count reads as no characters, and the count is handed to requireItems with the
    // smallest character record's size before Chars reserves room for it.
    const int32_t count = std::max(s.readInt32(), 0);
    s.requireItems(count, MinCharacterRecord);
    Chars.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        Chars.push_back(readCharacter(s));
    // A loaded box is the stored one: fitting may only grow it.
    AutoFit = false;
    MeasureBaseFont();
}

std::unique_ptr<Tsimple> ttext::CopyForOutput() {
    // Kinds built on the text carry more than it knows of: they copy through their record.
    if (typeid(*this) != typeid(ttext)) return TSimpleLine::CopyForOutput();
    // Field by field, layout included: a page of texts would otherwise go through the
    // object stream character by character. Everything the record holds is copied.
    auto copy = std::make_unique<ttext>();
    copy->TSimpleLine::Assign(*this);
    copy->IsSelected = copy->Tracking = false;
    copy->FontSize = FontSize;
    copy->Chars = Chars;
    copy->RulingColour = RulingColour;
    copy->VCenter = VCenter;
    copy->FontStyle = FontStyle;
    copy->OutlineDefault = OutlineDefault;
    copy->LeftEdge = LeftEdge;
    copy->RightEdge = RightEdge;
    copy->FontName = FontName;
    copy->CellWidth = CellWidth;
    copy->CellHeight = CellHeight;
    copy->SuperShift = SuperShift;
    copy->SubShift = SubShift;
    copy->IndexScale = IndexScale;
    copy->InnerLeft = InnerLeft;
    copy->InnerRight = InnerRight;
    copy->InnerTop = InnerTop;
    copy->InnerBottom = InnerBottom;
    copy->FirstLineExtra = FirstLineExtra;
    copy->LineSpacing = LineSpacing;
    copy->Alignment = Alignment;
    // Copying the measured ascent and descent replaces what the constructor measured from the
    // defaults' font.
    copy->Ascent = Ascent;
    copy->Descent = Descent;
    copy->AutoFit = false; // as a read record: the box is the stored one
    copy->Ruling = Ruling;
    copy->FixedSize = FixedSize;
    copy->ReservedByte = ReservedByte;
    return copy;
}

// Mirrors the stream constructor: the line part, then the same fields in the same order, then the
// character count and the characters.
void ttext::WriteRecord(Stream& s) const {
    TSimpleLine::WriteRecord(s);
    s.writeInt32(RulingColour);
    s.writeInt32(VCenter);
    s.writeByte(FontStyle);
    s.writeBool(OutlineDefault);
    s.writeBool(LeftEdge);
    s.writeBool(RightEdge);
    s.writeLString(FontName);
    for (double v : {FontSize, CellWidth, CellHeight, InnerLeft, InnerRight, InnerTop, InnerBottom})
        s.writeDouble(v);
    s.writeInt32(LineSpacing);
    s.writeByte(Alignment);
    s.writeByte(Ruling);
    for (double v : {IndexScale, SuperShift, SubShift})
        s.writeDouble(v);
    s.writeByte(FixedSize);
    s.writeByte(ReservedByte);
    s.writeInt32(static_cast<int32_t>(Chars.size()));
    for (const TcharWithAttr& c : Chars)
        writeCharacter(s, c);
}

// Ascent and descent are stored in measured units divided by MeasureScale, so this must run after
// any change of FontName, FontStyle or FontSize.
void ttext::MeasureBaseFont() {
    const MeasuredFont& f = measuredFont(FontName, FontStyle, FontSize);
    Ascent = f.ascent() / MeasureScale;
    Descent = f.descent() / MeasureScale;
}

void ttext::UpdatePixelsAt(double scaleX, double scaleY) {
    TSimpleLine::UpdatePixelsAt(scaleX, scaleY);
    MeasureBaseFont();
}

// The ruling colour counts as selected when the list asks for it or when the whole object is
// selected.
void ttext::CollectColours(QStringList& list, bool select) {
    TSimpleLine::CollectColours(list, select);
    collectColour(list, RulingColour, select || IsSelected);
}

// ---- Text operations -------------------------------------------------------------------

void ttext::SetPlainText(const QByteArray& text) {
    Chars.clear();
    // The whole text is marked for layout again before the characters are replaced.
    MarkUnlaid(0, INT_MAX);
    Chars.reserve(text.size());
    for (char byte : text) {
        const uint8_t b = static_cast<uint8_t>(byte);
        // Control bytes are dropped, except 13, which is kept as a character. So "\r\n" keeps its
        // 13 and loses its 10.
        if (b != 13 && b < 32) continue;
        TcharWithAttr c;
        c.Glyph = c.Ch = b;
        c.Size = FontSize;
        c.Outline = OutlineDefault;
        Chars.push_back(c);
    }
    ApplySubstitution(0, -1);
}

// Returns the part of the text that mapUnicode could not map. Characters mapped to the symbol face
// get their own font in that face, with the object's colour and style.
QString ttext::SetUnicodeText(const QString& text) {
    const MappedText mapped = mapUnicode(text);
    QByteArray bytes;
    for (const MappedChar& m : mapped.chars)
        bytes.append(char(m.code));
    SetPlainText(bytes);
    for (size_t i = 0; i < mapped.chars.size() && i < Chars.size(); ++i)
        if (mapped.chars[i].symbol)
            Chars[i].CharFont = TextCharFont{PenColor, FontStyle, SymbolFace};
    return mapped.leftOut;
}

// A paragraph break is left out, or written as "\r\n" when lineBreaks is set.
QByteArray ttext::PlainText(bool lineBreaks) const {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(Chars.size()));
    for (const TcharWithAttr& c : Chars) {
        if (!c.isParagraphBreak())
            out.append(static_cast<char>(c.Ch));
        else if (lineBreaks)
            out.append("\r\n");
    }
    return out;
}

// The loop runs one step past the end so a gap that ends the text is still flushed. Neighbouring
// gap characters form one string, and a paragraph break inside a gap is skipped without ending it.
// For example, a, [b c], d, [e] give "bc" and "e".
QStringList ttext::GapTexts() const {
    QStringList gaps;
    QByteArray run;
    for (size_t i = 0; i <= Chars.size(); ++i) {
        if (i < Chars.size() && Chars[i].Gap) {
            if (!Chars[i].isParagraphBreak()) run.append(static_cast<char>(Chars[i].Ch));
        } else if (!run.isEmpty()) {
            gaps << fromWindows1252(run);
            run.clear();
        }
    }
    return gaps;
}

bool ttext::HoldsSolution() const {
    return IsSolution ||
           std::any_of(Chars.begin(), Chars.end(), [](const TcharWithAttr& c) { return c.Gap; });
}

void ttext::InsertChar(int index, const TcharWithAttr& c) {
    // An out-of-range index inserts at the nearest end.
    index = std::clamp(index, 0, static_cast<int>(Chars.size()));
    Chars.insert(Chars.begin() + index, c);
    // The inserted character starts with no soft break and no cached shape, whatever the caller's
    // copy held.
    Chars[index].SoftBreak = false;
    Chars[index].Cache.Valid = false;
    ClearCaches(index, index);
    // Only texts whose FixedSize is 0 are laid out again here.
    if (FixedSize == 0) RelayoutAround(index);
    // A quote changes the parity of every quote after it.
    ApplySubstitution(index, c.Ch == 34 ? -1 : index + 1);
}

void ttext::DeleteChar(int index) {
    // An index out of range deletes nothing.
    if (index < 0 || index >= static_cast<int>(Chars.size())) return;
    const bool endedLine = Chars[index].endsLine(), quote = Chars[index].Ch == 34;
    Chars.erase(Chars.begin() + index);
    // Removing a line end shrinks the box by one line of the base size, FontSize × 0.035, never
    // below zero.
    if (endedLine) SetHeight(std::max(0.0, Height() - FontSize * 0.035));
    // The line that held the character, joined with the next one when it ended a line.
    const int at = std::max(0, std::min(index, static_cast<int>(Chars.size()) - 1));
    ClearCaches(at, at);
    // An emptied text is not laid out again.
    if (Chars.empty()) return;
    if (FixedSize == 0) RelayoutAround(at);
    // Every quote after the removed one changes parity, so substitution runs from there to the
    // end.
    if (quote) ApplySubstitution(index, -1);
}

void ttext::SetSize(double points) {
    // For example, a change from 10 to 12 points gives f = 1.2, and a character of 8 points
    // becomes 9.6. When FontSize was 0, f is not finite and the characters keep their sizes and
    // shifts.
    const double f = points / FontSize;
    FontSize = points;
    if (std::isfinite(f)) {
        for (TcharWithAttr& c : Chars) {
            c.Size *= f;
            c.Shift *= f;
        }
    }
    MeasureBaseFont();
    ClearCaches();
}

void ttext::ApplySubstitution(int from, int to) {
    if (!state().ConvertQuotes) return;
    const int n = static_cast<int>(Chars.size());
    from = std::clamp(from, 0, n);
    // A negative to means up to the end of the text.
    to = to < 0 ? n : std::min(to, n);
    auto isQuote = [](const TcharWithAttr& c) { return c.Ch == 34; };
    // The quotes before the range are counted only when there is one to turn.
    if (from >= to || std::none_of(Chars.begin() + from, Chars.begin() + to, isQuote)) return;
    // The quotes before the range decide whether the first quote inside it opens or closes.
    int quotes = static_cast<int>(std::count_if(Chars.begin(), Chars.begin() + from, isQuote));
    for (int i = from; i < to; ++i) {
        TcharWithAttr& c = Chars[i];
        if (c.Ch != 34) continue;
        const int cls = SchoolFontClass(FaceOf(c));
        const bool school = cls >= 1 && cls <= 4;
        const bool opening = quotes++ % 2 == 0;
        // Faces whose school class is 1 to 4 take the codes 38 and 34; all other faces take 132
        // and 148, the low and right double quotes of Windows-1252. A glyph is changed, and its
        // line's cache cleared, only when it differs.
        const uint8_t glyph = opening ? (school ? 38 : 132) : (school ? 34 : 148);
        if (c.Glyph != glyph) {
            c.Glyph = glyph;
            ClearCaches(i, i);
        }
    }
}

// ---- Attributes ------------------------------------------------------------------------

void ttext::PublishAttributes() {
    // Unlike Selected, this leaves the defaults' IndexScale, SuperShift, SubShift, Outline and
    // Shift unchanged.
    StoreLineDefaults();
    TextDefaults& d = state().Text;
    d.Color = PenColor;
    d.RulingColour = RulingColour;
    d.FontSize = FontSize;
    d.Ruling = Ruling;
    d.CellWidth = CellWidth;
    d.CellHeight = CellHeight;
    d.LeftEdge = LeftEdge;
    d.RightEdge = RightEdge;
    d.InnerLeft = InnerLeft;
    d.InnerRight = InnerRight;
    d.InnerTop = InnerTop;
    d.InnerBottom = InnerBottom;
    d.LineSpacing = LineSpacing;
    d.FontStyle = FontStyle;
    d.FontName = FontName;
    d.Alignment = Alignment;
}

void ttext::Selected() {
    TextDefaults& d = state().Text;
    // While editing with the caret after a character, the defaults take that character's
    // attributes. Face, style and colour come from it only when it has its own font.
    if (Editing && CaretPos > 0 && CaretPos <= static_cast<int>(Chars.size())) {
        const TcharWithAttr& c = Chars[CaretPos - 1];
        d.FontSize = c.Size;
        d.Outline = c.Outline;
        d.Shift = c.Shift;
        if (c.CharFont) {
            d.FontStyle = c.CharFont->Style;
            d.FontName = c.CharFont->Name;
            d.Color = c.CharFont->Color;
        }
    } else {
        // Outside editing, the object's FontSize is reset to the first character's size before it
        // is published.
        if (!Chars.empty()) FontSize = Chars.front().Size;
        d.FontSize = FontSize;
        d.Shift = 0;
        d.Outline = OutlineDefault;
        d.FontStyle = FontStyle;
        d.Color = PenColor;
        d.FontName = FontName;
    }
    d.Ruling = Ruling;
    d.CellWidth = CellWidth;
    d.CellHeight = CellHeight;
    d.IndexScale = IndexScale;
    d.SuperShift = SuperShift;
    d.SubShift = SubShift;
    d.LeftEdge = LeftEdge;
    d.RightEdge = RightEdge;
    d.InnerLeft = InnerLeft;
    d.InnerRight = InnerRight;
    d.InnerTop = InnerTop;
    d.InnerBottom = InnerBottom;
    d.LineSpacing = LineSpacing;
    d.RulingColour = RulingColour;
    d.Alignment = Alignment;
    TSimpleLine::Selected();
}

void ttext::ApplyDefault(uint8_t kind) {
    // The box before the change is kept so the area to repaint covers both the old and the new
    // box.
    const PixelRect before = PixelBox();
    if (kind == ApplyAll || kind == ApplyAllToText) {
        for (uint8_t k : {ApplyLineColour, ApplyLineWidth, ApplyLineStyle, ApplyAlignment,
                          ApplyTextStyle, ApplySize, ApplyRuling, ApplyFace, ApplyMargins})
            ApplyKind(k);
        // The edges are taken only when all kinds are applied.
        LeftEdge = state().Text.LeftEdge;
        RightEdge = state().Text.RightEdge;
    } else {
        ApplyKind(kind);
    }
    MeasureBaseFont();
    ClearCaches();
    FitBox();
    if (!Editing) {
        const PixelRect after = PixelBox();
        // Invalidates the new box when it contains the old one, otherwise the old box.
        Invalidate(after.contains(before) ? &after : &before);
    }
}

namespace {

// The character's own font, created from the object's attributes when it has none.
TextCharFont& ownFont(TcharWithAttr& c, const ttext& t) {
    // The new font starts from the object's colour, style and face, so the field set after this
    // call is the only one that differs.
    if (!c.CharFont) c.CharFont = TextCharFont{t.PenColor, t.FontStyle, t.FontName};
    return *c.CharFont;
}

} // namespace

void ttext::ApplyKind(uint8_t kind) {
    const TextDefaults& d = state().Text;
    const LineDefaults& line = state().Line;
    const bool selection = HasSelection();
    // The selection bounds are clamped so that 0 <= selFrom <= selTo <= Chars.size().
    const int selFrom = std::clamp(SelStart, 0, static_cast<int>(Chars.size()));
    const int selTo = std::clamp(SelEnd, selFrom, static_cast<int>(Chars.size()));
    auto forSelection = [&](auto&& f) {
        for (int i = selFrom; i < selTo; ++i)
            f(Chars[i]);
    };
    switch (kind) {
    case ApplyLineColour:
    case ApplyFillColour:
        if (selection) {
            forSelection([&](TcharWithAttr& c) { ownFont(c, *this).Color = d.Color; });
        } else {
            PenColor = d.Color;
            // Outside editing, characters with their own font follow the object's new colour too.
            if (!Editing) {
                for (TcharWithAttr& c : Chars)
                    if (c.CharFont) c.CharFont->Color = PenColor;
            }
        }
        // The ruling colour is taken whether or not there is a selection.
        RulingColour = d.RulingColour;
        break;
    case ApplyLineWidth:
        PenWidth = line.PenWidth;
        break;
    case ApplyLineStyle:
        PenStyle = line.PenStyle;
        break;
    case ApplyAlignment:
        Alignment = d.Alignment;
        break;
    case ApplyTextStyle:
        if (selection) {
            forSelection([&](TcharWithAttr& c) {
                ownFont(c, *this).Style = d.FontStyle;
                c.Outline = d.Outline;
                c.Shift = d.Shift;
            });
        } else {
            FontStyle = d.FontStyle;
            OutlineDefault = d.Outline;
            if (!Editing) {
                for (TcharWithAttr& c : Chars) {
                    if (c.CharFont) c.CharFont->Style = FontStyle;
                    c.Outline = OutlineDefault;
                }
            }
        }
        break;
    case ApplySize:
        // Outside editing, or with a school ruling, a size change scales the whole content and the
        // box by the ratio of sizes. While editing otherwise, only selected characters change, and
        // without a selection nothing does.
        if (!Editing || HasSchoolRuling()) {
            const double f = d.FontSize / FontSize;
            if (std::isfinite(f) && f > 0) {
                ScaleContent(f);
                SetWidth(Width() * f);
                SetHeight(Height() * f);
            }
        } else if (selection) {
            forSelection([&](TcharWithAttr& c) { c.Size = d.FontSize; });
        }
        // The cell size is taken only for rulings beyond RulingSchoolLowerBandDotted.
        if (Ruling > RulingSchoolLowerBandDotted) {
            CellWidth = d.CellWidth;
            CellHeight = d.CellHeight;
        }
        break;
    case ApplyRuling:
        Ruling = d.Ruling;
        break;
    case ApplyFace:
        if (selection)
            forSelection([&](TcharWithAttr& c) { ownFont(c, *this).Name = d.FontName; });
        else
            FontName = d.FontName;
        // Every glyph returns to its character code, because the new face may call for different
        // quote glyphs; substitution then runs over the whole text.
        for (TcharWithAttr& c : Chars) {
            c.Glyph = c.Ch;
            c.Glyph2 = 0;
        }
        ApplySubstitution(0, -1);
        break;
    case ApplyMargins:
        InnerLeft = d.InnerLeft;
        InnerRight = d.InnerRight;
        InnerTop = d.InnerTop;
        InnerBottom = d.InnerBottom;
        LineSpacing = d.LineSpacing;
        break;
    default:
        break;
    }
}

// ---- Geometry --------------------------------------------------------------------------

void ttext::ScaleContent(double f) {
    FontSize *= f;
    for (TcharWithAttr& c : Chars) {
        c.Size *= f;
        c.Shift *= f;
    }
    // The cell scales with the letters, but the box does not; callers that scale the box set it
    // themselves.
    CellWidth *= f;
    CellHeight *= f;
}

void ttext::SetBounds(double x, double y, double width, double height) {
    // The factor is the mean of the width and height ratios. For example, a box of 10 × 4 resized
    // to 20 × 4 gives f = (2 + 1) / 2 = 1.5.
    const double f = (width / Width() + height / Height()) / 2;
    // An empty box has nothing to scale from: only the box changes.
    if (std::isfinite(f) && f > 0) ScaleContent(f);
    TSimpleLine::SetBounds(x, y, width, height);
    MeasureBaseFont();
    ClearCaches();
}

void ttext::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    const double ox = X(), oy = Y(), ow = Width(), oh = Height();
    TSimpleLine::TrackResize(zone, flags, x, y);
    // With proportions kept, the tracked box is taken, the old box is restored without scaling
    // content, and then ttext::SetBounds scales the content from the old box to the new one. The
    // pen width saved before is put back afterwards.
    if (flags & KeepProportions) {
        const double nx = X(), ny = Y(), nw = Width(), nh = Height();
        Tsimple::SetBounds(ox, oy, ow, oh);
        const double pen = PenWidth;
        SetBounds(nx, ny, nw, nh);
        PenWidth = pen;
    }
    const ProgramState& st = state();
    int32_t minimum = 0;
    // The box stays at least one pixel taller than one line at LineSpacing percent. For example,
    // 10 points × 0.035 × ScaleY 40 × 100% = 14 pixels, so the height is at least 15.
    if (tryNearest(FontSize * 0.035 * st.ScaleY * LineSpacing / 100.0, minimum) &&
        std::abs(PixelHeight()) < minimum + 1)
        SetPixelHeight(minimum + 1);
}

void ttext::EndTrack(uint8_t keys) {
    const PixelRect old = TrackRect;
    TSimpleLine::EndTrack(keys);
    if (PixelBox() != old) {
        // With Ctrl, a changed box lays the text out anew and turns fitting on; with Shift, only
        // the caches are cleared. The box is fitted in every case.
        if (keys & CtrlKey) {
            Relayout();
            AutoFit = true;
        } else if (keys & ShiftKey) {
            ClearCaches();
        }
    }
    FitBox();
}

} // namespace papyrin
