/*
 * Gives page objects an outline pen. The record adds colour, style and pen width after the base
 * part. New objects copy the program-wide line attributes, and selecting an object stores its
 * attributes back as those defaults. Resizing scales the pen with the box, and PenPixels turns the
 * width into a pixel count for drawing.
 */
#include "document/simple_line.h"

#include "document/program_state.h"
#include "document/stream.h"
#include "platform/numbers.h"

#include <cmath>

namespace papyrin {

TSimpleLine::TSimpleLine() {
    TypeTag = 10;
    TakeLineDefaults();
}

// The container has already read the type code; in both layouts the base part comes before the pen
// part.
TSimpleLine::TSimpleLine(Stream& stream, RecordFormat format) {
    TypeTag = 10;
    ReadBase(stream, format);
    ReadLinePart(stream, format);
}

void TSimpleLine::ReadLinePart(Stream& s, RecordFormat format) {
    PenColor = s.readInt32();
    // V20 records have two more bytes after the colour, which are skipped here.
    if (format == RecordFormat::V20) s.skip(2);
    PenStyle = s.readByte();
    PenWidth = format == RecordFormat::V30 ? s.readDouble() : s.readReal48();
}

void TSimpleLine::WriteRecord(Stream& s) const {
    Tsimple::WriteRecord(s);
    s.writeInt32(PenColor);
    s.writeByte(PenStyle);
    s.writeDouble(PenWidth);
}

void TSimpleLine::TakeLineDefaults() {
    static_cast<LineAttributes&>(*this) = state().Line;
}

void TSimpleLine::StoreLineDefaults() {
    static_cast<LineAttributes&>(state().Line) = *this;
}

void collectColour(QStringList& list, int32_t colour, bool toFront) {
    const uint32_t wanted = static_cast<uint32_t>(colour);
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        bool ok = false;
        // Entries are read as hex; an entry that does not parse never matches.
        const uint32_t v = list[i].toUInt(&ok, 16);
        if (ok && v == wanted) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        // A new colour goes to the end as upper-case hex padded to six digits: 0xFF becomes
        // 0000FF.
        list.append(QString::number(wanted, 16).toUpper().rightJustified(6, QLatin1Char('0')));
        at = list.size() - 1;
    }
    if (toFront) list.move(at, 0);
}

void TSimpleLine::CollectColours(QStringList& list, bool select) {
    collectColour(list, PenColor, select || IsSelected);
}

void TSimpleLine::SetBounds(double x, double y, double width, double height) {
    // The pen width scales with the sum of the sides: a 2 by 3 box resized to 4 by 6 doubles it. A
    // box of no size gives a non-finite factor and keeps the pen as it is.
    const double factor =
        (std::fabs(width) + std::fabs(height)) / (std::fabs(Width()) + std::fabs(Height()));
    const double scaled = factor * PenWidth;
    if (std::isfinite(scaled)) PenWidth = scaled;
    Tsimple::SetBounds(x, y, width, height);
}

void TSimpleLine::Selected() {
    // Stored first, so the next new object takes this object's pen.
    StoreLineDefaults();
    Tsimple::Selected();
}

void TSimpleLine::ApplyDefault(uint8_t kind) {
    const LineDefaults& d = state().Line;
    if (kind == 2 || kind == 14) PenColor = d.PenColor;
    if (kind == 1 || kind == 14 || kind == 16) PenStyle = d.PenStyle;
    if (kind == 0 || kind == 14 || kind == 16) PenWidth = d.PenWidth;
}

void TSimpleLine::Assign(const Tsimple& source) {
    Tsimple::Assign(source);
    // The pen is copied only when the source is a line object as well; otherwise only the base
    // part is assigned.
    if (const auto* line = dynamic_cast<const TSimpleLine*>(&source))
        static_cast<LineAttributes&>(*this) = *line;
}

int TSimpleLine::PenPixels(const RenderContext& rc) const {
    int32_t px = 1;
    // A tenth of PenWidth times ScaleX, rounded: PenWidth 3 at scale 40 gives 12. An overflow, or
    // anything below one, gives one.
    if (!tryNearest(PenWidth * rc.ScaleX / 10.0, px)) px = 1;
    return std::max(px, 1);
}

} // namespace papyrin
