/*
 * Represents a point as a small box whose size comes from the point defaults and whose centre is
 * the point's position. Line attributes come from TSimpleLine. Shape and size are shared with
 * state().Point: the constructor and ApplyDefault take them, and Selected stores them back.
 * Cloning writes the point to a memory stream and reads it back through the object factory.
 */
#include "shapes/punkt.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "document/view_feedback.h"
#include "platform/canvas.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/view_canvas.h"
#include "shapes/shape_paint.h"

#include <QPainter>

#include <cmath>

namespace papyrin {

// The size must be set before the box is placed, because the centring uses the width and height.
TPunkt::TPunkt(double x, double y) {
    TypeTag = 13;
    TakePointDefaults();
    SetX(x - Width() / 2);
    SetY(y - Height() / 2);
}

// After the base line record comes one byte for the point shape, mirrored by WriteRecord.
TPunkt::TPunkt(Stream& stream, RecordFormat format) : TSimpleLine(stream, format) {
    TypeTag = 13;
    PointShape = stream.readByte();
}

void TPunkt::WriteRecord(Stream& s) const {
    TSimpleLine::WriteRecord(s);
    s.writeByte(PointShape);
}

void TPunkt::TakePointDefaults() {
    const PointDefaults& d = state().Point;
    PointShape = d.Shape;
    SetWidth(d.Width);
    SetHeight(d.Height);
}

double TPunkt::DistanceTo(const TPunkt& other) const {
    const double d = std::hypot(CentreX() - other.CentreX(), CentreY() - other.CentreY());
    // A non-finite distance is reported as 0.
    return std::isfinite(d) ? d : 0;
}

bool TPunkt::SetPointPen(QPainter& canvas, const RenderContext& rc) const {
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // Style 5 is skipped entirely for output. On screen it uses the context's InvisibleColor.
    if (PenStyle == 5) {
        if (rc.ForOutput()) return false;
        canvas.setPen(makePen(rc.InvisibleColor, 2, 1));
        return true;
    }
    int width = penPixels(PenWidth, rc);
    // With ThinDashes, any style other than 0 is drawn 1 pixel wide.
    if (PenStyle != 0 && rc.ThinDashes) width = 1;
    canvas.setPen(makePen(PenColor, 0, width));
    return true;
}

void TPunkt::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                  PixelRect* clip) {
    if (!Tracking && !IsInClip(dx, dy, clip)) return;
    canvas.save();
    if (Tracking)
        setTrackingPen(canvas);
    else if (!SetPointPen(canvas, rc)) {
        canvas.restore();
        return;
    }
    const QRectF box(PixelX() + dx, PixelY() + dy, PixelWidth(), PixelHeight());
    // A cross is the box's two diagonals. The other shapes are an ellipse filling the box, with
    // the brush taken from PenColor and depending on whether the shape is FilledPoint.
    if (PointShape == CrossPoint) {
        canvas.drawLine(box.topLeft(), box.bottomRight());
        canvas.drawLine(box.topRight(), box.bottomLeft());
    } else {
        if (!Tracking) {
            canvas.setBrush(makeBrush(PenColor, PointShape == FilledPoint ? 0 : 1));
            canvas.setBackground(Qt::white);
        }
        canvas.drawEllipse(box);
    }
    canvas.restore();
}

void TPunkt::InvertHandles() {
    const ProgramState& st = state();
    // Nothing is inverted without shown marks or a view with a painter.
    if (!marksShown() || !st.View || !st.View->painter()) return;
    // The single mark sits at the box centre, turned with the box when rotated.
    int32_t px = PixelX() + PixelWidth() / 2, py = PixelY() + PixelHeight() / 2;
    if (Angle != 0)
        RotatePixelPoint(px, py, Angle, PixelX(), PixelY(), PixelWidth(), PixelHeight());
    const QRect mark(px - st.HandleWidth / 2, py - st.HandleHeight / 2, st.HandleWidth,
                     st.HandleHeight);
    invertRect(*st.View->painter(), mark);
    // QRect's right() and bottom() are inclusive, so +1 gives the exclusive edges for the flush.
    st.View->flush({mark.left(), mark.top(), mark.right() + 1, mark.bottom() + 1});
}

std::unique_ptr<Tsimple> TPunkt::Clone() {
    MemoryStream stream;
    if (!SaveToStream(stream)) {
        showError(QStringLiteral("Zu wenig Speicher!"));
        return nullptr;
    }
    // Rewinds to the start, so the first byte read is the type code the factory needs.
    stream.seek(0);
    try {
        const uint8_t code = stream.readByte();
        return ObjectFactory(stream, code);
    } catch (const ReadError& e) {
        showError(e.message());
        return nullptr;
    }
}

uint8_t TPunkt::HitZone(int32_t x, int32_t y) {
    // Any point within the box counts as a hit on the centre zone, so a drag anywhere on the point
    // moves it.
    const PixelRect box = PixelBox();
    return InRange(x, box.left, box.right) && InRange(y, box.top, box.bottom)
               ? (ZoneHit | ZoneCentre)
               : 0;
}

void TPunkt::MoveBy(double dx, double dy) {
    SetX(X() + dx);
    SetY(Y() + dy);
}

void TPunkt::Selected() {
    PointDefaults& d = state().Point;
    d.Shape = PointShape;
    d.Width = Width();
    d.Height = Height();
    TSimpleLine::Selected();
}

void TPunkt::ApplyDefault(uint8_t kind) {
    // Kinds 14 and 19 retake shape and size while keeping the centre where it was.
    if (kind == 14 || kind == 19) {
        const double cx = CentreX(), cy = CentreY();
        TakePointDefaults();
        SetCentreX(cx);
        SetCentreY(cy);
    }
    TSimpleLine::ApplyDefault(kind);
}

void TPunkt::Assign(const Tsimple& source) {
    TSimpleLine::Assign(source);
    if (const auto* p = dynamic_cast<const TPunkt*>(&source)) PointShape = p->PointShape;
}

void registerPunktReaders() {
    registerObjectReader(30, 13, readRecord<TPunkt, RecordFormat::V30>);
    // The older table registers the point under type 14, although TypeTag is 13.
    registerObjectReader(20, 14, readRecord<TPunkt, RecordFormat::V20>);
}

} // namespace papyrin
