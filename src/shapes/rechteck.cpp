/*
 * Implements the rectangle shape and the page-margin frame built on it. TRechteck reads its fill
 * part after the line part in either record format, and always writes the newer layout. Its fill
 * and corner settings move to and from the program's fill defaults on construction, selection and
 * ApplyDefault. Hit testing of a transparent rectangle undoes its rotation. The square-shape
 * modifier squares the box at BeginTrack and then holds its proportions in TrackResize. trandrect
 * spans the page inside the document margins, draws nothing for output, and adds grid dots when
 * the grid is shown.
 */
#include "shapes/rechteck.h"

#include "document/document.h"
#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "shapes/shape_paint.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace papyrin {

// Fill attributes come from the program's fill defaults. Rounded and CornerFactor are TRechteck's
// own members, so they are copied apart from the FillAttributes assignment.
TRechteck::TRechteck() {
    TypeTag = 3;
    TakeFillDefaults();
    Rounded = state().Fill.Rounded;
    CornerFactor = state().Fill.CornerFactor;
}

// The line part is read by TSimpleLine and the fill part after it. TypeTag 3 matches the type
// number under which registerRechteckReaders registers both formats.
TRechteck::TRechteck(Stream& stream, RecordFormat format) : TSimpleLine(stream, format) {
    TypeTag = 3;
    ReadFillPart(stream, format);
}

void TRechteck::ReadFillPart(Stream& s, RecordFormat format) {
    FillStyle = s.readByte();
    FillColor = s.readInt32();
    // V30 stores a 32-bit background mode and an 8-byte double factor. The older format has two
    // skipped bytes, a 16-bit mode and a 6-byte Real48 factor.
    if (format == RecordFormat::V30) {
        BkMode = s.readInt32();
        Rounded = s.readBool();
        CornerFactor = s.readDouble();
    } else {
        s.skip(2);
        BkMode = s.readInt16();
        Rounded = s.readBool();
        CornerFactor = s.readReal48();
    }
}

// Always writes the V30 fill layout, in the field order that ReadFillPart's V30 branch reads back,
// so a record read in the older format is saved in V30.
void TRechteck::WriteRecord(Stream& s) const {
    TSimpleLine::WriteRecord(s);
    s.writeByte(FillStyle);
    s.writeInt32(FillColor);
    s.writeInt32(BkMode);
    s.writeBool(Rounded);
    s.writeDouble(CornerFactor);
}

void TRechteck::MakeSquare() {
    // Both sides take the mean: a 4 × 2 box becomes 3 × 3.
    const double side = (Width() + Height()) / 2;
    SetWidth(side);
    SetHeight(side);
}

PixelRect TRechteck::BeginTrack(uint8_t zone, uint8_t flags) {
    // Only a drag outside the centre zone squares the box. The union of the old and new boxes is
    // invalidated so that both outlines get repainted.
    if ((flags & SquareShape) && !(zone & ZoneCentre)) {
        const PixelRect before = PixelBox();
        MakeSquare();
        const PixelRect area = before.united(PixelBox());
        Invalidate(&area);
    }
    return TSimpleLine::BeginTrack(zone, flags);
}

void TRechteck::SetFillPainter(QPainter& canvas, const RenderContext& rc) const {
    setShapePen(canvas, *this, DashWidth::OnePixel, rc);
    setShapeFill(canvas, FillColor, FillStyle, BkMode);
}

void TRechteck::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                     PixelRect* clip) {
    // While tracking, only the box outline is drawn, without fill or rounding.
    if (Tracking) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (!IsInClip(dx, dy, clip)) return;
    // The restore also undoes the half-pixel translation that setShapePen may apply.
    canvas.save();
    SetFillPainter(canvas, rc);
    const PixelRect r = PixelBox().translated(dx, dy);
    // A turned rectangle is drawn as a polygon, so Rounded has no effect while Angle is non-zero.
    if (Angle != 0) {
        canvas.drawPolygon(TurnedCornerPixels(rc, dx, dy));
    } else if (Rounded) {
        // Each corner ellipse axis is CornerFactor times the pixel side, and the radius is half of
        // that. A 200 × 100 pixel box with factor 0.1 gets radii 10 and 5. If rounding fails, the
        // value stays 0 and that axis has a square corner.
        int32_t ew = 0, eh = 0;
        tryNearest(PixelWidth() * CornerFactor, ew);
        tryNearest(PixelHeight() * CornerFactor, eh);
        canvas.drawRoundedRect(r.toQRect(), std::abs(ew) / 2.0, std::abs(eh) / 2.0);
    } else {
        canvas.drawRect(r.toQRect());
    }
    canvas.restore();
}

void TRechteck::TakeFillDefaults() {
    // Copies only the FillAttributes base; Rounded and CornerFactor are left alone.
    static_cast<FillAttributes&>(*this) = state().Fill;
}

void TRechteck::StoreFillDefaults() {
    // Writes only the FillAttributes base into the defaults; Selected adds Rounded and
    // CornerFactor itself.
    static_cast<FillAttributes&>(state().Fill) = *this;
}

void TRechteck::CollectColours(QStringList& list, bool select) {
    TSimpleLine::CollectColours(list, select);
    // The fill colour counts as selected when the caller asks for it or when this shape is
    // selected.
    collectColour(list, FillColor, select || IsSelected);
}

bool TRechteck::HitTest(int32_t x, int32_t y) {
    // An opaque fill is hit wherever HitZone reports a hit. A transparent one is hit only within a
    // handle's width or height of its edges.
    if (!IsTransparent()) return HitZone(x, y) & ZoneHit;
    const ProgramState& st = state();
    if (Angle != 0) {
        // The point is converted to cm by dividing by the program's scale and turned back about
        // the box centre. It is then converted to pixels again, so the edge test below can use the
        // unturned box. A point that cannot be rounded to int misses.
        double cx = x / st.ScaleX, cy = y / st.ScaleY;
        RotatePoint(cx, cy, BackAngle(Angle), X() + Width() / 2, Y() + Height() / 2);
        if (!tryNearest(cx * st.ScaleX, x) || !tryNearest(cy * st.ScaleY, y)) return false;
    }
    const int32_t left = PixelX(), right = PixelX() + PixelWidth();
    const int32_t top = PixelY(), bottom = PixelY() + PixelHeight();
    const int32_t hw = st.HandleWidth, hh = st.HandleHeight;
    const bool nearTopOrBottom =
        InRange(y, top - hh, top + hh) || InRange(y, bottom - hh, bottom + hh);
    const bool nearLeftOrRight =
        InRange(x, left - hw, left + hw) || InRange(x, right - hw, right + hw);
    // With handle width 3, a point 2 pixels left of the left edge is a hit only while y lies
    // between top and bottom. Points outside both the horizontal and vertical span, beyond the
    // corners, miss.
    return (InRange(x, left, right) && nearTopOrBottom) ||
           (InRange(y, top, bottom) && nearLeftOrRight);
}

void TRechteck::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    // KeepProportions holds the box's current ratio, and BeginTrack has already squared the box,
    // so it stays square.
    if (flags & SquareShape) flags |= KeepProportions;
    TSimpleLine::TrackResize(zone, flags, x, y);
}

void TRechteck::Selected() {
    // Selecting a rectangle makes its fill, rounding and corner factor the defaults that new
    // rectangles take in the constructor.
    StoreFillDefaults();
    state().Fill.Rounded = Rounded;
    state().Fill.CornerFactor = CornerFactor;
    TSimpleLine::Selected();
}

void TRechteck::ApplyDefault(uint8_t kind) {
    const FillDefaults& d = state().Fill;
    // Kind 3 sets the fill colour, 4 the fill style, 5 the rounding and 6 the background mode.
    // Kind 14 sets all of these plus the corner factor, which has no kind of its own. TSimpleLine
    // then handles the line attributes.
    if (kind == 3 || kind == 14) FillColor = d.FillColor;
    if (kind == 4 || kind == 14) FillStyle = d.FillStyle;
    if (kind == 5 || kind == 14) Rounded = d.Rounded;
    if (kind == 6 || kind == 14) BkMode = d.BkMode;
    if (kind == 14) CornerFactor = d.CornerFactor;
    TSimpleLine::ApplyDefault(kind);
}

void TRechteck::Transform(uint8_t kind) {
    // Swaps the two styles when the fill has either one; any other style stays.
    auto exchange = [this](uint8_t a, uint8_t b) {
        if (FillStyle == a)
            FillStyle = b;
        else if (FillStyle == b)
            FillStyle = a;
    };
    // Kinds 0 and 1 swap fill styles 4 and 5, and kinds 2 and 3 swap styles 2 and 3. Other kinds
    // change no fill style.
    if (kind == 0 || kind == 1)
        exchange(4, 5);
    else if (kind == 2 || kind == 3)
        exchange(2, 3);
    TSimpleLine::Transform(kind);
}

void TRechteck::Assign(const Tsimple& source) {
    TSimpleLine::Assign(source);
    // Fill and corner settings are copied only from another TRechteck or a subclass; any other
    // source leaves them as they were.
    if (const auto* r = dynamic_cast<const TRechteck*>(&source)) {
        static_cast<FillAttributes&>(*this) = *r;
        CornerFactor = r->CornerFactor;
        Rounded = r->Rounded;
    }
}

// FitToMargins runs last, so the box follows the document's current margins whatever the fields
// above set.
trandrect::trandrect() {
    FillStyle = 1;
    Rounded = false;
    PenColor = 0xFF0000; // blue
    PenWidth = 0;
    PenStyle = 2; // dotted
    FitToMargins();
}

void trandrect::FitToMargins() {
    SetX(document().MarginLeft);
    SetY(document().MarginTop);
    // Width is the paper width less both side margins: 21 cm paper with 2 cm margins gives 17 cm.
    SetWidth(document().PageWidthCm - document().MarginRight - document().MarginLeft);
    SetHeight(document().PageHeightCm - document().MarginBottom - document().MarginTop);
}

void trandrect::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                     PixelRect* clip) {
    // Output contexts draw neither the frame nor the grid.
    if (rc.ForOutput()) return;
    canvas.save();
    // Antialiasing is off, and the pen is one pixel wide whatever PenWidth says.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(makePen(PenColor, PenStyle, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(PixelBox().translated(dx, dy).toQRect());
    if (state().GridVisible) DrawGrid(canvas, rc, dx, dy, clip);
    canvas.restore();
}

void trandrect::DrawGrid(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                         const PixelRect* clip) const {
    const ProgramState& st = state();
    // A grid finer than a millimetre would blacken the page; one coarser than the paper
    // has no dot on it.
    if (st.GridWidth < 0.1 || st.GridHeight < 0.1 || st.GridWidth > document().PageWidthCm ||
        st.GridHeight > document().PageHeightCm)
        return;
    canvas.setPen(QPen(colorFromRgb(PenColor), 1));
    const double right = X() + Width(), bottom = Y() + Height();
    // Dots start one step past the margin (m and k start at 1) and stop strictly before the box's
    // bottom and right, so none lie on the frame. With top margin 2, step 0.5 and bottom 27.7,
    // rows fall at 2.5 to 27.5 cm.
    for (int m = 1; document().MarginTop + m * st.GridHeight < bottom; ++m) {
        const int32_t py = nearest((document().MarginTop + m * st.GridHeight) * rc.ScaleY) + dy;
        // A row outside the clip is skipped before any of its columns is walked.
        if (clip && (py < clip->top || py >= clip->bottom)) continue;
        for (int k = 1; document().MarginLeft + k * st.GridWidth < right; ++k) {
            const int32_t px = nearest((document().MarginLeft + k * st.GridWidth) * rc.ScaleX) + dx;
            if (!clip || (px >= clip->left && px < clip->right)) canvas.drawPoint(px, py);
        }
    }
}

void registerRechteckReaders() {
    // Both formats register type 3 with the same reader template; the format argument selects
    // ReadFillPart's branch.
    registerObjectReader(30, 3, readRecord<TRechteck, RecordFormat::V30>);
    registerObjectReader(20, 3, readRecord<TRechteck, RecordFormat::V20>);
}

} // namespace papyrin
