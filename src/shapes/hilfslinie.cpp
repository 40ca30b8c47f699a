/*
 * A guide line kept at a fixed distance from one page edge and stretched across the page. Place
 * sets the direction and distance, and Span, rerun before each screen draw, rebuilds the rest of
 * the box from the page size, so the stored box follows page-size changes. The line moves only
 * across its own direction. It is read and written as a V30 line record followed by the Horizontal
 * flag.
 */
#include "shapes/hilfslinie.h"

#include "document/document.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/stream.h"
#include "document/view_feedback.h"
#include "platform/canvas.h"
#include "platform/view_canvas.h"

#include <QPainter>

namespace papyrin {

THilfslinie::THilfslinie() {
    TypeTag = 14;
    // TLine's constructor has already taken the current arrow and pen defaults; these lines then
    // turn the heads off and set the guide line's own pen.
    ArrowAtEnd = ArrowAtStart = false;
    PenColor = 0xFF0000; // blue
    PenStyle = 2;        // dotted
    PenWidth = 0;
}

// Reads a V30 line record, which leaves TypeTag at 2, then sets it to 14 and reads the flag that
// WriteRecord appends.
THilfslinie::THilfslinie(Stream& stream) : TLine(stream, RecordFormat::V30) {
    TypeTag = 14;
    Horizontal = stream.readBool();
}

void THilfslinie::WriteRecord(Stream& s) const {
    TLine::WriteRecord(s);
    s.writeBool(Horizontal);
}

void THilfslinie::Span() {
    if (Horizontal) {
        SetX(0);
        SetWidth(document().PageWidthCm);
        SetHeight(0);
    } else {
        SetY(0);
        SetHeight(document().PageHeightCm);
        SetWidth(0);
    }
}

void THilfslinie::Place(bool horizontal, double distance) {
    Horizontal = horizontal;
    if (horizontal)
        SetY(distance);
    else
        SetX(distance);
    Span();
}

void THilfslinie::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                       PixelRect* clip) {
    // Nothing is drawn for output.
    if (rc.ForOutput()) return;
    Span(); // the screen's guide line always reaches across the page
    TLine::Draw(canvas, rc, dx, dy, clip);
}

void THilfslinie::InvertHandles() {
    const ProgramState& st = state();
    if (!marksShown() || !st.View || !st.View->painter()) return;
    // One band covers the whole box, grown by half a handle on each side, in place of end marks.
    const PixelRect band = PixelBox().inflated(st.HandleWidth / 2, st.HandleHeight / 2);
    invertRect(*st.View->painter(), band.toQRect());
    st.View->flush(band);
}

int THilfslinie::EditProperties() {
    return runPropertyEditor(TypeTag, *this);
}

uint8_t THilfslinie::HitZone(int32_t x, int32_t y) {
    // Every hit is reported as the centre zone and never as ZoneLeft or ZoneRight, so
    // TLine::TrackResize returns without resizing.
    return TLine::HitZone(x, y) ? (ZoneHit | ZoneCentre) : 0;
}

// Only the distance coordinate moves; any offset along the line is dropped, since Span resets it
// on the next draw.
void THilfslinie::MoveBy(double dx, double dy) {
    if (Horizontal)
        SetY(Y() + dy);
    else
        SetX(X() + dx);
}

void THilfslinie::Assign(const Tsimple& source) {
    TLine::Assign(source);
    // Horizontal is copied only from another guide line.
    if (const auto* h = dynamic_cast<const THilfslinie*>(&source)) Horizontal = h->Horizontal;
}

namespace {
std::unique_ptr<Tsimple> readHilfslinie(Stream& s, uint8_t) {
    return std::make_unique<THilfslinie>(s);
}
} // namespace

void registerHilfslinieReaders() {
    // Only V30 records carry tag 14.
    registerObjectReader(30, 14, readHilfslinie);
}

} // namespace papyrin
