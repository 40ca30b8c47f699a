/*
 * Draws and hit-tests a polyline as a smooth curve, keeping its pixel samples cached per object.
 * Each editing override calls the TPoly operation and then either marks a vertex range dirty
 * through MarkDirty or drops the whole cache through InvalidateCache. RebuildCache later
 * recomputes only the vertex pixels and segments that range touches, or everything when the scales
 * or the array sizes changed. Draw, HitTest and CurvePoints all rebuild under cacheGuard_, so the
 * samples are refreshed lazily at their first use after an edit.
 */
#include "shapes/bezier.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "shapes/shape_paint.h"

#include <QPainter>

#include <cmath>

namespace papyrin {

TBezier::TBezier() {
    TypeTag = 12;
}

TBezier::TBezier(Stream& s, RecordFormat format) : TPoly(s, format) {
    TypeTag = 12;
    // Marks the cache stale so the first rebuild samples the vertices just read.
    InvalidateCache();
}

PixelRect TBezier::BeginTrack(uint8_t zone, uint8_t flags) {
    TPoly::BeginTrack(zone, flags);
    // The curve may swing out beyond its vertices.
    TrackRect = TrackRect.inflated(TrackRect.width() / 4, TrackRect.height() / 4);
    return TrackRect;
}

void TBezier::InvalidateCache() {
    // Together with CacheValid false, a range of 0 and 0 reads as vertex 0 to the final vertex, so
    // the next rebuild covers everything.
    CacheValid = false;
    dirtyFirst_ = 0;
    dirtyLast_ = 0;
}

void TBezier::MarkDirty(int first, int last) {
    // A pending range is widened to cover both, reading a pending dirtyLast_ of 0 as the final
    // vertex; otherwise the new range replaces it. Example: pending 4..6, then MarkDirty(1, 2)
    // leaves 1..6.
    if (!CacheValid) { // widen a pending range
        const int n = static_cast<int>(Vertices.size());
        const int oldLast = dirtyLast_ == 0 ? n - 1 : dirtyLast_;
        dirtyFirst_ = std::min(dirtyFirst_, first);
        dirtyLast_ = std::max(oldLast, last);
    } else {
        dirtyFirst_ = first;
        dirtyLast_ = last;
    }
    CacheValid = false;
}

// Example: 4 vertices give 3 segments when open and 4 when closed, the last joining vertex 3 back
// to vertex 0.
int TBezier::SegmentCount() const {
    const int n = static_cast<int>(Vertices.size());
    if (n < 2) return 0;
    return Closed ? n : n - 1;
}

// Rotates about (Width()/2, Height()/2) when turned, scales to pixels and clamps to ±1e9 so the
// int conversion stays in range for huge values.
QPoint TBezier::VertexPixel(int i, double scaleX, double scaleY) const {
    double x = Vertices[i].x, y = Vertices[i].y;
    if (Angle != 0) RotatePoint(x, y, Angle, Width() / 2, Height() / 2);
    const double px = std::nearbyint(x * scaleX), py = std::nearbyint(y * scaleY);
    return {static_cast<int>(std::clamp(px, -1e9, 1e9)),
            static_cast<int>(std::clamp(py, -1e9, 1e9))};
}

// Samples the segment from vertex k to the next one into slots k*50 to k*50+49 of curve_, at t =
// 0, 0.02 … 0.98; t = 1 is left to the next segment's start. Needs vertexPixels_ to be current.
void TBezier::ComputeSegment(int k) {
    const int n = static_cast<int>(Vertices.size());
    const std::vector<QPoint>& v = vertexPixels_;
    QPointF p0, p1 = v[k], p2 = v[(k + 1) % n], p3;
    if (n == 2) { // a straight line, and back when closed
        // With p0 = p1 and p3 = p2 every coefficient is a multiple of p2 - p1, so the samples stay
        // on the straight line.
        p0 = p1;
        p3 = p2;
    } else if (Closed) {
        // Closed curves take their neighbours around the end.
        p0 = v[(k - 1 + n) % n];
        p3 = v[(k + 2) % n];
    } else {
        // Open ends repeat the end vertex as the missing neighbour.
        p0 = v[std::max(k - 1, 0)];
        p3 = v[std::min(k + 2, n - 1)];
    }
    // Coefficients of q(t) = p1 + a t + b t² + c t³; t = 0 gives p1 and t = 1 gives p2, so the
    // curve passes through every vertex.
    const QPointF a = 0.5 * p2 - 0.5 * p0;
    const QPointF b = p0 - 2.5 * p1 + 2 * p2 - 0.5 * p3;
    const QPointF c = -0.5 * p0 + 1.5 * p1 - 1.5 * p2 + 0.5 * p3;
    for (int i = 0; i < PointsPerSegment; ++i) {
        const double t = double(i) / PointsPerSegment;
        const QPointF q = p1 + t * a + t * t * b + t * t * t * c;
        curve_[size_t(k) * PointsPerSegment + i] =
            QPoint(int(std::nearbyint(q.x())), int(std::nearbyint(q.y())));
    }
}

void TBezier::RebuildCache(double scaleX, double scaleY) {
    if (scaleX != cacheScaleX_ || scaleY != cacheScaleY_) {
        InvalidateCache(); // every sample was made at other scales
        cacheScaleX_ = scaleX;
        cacheScaleY_ = scaleY;
    }
    if (CacheValid) return;
    const int n = static_cast<int>(Vertices.size());
    const int segments = SegmentCount();
    // When either array must change size the slots no longer match the dirty range, so all
    // vertices and segments are recomputed.
    const bool resized =
        int(vertexPixels_.size()) != n || int(curve_.size()) != segments * PointsPerSegment;
    vertexPixels_.resize(n);
    curve_.resize(size_t(segments) * PointsPerSegment);
    // Example: dirty 5..6 on 10 open vertices (9 segments) recomputes vertex pixels 5 and 6 and
    // segments 3 to 7.
    int first = resized ? 0 : std::clamp(dirtyFirst_, 0, std::max(n - 1, 0));
    int last = (resized || dirtyLast_ == 0) ? n - 1 : std::min(dirtyLast_, n - 1);
    for (int i = first; i <= last; ++i)
        vertexPixels_[i] = VertexPixel(i, scaleX, scaleY);
    // A vertex shapes the segments from two before it to the one after it.
    for (int k = std::max(first - 2, 0); k <= std::min(last + 1, segments - 1); ++k)
        ComputeSegment(k);
    if (Closed && first <= 1 && segments > 0) // the wrap-around segments see the first vertices
        for (int k = std::max(segments - 2, 0); k < segments; ++k)
            ComputeSegment(k);
    // When closed, segment 0 takes the last vertex as its p0.
    if (Closed && last >= n - 2 && segments > 0) ComputeSegment(0);
    CacheValid = true;
}

// The returned vector is the cache itself, rewritten by the next rebuild.
const std::vector<QPoint>& TBezier::CurvePoints() {
    const std::lock_guard<std::mutex> lock(cacheGuard_);
    RebuildCache(state().ScaleX, state().ScaleY);
    return curve_;
}

void TBezier::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                   PixelRect* clip) {
    if (Vertices.empty()) return;
    // While dragging a rotated curve only the box outline is drawn.
    if (Tracking && Angle != 0) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (!Tracking && !IsInClip(dx, dy, clip)) return;
    // The first click of a new curve has no curve yet, but its vertex shows.
    if (Vertices.size() >= 2) DrawCurve(canvas, rc, dx, dy);
    if (!Tracking) DrawVertexMarks(canvas, rc, PixelVertices(rc, dx, dy));
}

void TBezier::DrawCurve(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) {
    // Samples that rounded to the same pixel add nothing to the drawing but stroking cost.
    QPolygon points;
    {
        // The lock covers the rebuild and the copy only; stroking works on the local polygon.
        const std::lock_guard<std::mutex> lock(cacheGuard_);
        RebuildCache(rc.ScaleX, rc.ScaleY);
        points.reserve(qsizetype(curve_.size()) + 1);
        for (const QPoint& q : curve_)
            if (points.isEmpty() || points.constLast() != q) points << q;
        if (!Closed && !vertexPixels_.empty() && points.constLast() != vertexPixels_.back())
            points << vertexPixels_.back(); // an open curve ends on its last vertex
    }
    // Samples are relative to the object's pixel corner; this places them on the canvas.
    points.translate(PixelX() + dx, PixelY() + dy);
    canvas.save();
    if (Tracking)
        setTrackingPen(canvas);
    else
        SetFigurePainter(canvas, rc);
    // The samples lie close together: bevelled joins look the same and cost far less.
    QPen pen = canvas.pen();
    pen.setJoinStyle(Qt::BevelJoin);
    canvas.setPen(pen);
    // A polygon also joins the last sample to the first and is filled with whatever brush is set.
    if (Closed)
        canvas.drawPolygon(points);
    else
        canvas.drawPolyline(points);
    canvas.restore();
}

bool TBezier::HitTest(int32_t x, int32_t y) {
    // Pointer coordinates are made relative to the pixel corner like the samples, then tested
    // against each pair of consecutive samples.
    if (HitByFill(x, y)) return true;
    // The cached samples carry the rotation already, so the pointer is taken as it is.
    const std::vector<QPoint>& c = CurvePoints();
    const int n = static_cast<int>(c.size());
    const int px = x - PixelX(), py = y - PixelY();
    for (int i = 0; i + 1 < n; ++i)
        if (NearSegment(px, py, c[i].x(), c[i].y(), c[i + 1].x(), c[i + 1].y())) return true;
    // The samples stop short of the end, so one more piece runs to the first sample (closed) or
    // the last vertex (open), as DrawCurve draws it.
    if (n > 1) {
        const QPoint end = Closed ? c.front() : vertexPixels_.back();
        if (NearSegment(px, py, c.back().x(), c.back().y(), end.x(), end.y())) return true;
    }
    return false;
}

bool TBezier::AddPoint(int& index, double x, double y) {
    const double oldX = X(), oldY = Y(), oldW = Width(), oldH = Height();
    const bool wasClosed = Closed;
    bool added;
    // Running out of memory is reported as no point added.
    try {
        added = TPoly::AddPoint(index, x, y);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const bool boxChanged = X() != oldX || Y() != oldY || Width() != oldW || Height() != oldH;
    const int n = static_cast<int>(Vertices.size());
    // A changed box or a newly closed curve affects every sample; otherwise the new vertex and the
    // two before it are marked, e.g. 6 vertices mark 3..5.
    if (boxChanged || (Closed && !wasClosed))
        InvalidateCache();
    else if (added)
        MarkDirty(n < 3 ? n - 1 : n - 3, n - 1);
    return added;
}

void TBezier::MovePoint(int index, double x, double y) {
    const double oldX = X(), oldY = Y(), oldW = Width(), oldH = Height();
    TPoly::MovePoint(index, x, y);
    if (X() != oldX || Y() != oldY || Width() != oldW || Height() != oldH)
        InvalidateCache(); // the corner moved: every sample is relative to it
    else
        MarkDirty(std::max(index - 1, 0), index + 1);
}

// This and the overrides below move, resize, turn or replace the shape as a whole, so each drops
// the full cache after the TPoly call.
void TBezier::UpdatePixelsAt(double scaleX, double scaleY) {
    TPoly::UpdatePixelsAt(scaleX, scaleY);
    InvalidateCache();
}
void TBezier::RotationChanged() {
    InvalidateCache();
}
void TBezier::MoveBy(double dx, double dy) {
    TPoly::MoveBy(dx, dy);
    InvalidateCache();
}
void TBezier::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    TPoly::TrackResize(zone, flags, x, y);
    InvalidateCache();
}
void TBezier::SetBounds(double x, double y, double width, double height) {
    TPoly::SetBounds(x, y, width, height);
    InvalidateCache();
}
void TBezier::Transform(uint8_t kind) {
    TPoly::Transform(kind);
    InvalidateCache();
}
void TBezier::Assign(const Tsimple& source) {
    TPoly::Assign(source);
    InvalidateCache();
}

// Records tagged 12 are read as TBezier in both format 30 and format 20.
void registerBezierReaders() {
    registerObjectReader(30, 12, readRecord<TBezier, RecordFormat::V30>);
    registerObjectReader(20, 12, readRecord<TBezier, RecordFormat::V20>);
}

} // namespace papyrin
