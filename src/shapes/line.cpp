/*
 * Draws, hit-tests, resizes, flips and stores a straight line with arrow heads at either end. The
 * line runs from the box corner (X, Y) to (X + Width, Y + Height), so negative sizes point it left
 * or up, and a rotation turns both ends about the box centre. Drawing, hit tests and resizing
 * first turn the end points or the pointer through that rotation and then work in the unrotated
 * box. Every assignment of the head angle here goes through SetArrowAngle, keeping the cached
 * cosine and sine used by ArrowWings in step.
 */
#include "shapes/line.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "document/view_feedback.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/view_canvas.h"
#include "shapes/shape_paint.h"

#include <QPainter>

#include <cmath>
#include <numbers>
#include <span>

namespace papyrin {
namespace {

QPointF toPixels(QPointF cm, const RenderContext& rc, int32_t dx, int32_t dy) {
    // Maps a cm point to pixels with the context's scale plus the offset: (2, 1) cm at scale 40
    // with dx 10 gives x = 90.
    return {cm.x() * rc.ScaleX + dx, cm.y() * rc.ScaleY + dy};
}

} // namespace

TLine::TLine() {
    TypeTag = 2;
    // A virtual call in a constructor stops at the class being built, so this runs TLine's own
    // TakeLineDefaults even for subclasses.
    TakeLineDefaults();
}

TLine::TLine(Stream& s, RecordFormat format) : TSimpleLine(s, format) {
    TypeTag = 2;
    ArrowAtEnd = s.readBool();
    ArrowAtStart = s.readBool();
    // V30 records hold the head length as a double and the angle as a 32-bit integer, while V20
    // records use a Real48 and a 16-bit integer; the field order is the same.
    ArrowLength = format == RecordFormat::V30 ? s.readDouble() : s.readReal48();
    ArrowStyle = s.readByte();
    SetArrowAngle(format == RecordFormat::V30 ? s.readInt32() : s.readInt16());
}

// Always writes the V30 layout, so a line read from a V20 record is saved in the newer form.
void TLine::WriteRecord(Stream& s) const {
    TSimpleLine::WriteRecord(s);
    s.writeBool(ArrowAtEnd);
    s.writeBool(ArrowAtStart);
    s.writeDouble(ArrowLength);
    s.writeByte(ArrowStyle);
    s.writeInt32(ArrowAngle_);
}

void TLine::SetArrowAngle(int32_t degrees) {
    ArrowAngle_ = degrees;
    // Half the opening angle in radians: 40 degrees gives 40 / 360 · π ≈ 0.349, that is 20
    // degrees, with cos ≈ 0.940 and sin ≈ 0.342.
    const double half = degrees / 360.0 * std::numbers::pi;
    cos_ = std::cos(half);
    sin_ = std::sin(half);
}

void TLine::TakeLineDefaults() {
    const ArrowDefaults& a = state().Arrow;
    ArrowAtEnd = a.AtEnd;
    ArrowAtStart = a.AtStart;
    ArrowLength = a.Length;
    SetArrowAngle(a.Angle);
    ArrowStyle = a.Style;
    TSimpleLine::TakeLineDefaults();
}

void TLine::StoreLineDefaults() {
    ArrowDefaults& a = state().Arrow;
    a.AtEnd = ArrowAtEnd;
    a.AtStart = ArrowAtStart;
    a.Length = ArrowLength;
    a.Angle = ArrowAngle_;
    a.Style = ArrowStyle;
    TSimpleLine::StoreLineDefaults();
}

QPointF TLine::StartPoint() const {
    double x = X(), y = Y();
    if (Angle != 0) RotatePoint(x, y, Angle, X() + Width() / 2, Y() + Height() / 2);
    return {x, y};
}

QPointF TLine::EndPoint() const {
    double x = X() + Width(), y = Y() + Height();
    if (Angle != 0) RotatePoint(x, y, Angle, X() + Width() / 2, Y() + Height() / 2);
    return {x, y};
}

bool TLine::ArrowWings(QPointF t, QPointF b, QPointF& w1, QPointF& w2, QPointF& u) const {
    const double l = std::hypot(b.x() - t.x(), b.y() - t.y());
    // The negated comparison also rejects a NaN length; a line shorter than its head gets no head
    // at all.
    if (!(l >= ArrowLength) || l == 0) return false;
    // u runs from the tip back along the shaft with exactly the head's length, and the wings are u
    // turned by plus and minus half the angle. Example: tip (0, 0), back (4, 0), length 0.4 and
    // angle 40 give u = (0.4, 0), w1 ≈ (0.376, 0.137) and w2 ≈ (0.376, −0.137).
    u = (b - t) * (ArrowLength / l);
    w1 = t + QPointF(u.x() * cos_ - u.y() * sin_, u.x() * sin_ + u.y() * cos_);
    w2 = t + QPointF(u.x() * cos_ + u.y() * sin_, -u.x() * sin_ + u.y() * cos_);
    return true;
}

void TLine::DrawArrow(QPainter& canvas, QPointF tip, QPointF back, const RenderContext& rc,
                      int32_t dx, int32_t dy) const {
    QPointF w1, w2, u;
    if (!ArrowWings(tip, back, w1, w2, u)) return;
    const QPointF t = toPixels(tip, rc, dx, dy);
    // The bar lies across the tip, perpendicular to the shaft, and reaches the head length to each
    // side, so it is twice ArrowLength long.
    if (ArrowStyle == BarArrow) {
        canvas.drawLine(toPixels({tip.x() - u.y(), tip.y() + u.x()}, rc, dx, dy),
                        toPixels({tip.x() + u.y(), tip.y() - u.x()}, rc, dx, dy));
    } else if (ArrowStyle == FilledArrow) {
        // The brush set here is undone by the restore in Draw.
        canvas.setBrush(QBrush(colorFromRgb(PenColor)));
        const QPointF tri[3] = {toPixels(w1, rc, dx, dy), t, toPixels(w2, rc, dx, dy)};
        canvas.drawPolygon(tri, 3);
    } else {
        canvas.drawLine(toPixels(w1, rc, dx, dy), t);
        canvas.drawLine(t, toPixels(w2, rc, dx, dy));
    }
}

void TLine::DrawSegment(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const {
    // Unrotated lines use the stored pixel box directly; rotated ones compute both ends in cm and
    // scale them through the render context.
    if (Angle == 0) {
        canvas.drawLine(QPointF(PixelX() + dx, PixelY() + dy),
                        QPointF(PixelX() + PixelWidth() + dx, PixelY() + PixelHeight() + dy));
    } else {
        canvas.drawLine(toPixels(StartPoint(), rc, dx, dy), toPixels(EndPoint(), rc, dx, dy));
    }
}

void TLine::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                 PixelRect* clip) {
    // While tracking, the clip test is skipped and only the bare segment is drawn with the
    // tracking pen, without heads.
    if (!Tracking && !IsInClip(dx, dy, clip)) return;
    canvas.save();
    if (Tracking) {
        setTrackingPen(canvas);
        DrawSegment(canvas, rc, dx, dy);
        canvas.restore();
        return;
    }
    setShapePen(canvas, *this, DashWidth::OnePixel, rc);
    DrawSegment(canvas, rc, dx, dy);
    if (ArrowAtEnd || ArrowAtStart) {
        // Heads are drawn with a solid pen and mitred joins, so a dashed line still gets solid
        // heads with sharp corners.
        QPen pen = canvas.pen();
        pen.setStyle(Qt::SolidLine);
        pen.setJoinStyle(Qt::MiterJoin);
        canvas.setPen(pen);
        const QPointF a = StartPoint(), b = EndPoint();
        // Each head takes the opposite end as its back point, so it points outward along the line.
        if (ArrowAtEnd) DrawArrow(canvas, b, a, rc, dx, dy);
        if (ArrowAtStart) DrawArrow(canvas, a, b, rc, dx, dy);
    }
    canvas.restore();
}

void TLine::InvertHandles() {
    InvertMarks(true);
}

void TLine::InvertMarks(bool withMiddle) {
    const ProgramState& st = state();
    if (!marksShown() || !st.View || !st.View->painter()) return;
    // Marks sit on the rotated end points and on the centre of the pixel box. touched grows to
    // cover every inverted mark so that one flush repaints them all.
    const QPointF a = StartPoint(), b = EndPoint();
    const PixelRect box = PixelBox();
    const RenderContext rc = screenContext();
    const QPointF pts[3] = {toPixels(a, rc, 0, 0), toPixels(b, rc, 0, 0),
                            QPointF((box.left + box.right) / 2, (box.top + box.bottom) / 2)};
    PixelRect touched = box;
    for (const QPointF& c : std::span(pts, withMiddle ? 3 : 2)) {
        const QRect mark(qRound(c.x()) - st.HandleWidth / 2, qRound(c.y()) - st.HandleHeight / 2,
                         st.HandleWidth, st.HandleHeight);
        invertRect(*st.View->painter(), mark);
        touched = touched.united({mark.left(), mark.top(), mark.right() + 1, mark.bottom() + 1});
    }
    st.View->flush(touched);
}

void TLine::UnrotatePixel(int32_t& x, int32_t& y) const {
    if (Angle == 0) return;
    const ProgramState& st = state();
    // Pixels are converted to cm with the program's screen scale, turned back by the inverse of
    // Angle about the box centre, and returned to pixels for comparison with the unrotated pixel
    // box.
    double cx = x / st.ScaleX, cy = y / st.ScaleY;
    RotatePoint(cx, cy, BackAngle(Angle), X() + Width() / 2, Y() + Height() / 2);
    tryNearest(cx * st.ScaleX, x);
    tryNearest(cy * st.ScaleY, y);
}

bool TLine::HitTest(int32_t x, int32_t y) {
    UnrotatePixel(x, y);
    return NearSegment(x, y, PixelX(), PixelY(), PixelX() + PixelWidth(), PixelY() + PixelHeight());
}

uint8_t TLine::HitZone(int32_t x, int32_t y) {
    UnrotatePixel(x, y);
    const ProgramState& st = state();
    const int32_t hw = st.HandleWidth, hh = st.HandleHeight;
    PixelRect box = PixelBox();
    // A box narrower than three handles is widened to three about its centre, so a line of zero
    // width or height still has room to grab. With a handle height of 6, a horizontal line gets 18
    // pixels of height before the extra handle of reach on each side.
    if (box.width() < 3 * hw) {
        const int32_t grow = (3 * hw - box.width()) / 2;
        box = {box.left - grow, box.top, box.left - grow + 3 * hw, box.bottom};
    }
    if (box.height() < 3 * hh) {
        const int32_t grow = (3 * hh - box.height()) / 2;
        box = {box.left, box.top - grow, box.right, box.top - grow + 3 * hh};
    }
    const PixelRect reach = box.inflated(hw, hh);
    if (x < reach.left || x > reach.right || y < reach.top || y > reach.bottom) return 0;
    auto near = [&](double px, double py, double tx, double ty) {
        return std::fabs(x - px) <= tx && std::fabs(y - py) <= ty;
    };
    const int32_t sx = PixelX(), sy = PixelY();
    const int32_t ex = sx + PixelWidth(), ey = sy + PixelHeight();
    // Ends are checked before the middle, with a full handle of tolerance; the middle gets half.
    // The start reports ZoneLeft and the end ZoneRight, which TrackResize reads to decide which
    // end follows the pointer.
    if (near(sx, sy, hw, hh)) return ZoneHit | ZoneLeft | ZoneTop;
    if (near(ex, ey, hw, hh)) return ZoneHit | ZoneRight | ZoneTop;
    if (near((sx + ex) / 2.0, (sy + ey) / 2.0, hw / 2.0, hh / 2.0)) return ZoneHit | ZoneCentre;
    // Anywhere else inside the reach rectangle counts as a hit without a zone, even off the
    // segment of a diagonal line.
    return ZoneHit;
}

void TLine::ResizeProportionally(bool start) {
    const ProgramState& st = state();
    // The old proportions with the signs the line has now: an end dragged past the other
    // turns the line over instead of snapping it back to its old direction.
    const double ow = std::fabs(TrackRect.width() / st.ScaleX) * (Width() < 0 ? -1 : 1);
    const double oh = std::fabs(TrackRect.height() / st.ScaleY) * (Height() < 0 ? -1 : 1);
    if (Width() * oh == Height() * ow) return;
    const double endX = X() + Width(), endY = Y() + Height();
    // Dragging the start adjusts the height and moves Y so the end stays put; dragging the end
    // adjusts the width. Example: with an old box of 2 by 1 cm and the end dragged to width 3,
    // height 2, the width becomes 2 · 2 / 1 = 4.
    if (start && ow != 0) {
        SetHeight(Width() * oh / ow);
        SetY(endY - Height());
    } else if (!start && oh != 0) {
        SetWidth(Height() * ow / oh);
    } else if (ow != 0) {
        SetHeight(Width() * oh / ow);
    } else if (oh != 0) {
        SetWidth(Height() * ow / oh);
        if (start) SetX(endX - Width());
    }
}

void TLine::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    // The pointer is turned back into the unrotated frame before it is compared with the box.
    if (Angle != 0) RotatePoint(x, y, BackAngle(Angle), X() + Width() / 2, Y() + Height() / 2);
    const double endX = X() + Width(), endY = Y() + Height();
    const bool start = zone & ZoneLeft;
    if (start) {
        // Moving the start calls Tsimple::SetBounds directly, bypassing TLine::SetBounds, so the
        // head length is not rescaled; endX and endY stay fixed.
        Tsimple::SetBounds(x, y, endX - x, endY - y);
    } else if (zone & ZoneRight) {
        SetWidth(x - X());
        SetHeight(y - Y());
    } else {
        // A centre hit or a plain hit leaves the line unchanged here.
        return;
    }
    if (flags & KeepProportions) ResizeProportionally(start);
    // Snaps to horizontal or vertical, whichever axis is already longer, and a dragged start takes
    // over the end's y or x. Example: width 5 and height −1 with the start dragged moves the start
    // to the end's y and sets the height to 0.
    if (flags & SquareShape) {
        const double ex = X() + Width(), ey = Y() + Height();
        if (std::fabs(Width()) >= std::fabs(Height())) {
            if (start) SetY(ey);
            SetHeight(0);
        } else {
            if (start) SetX(ex);
            SetWidth(0);
        }
    }
}

void TLine::SetBounds(double x, double y, double width, double height) {
    // The head length grows with the sum of the absolute extents: going from 3 + 1 to 6 + 2
    // doubles 0.4 cm to 0.8 cm. An old size of zero gives an infinite or NaN ratio, which isfinite
    // filters out, keeping the length.
    const double scaled = (std::fabs(width) + std::fabs(height)) * ArrowLength /
                          (std::fabs(Width()) + std::fabs(Height()));
    if (std::isfinite(scaled)) ArrowLength = scaled;
    TSimpleLine::SetBounds(x, y, width, height);
}

void TLine::Selected() {
    // Selecting a line makes its arrow and pen settings the current defaults.
    state().Arrow.AtEnd = ArrowAtEnd;
    state().Arrow.AtStart = ArrowAtStart;
    StoreLineDefaults();
    TSimpleLine::Selected();
}

void TLine::ApplyDefault(uint8_t kind) {
    const ArrowDefaults& a = state().Arrow;
    // Kind 7 takes only the end-head flag, 8 only the start flag, and 14 both plus all line
    // defaults; every kind then reaches the base class.
    if (kind == 7 || kind == 14) ArrowAtEnd = a.AtEnd;
    if (kind == 8 || kind == 14) ArrowAtStart = a.AtStart;
    if (kind == 14) TakeLineDefaults();
    TSimpleLine::ApplyDefault(kind);
}

void TLine::Transform(uint8_t kind) {
    const double cx = X() + Width() / 2, cy = Y() + Height() / 2;
    // Both ends are expressed relative to the box centre, with d for x and e for y; each case
    // rearranges these offsets, and the box is rebuilt around the same centre.
    double d1 = X() - cx, d2 = X() + Width() - cx, e1 = Y() - cy, e2 = Y() + Height() - cy;
    switch (kind) {
    // Case 0 swaps the y offsets and case 1 the x offsets, mirroring the line about a horizontal
    // or vertical axis. Cases 2 and 3 exchange x and y (case 3 also negates them), mirroring it
    // about a diagonal, and move each head to the other end.
    case 0:
        std::swap(e1, e2);
        break;
    case 1:
        std::swap(d1, d2);
        break;
    case 2:
        std::swap(ArrowAtStart, ArrowAtEnd);
        std::swap(d1, e1);
        std::swap(d2, e2);
        break;
    case 3: {
        std::swap(ArrowAtStart, ArrowAtEnd);
        const double nd1 = -e1, nd2 = -e2, ne1 = -d1, ne2 = -d2;
        d1 = nd1, d2 = nd2, e1 = ne1, e2 = ne2;
        break;
    }
    default:
        return;
    }
    // Calling Tsimple::SetBounds leaves ArrowLength out of the update.
    Tsimple::SetBounds(cx + d1, cy + e1, d2 - d1, e2 - e1);
}

void TLine::Assign(const Tsimple& source) {
    TSimpleLine::Assign(source);
    // Arrow fields are copied only from another line; the angle goes through SetArrowAngle so the
    // cached cosine and sine follow.
    if (const auto* l = dynamic_cast<const TLine*>(&source)) {
        ArrowLength = l->ArrowLength;
        ArrowStyle = l->ArrowStyle;
        ArrowAtEnd = l->ArrowAtEnd;
        ArrowAtStart = l->ArrowAtStart;
        SetArrowAngle(l->ArrowAngle_);
    }
}

void TLinealLine::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                       PixelRect* clip) {
    const Tsimple* frame = state().PageFrame;
    // The line is skipped when its X lies within 0.1 cm of the page frame's right edge; without a
    // page frame it always draws.
    if (frame && std::fabs(X() - (frame->X() + frame->Width())) <= 0.1) return;
    TLine::Draw(canvas, rc, dx, dy, clip);
}

void registerLineReaders() {
    // Tag 2 records of both formats build a TLine through the matching stream constructor.
    registerObjectReader(30, 2, readRecord<TLine, RecordFormat::V30>);
    registerObjectReader(20, 2, readRecord<TLine, RecordFormat::V20>);
}

} // namespace papyrin
