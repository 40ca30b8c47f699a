/*
 * Keeps each page object's box twice: in centimetres, and as pixels at the view's scales. Every cm
 * setter recomputes its pixel copy and every pixel setter recomputes its cm value, so the two stay
 * in step along all the paths below. Dragging runs BeginTrack, then TrackResize or MoveBy for each
 * pointer position, then EndTrack, which pulls the centre back onto the page. Rotation turns
 * points about the box centre in cm: forward for drawing and marks, backward for hit testing and
 * resizing. Duplication writes the object's record to a stream and reads it back through
 * ObjectFactory.
 */
#include "document/simple.h"

#include "document/document.h"
#include "document/geometry.h"
#include "document/object_clipboard.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "document/type_names.h"
#include "document/view_feedback.h"
#include "document/view_repaint.h"
#include "platform/canvas.h"
#include "platform/directories.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/numbers.h"
#include "platform/view_canvas.h"

#include <QFile>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryFile>

#include <cmath>
#include <cstdlib>

namespace papyrin {
namespace {

// Capacity of Clone's memory stream in bytes; a negative value means no limit is set.
int64_t cloneMemoryLimit = -1;

// Stores nearest(v) into out unless the rounding overflows.
void setPixel(int32_t& out, double v) {
    int32_t p;
    // When rounding fails, out keeps its previous value, so an overflowing product leaves the old
    // pixel copy in place rather than a wrapped one.
    if (tryNearest(v, p)) out = p;
}

} // namespace

void setCloneMemoryLimit(int64_t bytes) {
    cloneMemoryLimit = bytes;
}

Tsimple::Tsimple() = default;
Tsimple::~Tsimple() = default;

// Example: with ScaleX 40 and v 2.5, PixelX_ becomes 100.
void Tsimple::SetX(double v) {
    X_ = v;
    setPixel(PixelX_, v * state().ScaleX);
}
void Tsimple::SetY(double v) {
    Y_ = v;
    setPixel(PixelY_, v * state().ScaleY);
}
void Tsimple::SetWidth(double v) {
    Width_ = v;
    setPixel(PixelWidth_, v * state().ScaleX);
}
void Tsimple::SetHeight(double v) {
    Height_ = v;
    setPixel(PixelHeight_, v * state().ScaleY);
}
void Tsimple::SetPixelX(int32_t v) {
    PixelX_ = v;
    // The inverse of SetX: with ScaleX 40, a pixel value of 100 gives 2.5; this direction does no
    // rounding.
    X_ = v / state().ScaleX;
}
void Tsimple::SetPixelY(int32_t v) {
    PixelY_ = v;
    Y_ = v / state().ScaleY;
}
void Tsimple::SetPixelWidth(int32_t v) {
    PixelWidth_ = v;
    Width_ = v / state().ScaleX;
}
void Tsimple::SetPixelHeight(int32_t v) {
    PixelHeight_ = v;
    Height_ = v / state().ScaleY;
}

void Tsimple::UpdatePixels() {
    UpdatePixelsAt(state().ScaleX, state().ScaleY);
}

// Lets a copy be drawn at another output's scales; the cm values stay untouched.
void Tsimple::UpdatePixelsAt(double scaleX, double scaleY) {
    setPixel(PixelX_, X_ * scaleX);
    setPixel(PixelY_, Y_ * scaleY);
    setPixel(PixelWidth_, Width_ * scaleX);
    setPixel(PixelHeight_, Height_ * scaleY);
}

// Puts back both copies exactly as GetCorner saved them, without recomputing, so pixels saved at
// one scale return unchanged.
void Tsimple::SetCorner(const Corner& c) {
    X_ = c.x;
    Y_ = c.y;
    PixelX_ = c.px;
    PixelY_ = c.py;
}

void Tsimple::MoveCornerTo(double x, double y, double scaleX, double scaleY) {
    X_ = x;
    Y_ = y;
    setPixel(PixelX_, x * scaleX);
    setPixel(PixelY_, y * scaleY);
}

PixelRect Tsimple::PixelBox() const {
    // Per the header, the result is normalised, so a negative width still gives left <= right.
    return MakeRect(PixelX_, PixelY_, PixelX_ + PixelWidth_, PixelY_ + PixelHeight_);
}

PixelRect Tsimple::BeginTrack(uint8_t, uint8_t) {
    // A box of no size (a new object being drawn) starts with an empty track rectangle.
    // TrackResize reads TrackRect's proportions when KeepProportions is set.
    TrackRect = (PixelWidth_ == 0 && PixelHeight_ == 0) ? PixelRect{} : PixelBox();
    Tracking = true;
    return TrackRect;
}

void Tsimple::EndTrack(uint8_t) {
    Tracking = false;
    // Pulls the centre back onto the page on each axis. With a page 21 wide, X 20 and width 4, the
    // centre 22 lies beyond the edge, so X becomes 19 and the centre sits on the edge.
    if (X_ + Width_ / 2 > document().PageWidthCm)
        SetX(document().PageWidthCm - Width_ / 2);
    else if (X_ + Width_ / 2 < 0)
        SetX(-Width_ / 2);
    if (Y_ + Height_ / 2 > document().PageHeightCm)
        SetY(document().PageHeightCm - Height_ / 2);
    else if (Y_ + Height_ / 2 < 0)
        SetY(-Height_ / 2);
}

bool Tsimple::IsInClip(int32_t dx, int32_t dy, const PixelRect* clip) const {
    if (!clip) return true;
    const ProgramState& st = state();
    // Inflated by the handle size so that selection marks drawn just outside the box still count
    // as touching the clip.
    return PixelBox()
        .translated(dx, dy)
        .inflated(st.HandleWidth, st.HandleHeight)
        .intersects(*clip);
}

std::array<QPointF, 4> Tsimple::TurnedCorners() const {
    std::array<QPointF, 4> corners{QPointF(X_, Y_), QPointF(X_ + Width_, Y_),
                                   QPointF(X_ + Width_, Y_ + Height_), QPointF(X_, Y_ + Height_)};
    // Angle is in tenths of a degree. Each corner is turned about the box centre in cm before any
    // scaling.
    if (Angle == 0) return corners;
    const double cx = X_ + Width_ / 2, cy = Y_ + Height_ / 2;
    for (QPointF& c : corners) {
        double x = c.x(), y = c.y();
        RotatePoint(x, y, Angle, cx, cy);
        c = {x, y};
    }
    return corners;
}

QPolygon Tsimple::TurnedCornerPixels(const RenderContext& rc, int32_t dx, int32_t dy) const {
    QPolygon poly;
    for (const QPointF& c : TurnedCorners()) {
        int32_t px, py;
        // A corner that cannot be rounded stops the loop, so the polygon may have fewer than four
        // points.
        if (!tryNearest(c.x() * rc.ScaleX, px) || !tryNearest(c.y() * rc.ScaleY, py)) break;
        poly << QPoint(px + dx, py + dy);
    }
    return poly;
}

void Tsimple::DrawBoxOutline(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) {
    canvas.save();
    // While dragging, the outline goes through beginNotXor; otherwise it uses a one-pixel silver
    // pen with no fill. save/restore keeps the caller's pen and brush.
    if (Tracking) {
        beginNotXor(canvas, 0xC0C0C0);
    } else {
        canvas.setPen(QPen(QColor(192, 192, 192), 1));
        canvas.setBrush(Qt::NoBrush);
    }
    if (Angle == 0) {
        const PixelRect r = PixelBox().translated(dx, dy);
        canvas.drawRect(QRect(r.left, r.top, r.width(), r.height()));
    } else {
        canvas.drawPolygon(TurnedCornerPixels(rc, dx, dy));
    }
    canvas.restore();
}

void Tsimple::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy, PixelRect*) {
    DrawBoxOutline(canvas, rc, dx, dy);
}

void Tsimple::DrawOnView(int32_t dx, int32_t dy) {
    ViewCanvas* view = state().View;
    // Nothing is drawn without a view and an active painter.
    if (!view || !view->painter()) return;
    Draw(*view->painter(), screenContext(), dx, dy, nullptr);
    view->flush(view->clipArea());
}

void Tsimple::InvertHandles() {
    const ProgramState& st = state();
    // Inverting the same marks twice restores the pixels, so SetSelected calls this on each change
    // of selection to show or hide them.
    if (!marksShown() || !st.View || !st.View->painter()) return;
    QPainter& p = *st.View->painter();
    // An ArithmeticError from nearest abandons the remaining marks and the flush without reporting
    // anything.
    try {
        const int32_t x0 = PixelX_, y0 = PixelY_, w = PixelWidth_, h = PixelHeight_;
        // Nine marks: the four corners, the middles of the four sides and the centre. The halves
        // are integer divisions, so a width of 7 puts the middle at x0 + 3.
        const int32_t points[9][2] = {
            {x0, y0},
            {x0 + w, y0 + h},
            {x0 + w, y0},
            {x0, y0 + h},
            {x0, y0 + h / 2},
            {x0 + w / 2, y0},
            {x0 + w, y0 + h / 2},
            {x0 + w / 2, y0 + h},
            {x0 + w / 2, y0 + h / 2},
        };
        const double cx = X_ + Width_ / 2, cy = Y_ + Height_ / 2;
        PixelRect touched = PixelBox();
        for (const auto& pt : points) {
            int32_t px = pt[0], py = pt[1];
            // For a rotated object, each mark goes from pixels to cm, is turned about the centre
            // in cm, then goes back to pixels.
            if (Angle != 0) {
                double x = px / st.ScaleX, y = py / st.ScaleY;
                RotatePoint(x, y, Angle, cx, cy);
                px = nearest(x * st.ScaleX);
                py = nearest(y * st.ScaleY);
            }
            const QRect mark(px - st.HandleWidth / 2, py - st.HandleHeight / 2, st.HandleWidth,
                             st.HandleHeight);
            invertRect(p, mark);
            // Grows the flushed rectangle to cover every mark; PixelRect's right and bottom lie
            // one past QRect's inclusive edges.
            touched =
                touched.united({mark.left(), mark.top(), mark.right() + 1, mark.bottom() + 1});
        }
        st.View->flush(touched);
    } catch (const ArithmeticError&) {
    }
}

QString Tsimple::Describe() const {
    // Gives the type name followed by X/Y/Width/Height in fixed notation inside parentheses.
    return TypeName(TypeTag) + "(" + formatFixed(X_) + "/" + formatFixed(Y_) + "/" +
           formatFixed(Width_) + "/" + formatFixed(Height_) + ")";
}

void Tsimple::Assign(const Tsimple& source) {
    // Goes through the setters, so the pixel copies are recomputed at the current scales rather
    // than taken from the source.
    SetX(source.X_);
    SetY(source.Y_);
    SetWidth(source.Width_);
    SetHeight(source.Height_);
    Angle = source.Angle;
    IsSelected = source.IsSelected;
    TypeTag = source.TypeTag;
    IsSolution = source.IsSolution;
    Tracking = source.Tracking;
    TrackRect = source.TrackRect;
}

std::unique_ptr<Tsimple> Tsimple::Clone() {
    // The memory stream is tried first. When SaveToStream fails there, for example beyond the
    // capacity set by setCloneMemoryLimit, the record is written to a temporary file instead.
    WaitCursor wait;
    MemoryStream memory;
    if (cloneMemoryLimit >= 0) memory.setCapacity(cloneMemoryLimit);
    // Private to the user and removed with the object; made only when memory does not do
    // (a page copies every object, and making a file name costs more than a small record).
    std::unique_ptr<QTemporaryFile> temp;
    std::unique_ptr<Stream> stream;
    std::unique_ptr<FileStream> file;
    if (SaveToStream(memory)) {
        stream = std::make_unique<MemoryStream>(std::move(memory.data()));
    } else {
        temp = std::make_unique<QTemporaryFile>(TempFileTemplate());
        // The comma expression first creates the file stream, then writes the record into it;
        // stream is set only when both the open and the write succeed.
        if (temp->open() && (file = std::make_unique<FileStream>(*temp), SaveToStream(*file)))
            stream = std::move(file);
    }
    // Neither memory nor file took the record, so the user sees an error and no copy is returned.
    if (!stream) {
        showError(QStringLiteral("Zu wenig Speicher!"));
        return nullptr;
    }
    std::unique_ptr<Tsimple> copy;
    try {
        stream->seek(0);
        // The first byte is the type code that WriteRecord put first; ObjectFactory builds the
        // matching kind from it and the rest of the record. A ReadError shows its message and
        // leaves copy null.
        copy = ObjectFactory(*stream, stream->readByte());
    } catch (const ReadError& e) {
        showError(e.message());
    }
    // Releases the stream before returning; temp is destroyed when the function's scope ends.
    stream.reset();
    return copy;
}

void Tsimple::CopyToClipboard() {
    copyObjectToClipboard(*this);
}

bool Tsimple::SaveToStream(Stream& stream) const {
    try {
        // WriteRecord is virtual, so the most derived class's record is written; a WriteError
        // anywhere in it turns into false.
        WriteRecord(stream);
        return true;
    } catch (const WriteError&) {
        return false;
    }
}

void Tsimple::WriteRecord(Stream& s) const {
    // The solution flag travels in the top bit of the type byte. Four doubles and a 32-bit angle
    // follow, always in the current layout.
    s.writeByte(IsSolution ? uint8_t(TypeTag | SolutionCodeBit) : TypeTag);
    s.writeDouble(X_);
    s.writeDouble(Y_);
    s.writeDouble(Width_);
    s.writeDouble(Height_);
    s.writeInt32(Angle);
}

void Tsimple::ReadBase(Stream& s, RecordFormat format) {
    // V20 records hold 6-byte reals and a 16-bit angle. Both layouts go through the setters, so
    // the pixel copies are computed while reading.
    if (format == RecordFormat::V30) {
        SetX(s.readDouble());
        SetY(s.readDouble());
        SetWidth(s.readDouble());
        SetHeight(s.readDouble());
        Angle = s.readInt32();
    } else {
        SetX(s.readReal48());
        SetY(s.readReal48());
        SetWidth(s.readReal48());
        SetHeight(s.readReal48());
        Angle = s.readInt16();
    }
    // An object at no place or of no size would be invisible and be saved back as such.
    if (!std::isfinite(X_) || !std::isfinite(Y_) || !std::isfinite(Width_) ||
        !std::isfinite(Height_))
        throw ReadError(QStringLiteral("Ungültige Lage oder Größe eines Objekts in der ") +
                        s.medium() + QStringLiteral("."));
}

bool Tsimple::HitTest(int32_t x, int32_t y) {
    // HitZone sets ZoneHit on every hit, so this is true exactly when HitZone returns non-zero.
    return HitZone(x, y) & ZoneHit;
}

uint8_t Tsimple::HitZone(int32_t x, int32_t y) {
    const ProgramState& st = state();
    uint8_t result = 0;
    try {
        // Normalises a negative pixel width: with PixelX_ 50 and width -20, left is 50 + (-40)/2 =
        // 30 and w is 20.
        double left = PixelX_ + (PixelWidth_ - std::abs(PixelWidth_)) / 2;
        double top = PixelY_ + (PixelHeight_ - std::abs(PixelHeight_)) / 2;
        double w = std::abs(PixelWidth_), h = std::abs(PixelHeight_);
        double px = x, py = y;
        // The pointer is turned back by the object's angle about its cm centre, so the tests below
        // run against the unrotated box.
        if (Angle != 0) {
            double cx = x / st.ScaleX, cy = y / st.ScaleY;
            RotatePoint(cx, cy, BackAngle(Angle), X_ + Width_ / 2, Y_ + Height_ / 2);
            px = nearest(cx * st.ScaleX);
            py = nearest(cy * st.ScaleY);
        }
        const double hw = st.HandleWidth, hh = st.HandleHeight;
        // Small boxes are widened about their centre to three handles, so each zone stays at least
        // a handle wide. A handle of 6 and w of 10 give w 18, with left moved 4 to the left.
        if (w < 3 * hw) {
            left -= (3 * hw - w) / 2;
            w = 3 * hw;
        }
        if (h < 3 * hh) {
            top -= (3 * hh - h) / 2;
            h = 3 * hh;
        }
        // Points beyond the widened box plus a one-handle margin miss entirely.
        if (px < left - hw || px > left + w + hw || py < top - hh || py > top + h + hh) return 0;
        result = ZoneHit;
        // The top and bottom rows are each a handle deep, and the middle band is a handle high;
        // the columns below follow the same pattern.
        const bool topRow = py <= top + hh;
        const bool bottomRow = py >= top + h - hh;
        const bool midBand = top + (h - hh) / 2 <= py && py <= top + (h + hh) / 2;
        auto side = [&](uint8_t bit) {
            if (topRow)
                result += ZoneTop + bit;
            else if (bottomRow)
                result += ZoneBottom + bit;
            else if (midBand)
                result += bit;
        };
        // A left or right column combines with the row. A top-left point gives ZoneHit + ZoneTop +
        // ZoneLeft, the middle of the left edge gives ZoneHit + ZoneLeft, and a point between the
        // rows gives ZoneHit alone.
        if (px <= left + hw)
            side(ZoneLeft);
        else if (px >= left + w - hw)
            side(ZoneRight);
        else if (left + (w - hw) / 2 <= px && px <= left + (w + hw) / 2) {
            // The middle column gives the top or bottom side mark, or ZoneCentre at the centre.
            if (topRow)
                result += ZoneTop;
            else if (bottomRow)
                result += ZoneBottom;
            else if (midBand)
                result += ZoneCentre;
        }
    } catch (const ArithmeticError&) {
    }
    return result;
}

void Tsimple::MoveBy(double dx, double dy) {
    SetX(X_ + dx);
    SetY(Y_ + dy);
    const ProgramState& st = state();
    // Without the magnetic grid the move is exact; with it, the corner snaps to grid lines counted
    // from the page margins.
    if (!st.GridMagnetic) return;
    int32_t nx, ny;
    // Example: margin 2, grid 0.5 and X 3.3 give 1.3 / 0.5 = 2.6, rounded to 3, so X becomes 3.5.
    // If the rounding fails, the unsnapped value stays.
    if (tryNearest((X_ - document().MarginLeft) / st.GridWidth, nx))
        SetX(document().MarginLeft + st.GridWidth * nx);
    if (tryNearest((Y_ - document().MarginTop) / st.GridHeight, ny))
        SetY(document().MarginTop + st.GridHeight * ny);
}

namespace {

// One axis of a resize by a mark: the near edge (bit `nearBit`) or the far edge
// (`farBit`) follows the pointer; crossing the opposite edge swaps the two bits.
void resizeAxis(double pos, double& origin, double& size, uint8_t& zone, uint8_t nearBit,
                uint8_t farBit) {
    // swap replaces the bit `from` in zone with `to` and leaves the other axis's bits alone.
    auto swap = [&](uint8_t from, uint8_t to) { zone = (zone & ~from) | to; };
    if (zone & nearBit) {
        if (size >= 0) {
            // The near edge moves and the far edge (origin + size) stays. Origin 2, size 3 and pos
            // 6 give size -1 and origin 6: the box now runs from 6 back to 5, and the zone
            // switches to the far bit.
            size = origin + size - pos;
            origin = pos;
            if (size < 0) swap(nearBit, farBit);
        } else {
            // With a negative size, origin is the far edge, so only the size changes.
            size = pos - origin;
            if (size >= 0) swap(nearBit, farBit);
        }
    } else if (zone & farBit) {
        if (size >= 0) {
            size = pos - origin;
            if (size < 0) swap(farBit, nearBit);
        } else {
            size = origin + size - pos;
            origin = pos;
            if (size >= 0) swap(farBit, nearBit);
        }
    }
}

} // namespace

void Tsimple::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    const ProgramState& st = state();
    const double oldX = X_, oldY = Y_, oldW = Width_, oldH = Height_;
    // The pointer is turned back into the unrotated frame so that the edges follow it along the
    // box's own axes.
    if (Angle != 0) RotatePoint(x, y, BackAngle(Angle), X_ + Width_ / 2, Y_ + Height_ / 2);
    double nx = X_, ny = Y_, nw = Width_, nh = Height_;
    resizeAxis(x, nx, nw, zone, ZoneLeft, ZoneRight);
    resizeAxis(y, ny, nh, zone, ZoneTop, ZoneBottom);
    SetX(nx);
    SetY(ny);
    SetWidth(nw);
    SetHeight(nh);
    // Proportions come from TrackRect, the box at BeginTrack. An empty TrackRect gives 0 for both,
    // and the check below then finds nothing to correct.
    if (!(flags & KeepProportions)) return;
    const double ow = TrackRect.width() / st.ScaleX;
    const double oh = TrackRect.height() / st.ScaleY;
    if (!std::isfinite(ow) || !std::isfinite(oh)) return;
    if (Width_ * oh != Height_ * ow) {
        // Width leads when a left mark is dragged, or a right mark that is not a corner; otherwise
        // height leads. A zero original side sends the work to the other branch, or to no change.
        const bool byWidth = ow != 0 && ((zone & ZoneLeft) ||
                                         ((zone & ZoneRight) && !(zone & (ZoneTop | ZoneBottom))));
        if (byWidth) {
            SetHeight(Width_ * oh / ow);
            // Moves the top edge in proportion to the left edge's move from its start.
            if (zone & ZoneTop) SetY((X_ - oldX) * oh / ow + oldY);
        } else if (oh != 0) {
            SetWidth(Height_ * ow / oh);
            if (zone & ZoneBottom) SetX((Y_ - oldY) * ow / oh + oldX);
        }
    }
    // A result smaller than one handle in either pixel side is undone entirely, so the box stays
    // at least a handle wide and high.
    if (std::abs(PixelWidth_) < st.HandleWidth || std::abs(PixelHeight_) < st.HandleHeight) {
        SetX(oldX);
        SetY(oldY);
        SetWidth(oldW);
        SetHeight(oldH);
    }
}

void Tsimple::SetBounds(double x, double y, double width, double height) {
    SetX(x);
    SetY(y);
    SetWidth(width);
    SetHeight(height);
}

void Tsimple::Selected() {
    if (state().RefreshToolbar) state().RefreshToolbar();
}

void Tsimple::Transform(uint8_t kind) {
    // Objects with these type codes keep their box as it is, and only kinds 2 and 3 act.
    if (TypeTag == 8 || TypeTag == 55 || TypeTag == 57 || TypeTag == 58) return;
    if (kind != 2 && kind != 3) return;
    const double cx = X_ + Width_ / 2, cy = Y_ + Height_ / 2;
    const double w = Width_, h = Height_;
    // Swaps width and height about the same centre: a 4 by 2 box centred at (5, 5) becomes 2 by 4
    // with its corner at (4, 3).
    SetX(cx - h / 2);
    SetY(cy - w / 2);
    SetWidth(h);
    SetHeight(w);
}

void Tsimple::SetSelected(bool on) {
    // Setting the same state again returns early, so the handles are not inverted twice and the
    // marks stay in step with IsSelected.
    if (IsSelected == on) return;
    IsSelected = on;
    InvertHandles();
    if (on) Selected();
}

void Tsimple::Invalidate(const PixelRect* rect) {
    ProgramState& st = state();
    if (!st.View) return;
    WaitCursor wait;
    // A rotated object reaches outside its pixel box, so it is treated like a null rect: the whole
    // view repaints, with a status message shown meanwhile.
    if (!rect || Angle != 0) {
        setStatusText(QStringLiteral("Bildaufbau - bitte Geduld!"));
        repaintView(nullptr);
    } else if (rect->width() == 0 && rect->height() == 0) {
        return;
    } else {
        const PixelRect area = rect->inflated(st.HandleWidth, st.HandleHeight);
        // An area that leaves the page frame's box repaints the whole view; otherwise only the
        // area repaints, grown by a handle on each side for the marks.
        if (st.PageFrame && !st.PageFrame->PixelBox().contains(area))
            repaintView(nullptr);
        else
            repaintView(&area);
    }
    setStatusText(QString());
}

} // namespace papyrin
