/*
 * Represents a polyline, or a polygon when Closed, whose vertices are stored in cm relative to the
 * box's top-left corner. The box is kept equal to the vertices' bounds by Fit, so the smallest
 * vertex x and y are 0. SetBounds scales the vertices with the box, while Fit moves the box
 * through Tsimple::SetBounds so no scaling happens there. Drawing and hit testing rotate each
 * vertex about the box centre. Editing through AddPoint, MovePoint and VertexAt first takes the
 * rotation back with ToLocal.
 */
#include "shapes/poly.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "shapes/shape_paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// Clamps to the signed 16-bit range, e.g. 40000 gives 32767.
int32_t clamp16(double v) {
    return static_cast<int32_t>(std::clamp(v, -32768.0, 32767.0));
}

} // namespace

TPoly::TPoly() {
    TypeTag = 11;
}

// A vertex is two doubles (16 bytes) in V30 and two Real48 (12 bytes) otherwise. The count is
// checked against the stream with that size before the vector grows, and a negative count yields
// no vertices.
TPoly::TPoly(Stream& s, RecordFormat format) : TRechteck(s, format) {
    TypeTag = 11;
    const bool v30 = format == RecordFormat::V30;
    const int32_t n = v30 ? s.readInt32() : s.readInt16();
    s.requireItems(n, v30 ? 16 : 12);
    Vertices.resize(std::max(n, 0));
    for (TRealPoint& p : Vertices) {
        p.x = v30 ? s.readDouble() : s.readReal48();
        p.y = v30 ? s.readDouble() : s.readReal48();
    }
    Closed = s.readBool();
}

// Writes the V30 layout: an Int32 count and double coordinates.
void TPoly::WriteRecord(Stream& s) const {
    TRechteck::WriteRecord(s);
    s.writeInt32(static_cast<int32_t>(Vertices.size()));
    for (const TRealPoint& p : Vertices) {
        s.writeDouble(p.x);
        s.writeDouble(p.y);
    }
    s.writeBool(Closed);
}

PixelRect TPoly::BeginTrack(uint8_t zone, uint8_t flags) {
    // SquareShape is removed, so the box can be forced square for no figure.
    return TRechteck::BeginTrack(zone, flags & ~SquareShape);
}

QPolygon TPoly::PixelVertices(const RenderContext& rc, int32_t dx, int32_t dy) const {
    QPolygon out;
    out.reserve(static_cast<qsizetype>(Vertices.size()));
    for (const TRealPoint& v : Vertices) {
        double x = v.x, y = v.y;
        // The vertex is rotated about the box centre in local coordinates, then rounded and added
        // to the box's pixel corner and the offset.
        if (Angle != 0) RotatePoint(x, y, Angle, Width() / 2, Height() / 2);
        const double px = std::nearbyint(x * rc.ScaleX) + PixelX() + dx;
        const double py = std::nearbyint(y * rc.ScaleY) + PixelY() + dy;
        // Vertices after the break are not drawn either.
        if (!std::isfinite(px) || !std::isfinite(py))
            break; // drawing stops at a vertex that cannot be converted
        out << QPoint(clamp16(px), clamp16(py));
    }
    return out;
}

void TPoly::SetFigurePainter(QPainter& canvas, const RenderContext& rc) const {
    setShapePen(canvas, *this, DashWidth::ByPreference, rc);
    setShapeFill(canvas, FillColor, FillStyle, BkMode);
}

void TPoly::DrawVertexMarks(QPainter& canvas, const RenderContext& rc,
                            const QPolygon& points) const {
    // Vertex marks appear only while editing on screen, never for output. Each is a handle-sized
    // circle centred on the vertex.
    if (!ShowVertices || rc.ForOutput()) return;
    canvas.save();
    beginNotXor(canvas, 0);
    const int32_t w = state().HandleWidth, h = state().HandleHeight;
    for (const QPoint& p : points)
        canvas.drawEllipse(QRect(p.x() - w / 2, p.y() - h / 2, w, h));
    canvas.restore();
}

void TPoly::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                 PixelRect* clip) {
    // An empty figure draws nothing, not even a tracking outline.
    if (Vertices.empty()) return;
    if (Tracking && Angle != 0) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (!Tracking && !IsInClip(dx, dy, clip)) return;
    const QPolygon points = PixelVertices(rc, dx, dy);
    canvas.save();
    if (Tracking)
        setTrackingPen(canvas);
    else
        SetFigurePainter(canvas, rc);
    if (Closed)
        canvas.drawPolygon(points);
    else
        canvas.drawPolyline(points);
    canvas.restore();
    // The marks are drawn after restore, so they use their own painter state.
    if (!Tracking) DrawVertexMarks(canvas, rc, points);
}

bool TPoly::HitByFill(int32_t x, int32_t y) {
    // Only an opaque closed figure can be hit by its fill, using the base's HitZone.
    return Closed && !IsTransparent() && (HitZone(x, y) & ZoneHit);
}

bool TPoly::HitTest(int32_t x, int32_t y) {
    if (HitByFill(x, y)) return true;
    const ProgramState& st = state();
    // The pointer is unrotated about the box centre in cm and converted back to pixels. It is a
    // miss if it no longer fits an int32.
    if (Angle != 0) {
        double cx = x / st.ScaleX, cy = y / st.ScaleY;
        RotatePoint(cx, cy, BackAngle(Angle), X() + Width() / 2, Y() + Height() / 2);
        if (!tryNearest(cx * st.ScaleX, x) || !tryNearest(cy * st.ScaleY, y)) return false;
    }
    const int n = static_cast<int>(Vertices.size());
    // A closed figure adds the segment from the last vertex back to the first. Four vertices give
    // 4 segments when closed and 3 when open. One vertex gives none, and an empty list gives -1,
    // so the loop does not run.
    const int segments = Closed && n > 1 ? n : n - 1;
    auto pixel = [&](int i) {
        return QPoint(clamp16(std::nearbyint(Vertices[i].x * st.ScaleX) + PixelX()),
                      clamp16(std::nearbyint(Vertices[i].y * st.ScaleY) + PixelY()));
    };
    for (int i = 0; i < segments; ++i) {
        const QPoint a = pixel(i), b = pixel((i + 1) % n);
        if (NearSegment(x, y, a.x(), a.y(), b.x(), b.y())) return true;
    }
    return false;
}

void TPoly::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    const double oldX = X(), oldY = Y(), oldW = Width(), oldH = Height();
    // The base only computes the new box. The old box is restored unscaled so that SetBounds can
    // scale the vertices from the old size to the new one.
    TRechteck::TrackResize(zone, flags, x, y);
    const double nx = X(), ny = Y(), nw = Width(), nh = Height();
    Tsimple::SetBounds(oldX, oldY, oldW, oldH);
    // A box collapsing to 0.001 cm or less is refused. Scaling by it would flatten every vertex
    // beyond recovery.
    if (nw <= 0.001 || nh <= 0.001) return;
    SetBounds(nx, ny, nw, nh);
}

void TPoly::SetBounds(double x, double y, double width, double height) {
    // The factors are taken before the box changes, e.g. width 4 → 6 gives 1.5, so x 2 becomes 3.
    // From a zero size the factor is not finite, and that axis keeps its coordinates.
    const double fx = width / Width(), fy = height / Height();
    for (TRealPoint& p : Vertices) {
        if (std::isfinite(fx)) p.x *= fx;
        if (std::isfinite(fy)) p.y *= fy;
    }
    TRechteck::SetBounds(x, y, width, height);
}

void TPoly::Transform(uint8_t kind) {
    const double w = Width(), h = Height();
    // The vertices are mirrored inside the box before the base transforms the box. Kind 0 flips y,
    // kind 1 flips x, and kinds 2 and 3 swap the axes. Example for kind 1 with w 4: x 1 becomes 3.
    for (TRealPoint& p : Vertices) {
        const TRealPoint o = p;
        switch (kind) {
        case 0:
            p.y = h - o.y;
            break;
        case 1:
            p.x = w - o.x;
            break;
        case 2:
            p = {h - o.y, w - o.x};
            break;
        case 3:
            p = {o.y, o.x};
            break;
        default:
            break;
        }
    }
    TRechteck::Transform(kind);
}

void TPoly::Assign(const Tsimple& source) {
    TRechteck::Assign(source);
    if (const auto* p = dynamic_cast<const TPoly*>(&source)) {
        Vertices = p->Vertices;
        Closed = p->Closed;
    }
}

TRealPoint TPoly::ToLocal(double x, double y) const {
    if (Angle != 0) RotatePoint(x, y, BackAngle(Angle), X() + Width() / 2, Y() + Height() / 2);
    return {x - X(), y - Y()};
}

bool TPoly::EndVertexHitLocal(const TRealPoint& p) {
    if (Vertices.empty()) return false;
    // The tolerance is half a handle, in cm.
    const double tx = state().HandleWidth / 2.0 / state().ScaleX;
    const double ty = state().HandleHeight / 2.0 / state().ScaleY;
    auto near = [&](const TRealPoint& v) {
        return std::fabs(p.x - v.x) <= tx && std::fabs(p.y - v.y) <= ty;
    };
    // Hitting the first vertex of at least two closes the figure as a side effect. With one
    // vertex, only the last-vertex test applies.
    if (Vertices.size() >= 2 && near(Vertices.front())) {
        Closed = true;
        return true;
    }
    return near(Vertices.back());
}

bool TPoly::EndVertexHit(double x, double y) {
    return EndVertexHitLocal(ToLocal(x, y));
}

bool TPoly::AddPoint(int& index, double x, double y) {
    const TRealPoint p = ToLocal(x, y);
    // A non-finite point is ignored and index is left unchanged, yet the call still returns true.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
    if (EndVertexHitLocal(p)) {
        // Returns false with index on the hit end vertex: 0 when the figure is closed, otherwise
        // the last one.
        index = Closed ? 0 : static_cast<int>(Vertices.size()) - 1;
        return false;
    }
    Vertices.push_back(p);
    // Refitting may shift every vertex and move the box.
    FitVertices();
    index = static_cast<int>(Vertices.size()) - 1;
    return true;
}

void TPoly::MovePoint(int index, double x, double y) {
    // An index out of range is ignored.
    if (index < 0 || index >= static_cast<int>(Vertices.size())) return;
    const TRealPoint p = ToLocal(x, y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Vertices[index] = p;
    FitVertices();
}

int TPoly::VertexAt(int32_t px, int32_t py) const {
    // The tolerance is a whole handle, twice the one used by EndVertexHit.
    const double tx = state().HandleWidth / state().ScaleX;
    const double ty = state().HandleHeight / state().ScaleY;
    double x, y;
    PixelToCm(px, py, x, y);
    const TRealPoint p = ToLocal(x, y);
    int found = -1;
    for (int i = 0; i < static_cast<int>(Vertices.size()); ++i)
        if (std::fabs(Vertices[i].x - p.x) < tx && std::fabs(Vertices[i].y - p.y) < ty) found = i;
    return found;
}

// Bounds start from the given seeds, the vertices are shifted so the minimum becomes 0, and the
// box is moved by that minimum. Tsimple::SetBounds keeps TPoly::SetBounds from rescaling the
// vertices just shifted.
void TPoly::Fit(double minx, double miny, double maxx, double maxy) {
    for (const TRealPoint& p : Vertices) {
        minx = std::min(minx, p.x);
        miny = std::min(miny, p.y);
        maxx = std::max(maxx, p.x);
        maxy = std::max(maxy, p.y);
    }
    for (TRealPoint& p : Vertices) {
        p.x -= minx;
        p.y -= miny;
    }
    Tsimple::SetBounds(X() + minx, Y() + miny, maxx - minx, maxy - miny);
}

void TPoly::FitVertices() {
    // The seeds keep min x at or below the width and max x at or above 0. Example: width 4 with
    // vertices at 1 and 3 gives min 1 and max 3, so the box becomes 2 wide starting 1 cm further
    // right.
    Fit(Width(), Height(), 0, 0);
}

void TPoly::FitVerticesFromFirst() {
    if (Vertices.empty()) return;
    const TRealPoint& f = Vertices.front();
    // Seeding with the first vertex makes the box exactly the vertices' bounds.
    Fit(f.x, f.y, f.x, f.y);
}

void registerPolyReaders() {
    // Both readers build a TPoly for type 11, each with its own record format.
    registerObjectReader(30, 11, readRecord<TPoly, RecordFormat::V30>);
    registerObjectReader(20, 11, readRecord<TPoly, RecordFormat::V20>);
}

} // namespace papyrin
