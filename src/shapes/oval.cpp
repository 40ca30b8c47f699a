/*
 * Models an ellipse, optionally cut to an arc, sector or segment, as a TRechteck box whose centre
 * and radii are always derived from the box rather than stored. Angles are kept in tenths of a
 * degree and read in either stream format, while writes always use 32-bit angles. Kind, angles and
 * marks are shared with state().Oval: TakeOvalDefaults copies them in when the shape is created or
 * reset, and Selected copies them back. An unrotated shape is drawn with Qt's ellipse, arc, pie
 * and chord primitives. A rotated one is drawn as a sampled polygon from RotatedOutline.
 */
#include "shapes/oval.h"

#include "document/geometry.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/numbers.h"
#include "shapes/shape_paint.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace papyrin {
namespace {

// Caps the number of samples in RotatedOutline, so a huge shape cannot make an unbounded polygon.
constexpr int MaxOutlinePoints = 10001;

// Converts tenths of a degree to radians, e.g. 900 tenths gives 90° or π/2.
double radians(int32_t tenths) {
    return tenths / 3600.0 * 2 * std::numbers::pi;
}

// Maps any value into 0..3599, also for negatives, e.g. -100 gives -100 + 3600 = 3500.
int32_t mod3600(int64_t v) {
    return static_cast<int32_t>(((v % 3600) + 3600) % 3600);
}

} // namespace

Toval::Toval() {
    TypeTag = 4;
    TakeOvalDefaults();
}

// The base reads the box first. The angles are then Int32 in V30 records and Int16 in older ones,
// and the field order must match WriteRecord.
Toval::Toval(Stream& stream, RecordFormat format) : TRechteck(stream, format) {
    TypeTag = 4;
    if (format == RecordFormat::V30) {
        StartAngle = stream.readInt32();
        EndAngle = stream.readInt32();
    } else {
        StartAngle = stream.readInt16();
        EndAngle = stream.readInt16();
    }
    OvalKind = stream.readByte();
    ShowCentre = stream.readBool();
    ShowFoci = stream.readBool();
}

// Angles are always written as Int32, the layout the V30 branch of the stream constructor reads.
void Toval::WriteRecord(Stream& s) const {
    TRechteck::WriteRecord(s);
    s.writeInt32(StartAngle);
    s.writeInt32(EndAngle);
    s.writeByte(OvalKind);
    s.writeBool(ShowCentre);
    s.writeBool(ShowFoci);
}

void Toval::TakeOvalDefaults() {
    const OvalDefaults& d = state().Oval;
    StartAngle = d.StartAngle;
    EndAngle = d.EndAngle;
    OvalKind = d.OvalKind;
    ShowCentre = d.ShowCentre;
    ShowFoci = d.ShowFoci;
}

namespace {
// A length in cm as whole pixels at the given scale; 0 when it does not fit.
int32_t pixelsOf(double cm, double scale) {
    int32_t p = 0;
    tryNearest(cm * scale, p);
    return p;
}
} // namespace

int32_t Toval::PixelCentreX() const {
    return pixelsOf(CentreX(), state().ScaleX);
}
int32_t Toval::PixelCentreY() const {
    return pixelsOf(CentreY(), state().ScaleY);
}
int32_t Toval::PixelRadiusX() const {
    return pixelsOf(RadiusX(), state().ScaleX);
}
int32_t Toval::PixelRadiusY() const {
    return pixelsOf(RadiusY(), state().ScaleY);
}

void Toval::SetCentreX(double cx) {
    SetX(cx - Width() / 2);
}
void Toval::SetCentreY(double cy) {
    SetY(cy - Height() / 2);
}
// The centre is taken before SetX changes X. Example: X 2 and width 4 give centre 4; r = -3
// becomes 3, so X becomes 1 and the width 6.
void Toval::SetRadiusX(double r) {
    const double c = X() + Width() / 2;
    r = std::fabs(r);
    SetX(c - r);
    SetWidth(2 * r);
}
void Toval::SetRadiusY(double r) {
    const double c = Y() + Height() / 2;
    r = std::fabs(r);
    SetY(c - r);
    SetHeight(2 * r);
}
void Toval::SetPixelCentreX(int32_t px) {
    SetCentreX(px / state().ScaleX);
}
void Toval::SetPixelCentreY(int32_t py) {
    SetCentreY(py / state().ScaleY);
}
void Toval::SetPixelRadiusX(int32_t r) {
    SetRadiusX(r / state().ScaleX);
}
void Toval::SetPixelRadiusY(int32_t r) {
    SetRadiusY(r / state().ScaleY);
}

// Averages the radii while the centre stays, e.g. radii 3 and 1 both become 2.
void Toval::MakeSquare() {
    const double r = (RadiusX() + RadiusY()) / 2;
    SetRadiusX(r);
    SetRadiusY(r);
}

void Toval::UnrotatePoint(double& x, double& y) const {
    if (Angle != 0) RotatePoint(x, y, BackAngle(Angle), CentreX(), CentreY());
}

// Samples n = 4 × the larger pixel side, capped at MaxOutlinePoints, over one full turn from the
// start angle. A 100×40 px box gives 400 points. A partial kind keeps only the samples up to the
// end angle.
QPolygon Toval::RotatedOutline(const RenderContext& rc, int32_t dx, int32_t dy) const {
    QPolygon poly;
    const int64_t n = std::min<int64_t>(
        4 * int64_t(std::max(std::abs(PixelWidth()), std::abs(PixelHeight()))), MaxOutlinePoints);
    if (n < 2) return poly;
    const bool full = OvalKind == FullEllipse;
    const double start = full ? 0 : radians(StartAngle);
    // Example: start 3300 and end 300 (330° and 30°) push end to 390°, so the arc spans 60°.
    double end = radians(EndAngle);
    if (!full && end < start) // an arc across the zero direction wraps round
        end += 2 * std::numbers::pi;
    poly.reserve(n + 1);
    const int32_t pcx = pixelsOf(CentreX(), rc.ScaleX), pcy = pixelsOf(CentreY(), rc.ScaleY);
    const double prx = pixelsOf(RadiusX(), rc.ScaleX), pry = pixelsOf(RadiusY(), rc.ScaleY);
    for (int64_t r = 0; r < n; ++r) {
        const double t = start + 2 * std::numbers::pi * double(r) / double(n);
        if (!full && t > end) continue;
        int32_t px, py;
        // y is negated because pixel y grows downward while angles run anticlockwise. A sample
        // whose coordinate does not fit an int32 is dropped.
        if (!tryNearest(prx * std::cos(t), px) || !tryNearest(-pry * std::sin(t), py)) continue;
        // The point is still relative to the centre here, so it is rotated before the centre and
        // the offset are added.
        RotatePixelPoint(px, py, Angle, 0, 0, 0, 0);
        poly << QPoint(px + pcx + dx, py + pcy + dy);
    }
    if (OvalKind == Sector && n < MaxOutlinePoints) poly << QPoint(pcx + dx, pcy + dy);
    return poly;
}

// Qt takes angles in sixteenths of a degree. Example: StartAngle 450 and EndAngle 1350 give 45°
// and a 90° span, so a = 720 and s = 1440. Start 3300 with end 300 gives span mod3600(-3000) =
// 600, i.e. 60°.
void Toval::DrawPlain(QPainter& canvas, int32_t dx, int32_t dy) const {
    const QRectF box = PixelBox().translated(dx, dy).toQRect();
    if (OvalKind == FullEllipse) {
        canvas.drawEllipse(box);
        return;
    }
    const double startDeg = mod3600(StartAngle) / 10.0; // a stored angle may be any Int32
    double span = mod3600(int64_t(EndAngle) - StartAngle) / 10.0;
    if (span == 0) span = 360; // start and end together: the whole way round
    const int a = qRound(startDeg * 16), s = qRound(span * 16);
    if (OvalKind == Arc)
        canvas.drawArc(box, a, s);
    else if (OvalKind == Sector)
        canvas.drawPie(box, a, s);
    else
        canvas.drawChord(box, a, s);
}

void Toval::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                 PixelRect* clip) {
    // While tracking, a rotated oval shows only its box outline.
    if (Tracking && Angle != 0) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    // The clip test is skipped while tracking, so the rubber band is always drawn.
    if (!Tracking && !IsInClip(dx, dy, clip)) return;
    canvas.save();
    if (Tracking)
        setTrackingPen(canvas);
    else
        SetFillPainter(canvas, rc);
    if (Angle == 0) {
        DrawPlain(canvas, dx, dy);
    } else {
        const QPolygon outline = RotatedOutline(rc, dx, dy);
        // An arc stays an open polyline. The other kinds are closed polygons and need at least two
        // points.
        if (OvalKind == Arc)
            canvas.drawPolyline(outline);
        else if (outline.size() >= 2)
            canvas.drawPolygon(outline);
    }
    // The marks are drawn inside the saved state, so they use the fill painter's pen.
    if (!Tracking) DrawMarks(canvas, rc, dx, dy);
    canvas.restore();
}

void Toval::DrawCross(QPainter& canvas, const RenderContext& rc, double x, double y, int32_t dx,
                      int32_t dy) const {
    // Each arm reaches 0.1 cm to either side of the point, converted with the context's scales.
    const double ax = 0.1 * rc.ScaleX, ay = 0.1 * rc.ScaleY;
    const QPointF c(x * rc.ScaleX + dx, y * rc.ScaleY + dy);
    canvas.drawLine(c - QPointF(ax, 0), c + QPointF(ax, 0));
    canvas.drawLine(c - QPointF(0, ay), c + QPointF(0, ay));
}

void Toval::DrawMarks(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const {
    if (!ShowCentre && !ShowFoci) return;
    if (ShowCentre) DrawCross(canvas, rc, CentreX(), CentreY(), dx, dy);
    if (!ShowFoci) return;
    // e is the centre-to-focus distance sqrt(|rx² − ry²|). Example: rx 5 and ry 3 give e = 4, so
    // the foci lie at centre x ± 4. Equal radii give e = 0, and both foci fall on the centre.
    const double e = std::sqrt(std::fabs(RadiusX() * RadiusX() - RadiusY() * RadiusY()));
    double f[2][2] = {{CentreX() - e, CentreY()}, {CentreX() + e, CentreY()}};
    // When the vertical radius is not the smaller one, the foci lie on the vertical axis instead.
    if (RadiusX() <= RadiusY()) {
        f[0][0] = f[1][0] = CentreX();
        f[0][1] = CentreY() - e;
        f[1][1] = CentreY() + e;
    }
    for (auto& p : f) {
        if (Angle > 0) RotatePoint(p[0], p[1], Angle, CentreX(), CentreY());
        DrawCross(canvas, rc, p[0], p[1], dx, dy);
    }
}

// The pointer goes to cm, is unrotated about the centre and returns to pixels. h is then the
// normalised ellipse value, which is 1 on the outline, e.g. 10 px right of the centre when the
// pixel x radius is 10.
bool Toval::HitTest(int32_t x, int32_t y) {
    const ProgramState& st = state();
    double cx = x / st.ScaleX, cy = y / st.ScaleY;
    UnrotatePoint(cx, cy);
    const double px = cx * st.ScaleX, py = cy * st.ScaleY;
    const double h = std::pow((px - PixelCentreX()) / PixelRadiusX(), 2) +
                     std::pow((py - PixelCentreY()) / PixelRadiusY(), 2);
    // A zero pixel radius makes h infinite or NaN, which counts as a miss.
    if (!std::isfinite(h)) return false;
    // A transparent oval is hit only in the band 0.9 < h < 1.1 around its outline. An opaque one
    // is hit anywhere inside.
    return IsTransparent() ? std::fabs(h - 1) < 0.1 : h <= 1;
}

void Toval::MoveBy(double dx, double dy) {
    SetX(X() + dx);
    SetY(Y() + dy);
}

void Toval::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    // SquareShape implies KeepProportions.
    if (flags & SquareShape) flags |= KeepProportions;
    const double oldX = X(), oldY = Y(), oldW = Width(), oldH = Height();
    UnrotatePoint(x, y);
    // The dragged edge sets the radius as the pointer's distance from the centre, so the box grows
    // on both sides. Example: centre 5 and pointer 8 give radius 3 and width 6.
    if (zone & (ZoneLeft | ZoneRight)) SetRadiusX(x - CentreX());
    if (zone & (ZoneTop | ZoneBottom)) SetRadiusY(y - CentreY());
    if (!(flags & KeepProportions)) return;
    const ProgramState& st = state();
    const double ow = TrackRect.width() / st.ScaleX, oh = TrackRect.height() / st.ScaleY;
    // The width leads when the left zone is dragged, or the right zone without a top or bottom
    // zone. Otherwise the height leads, and TrackRect's width:height ratio is imposed on the other
    // radius.
    const bool byWidth =
        ow != 0 && ((zone & ZoneLeft) || ((zone & ZoneRight) && !(zone & (ZoneTop | ZoneBottom))));
    if (byWidth)
        SetRadiusY(oh * RadiusX() / ow);
    else if (oh != 0)
        SetRadiusX(ow * RadiusY() / oh);
    // A result smaller than a handle restores the old box through Tsimple::SetBounds, bypassing
    // the overrides.
    if (std::abs(PixelWidth()) < st.HandleWidth || std::abs(PixelHeight()) < st.HandleHeight) {
        Tsimple::SetBounds(oldX, oldY, oldW, oldH);
    }
}

void Toval::SetBounds(double x, double y, double width, double height) {
    TRechteck::SetBounds(x, y, width, height);
}

// Makes this oval's kind, angles and marks the defaults for new ovals.
void Toval::Selected() {
    OvalDefaults& d = state().Oval;
    d.StartAngle = StartAngle;
    d.EndAngle = EndAngle;
    d.OvalKind = OvalKind;
    d.ShowCentre = ShowCentre;
    d.ShowFoci = ShowFoci;
    TRechteck::Selected();
}

// Only kind 14 retakes the oval defaults. Every kind is then passed to the base.
void Toval::ApplyDefault(uint8_t kind) {
    if (kind == 14) TakeOvalDefaults();
    TRechteck::ApplyDefault(kind);
}

void Toval::Transform(uint8_t kind) {
    TRechteck::Transform(kind);
    // Each angle θ becomes k − θ, the reflection across the line at k/2 tenths. Start and end swap
    // because a reflection reverses direction. Example for kind 1 (k 5400): 0..900 becomes
    // 4500..5400, which mod3600 gives 900..1800.
    if (OvalKind != FullEllipse && kind < 4) {
        static const int32_t k[4] = {7200, 5400, 4500, 6300};
        const int32_t oldStart = StartAngle, oldEnd = EndAngle;
        EndAngle = mod3600(int64_t(k[kind]) - oldStart);
        StartAngle = mod3600(int64_t(k[kind]) - oldEnd);
    }
}

void Toval::Assign(const Tsimple& source) {
    TRechteck::Assign(source);
    // The oval fields are copied only from another Toval. Other sources set only the base part.
    if (const auto* o = dynamic_cast<const Toval*>(&source)) {
        StartAngle = o->StartAngle;
        EndAngle = o->EndAngle;
        OvalKind = o->OvalKind;
        ShowCentre = o->ShowCentre;
        ShowFoci = o->ShowFoci;
    }
}

// Both readers build a Toval for type 4, each with the format matching its table.
void registerOvalReaders() {
    registerObjectReader(30, 4, readRecord<Toval, RecordFormat::V30>);
    registerObjectReader(20, 4, readRecord<Toval, RecordFormat::V20>);
}

} // namespace papyrin
