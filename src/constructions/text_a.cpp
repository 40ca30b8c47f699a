/*
 * Builds labels tied to construction objects. LengthText and AngleText format the numbers. ttextA
 * sits beside or on the object it names, and tmess shows a measured length or arc angle at the
 * middle of what it measures. Both take their place in Recompute, and when not selected their
 * MoveBy recomputes instead of moving.
 */
#include "constructions/text_a.h"

#include "document/stream.h"
#include "platform/number_format.h"
#include "platform/numbers.h"
#include "shapes/circle.h"
#include "shapes/line.h"

#include <cmath>

namespace papyrin {

QByteArray LengthText(double cm) {
    int32_t h = 0;
    // h is the length in hundredths; when it cannot be rounded to one, the general number format
    // is used.
    if (!tryNearest(cm * 100, h)) return formatGeneral(cm).toLatin1() + " cm";
    QString number;
    // Example: 3.0 gives "3 cm", 3.5 gives "3.5 cm" with one decimal, and 3.25 gives "3.25 cm"
    // with two.
    if (h % 100 == 0)
        number = QString::number(h / 100);
    else
        number = formatFixed(cm, 5, h % 10 != 0 ? 2 : 1);
    return number.toLatin1() + " cm";
}

QByteArray AngleText(int32_t tenths) {
    // Example: 900 tenths give "90", and 455 give "45.5".
    const QString number =
        tenths % 10 == 0 ? QString::number(tenths / 10) : formatFixed(tenths / 10.0, 4, 1);
    return number.toLatin1() + "\xB0";
}

void TGeoText::PlaceBeside(QPointF place, bool rightEdge) {
    // With rightEdge the text ends at place, and without it the text starts there; vertically it
    // is centred.
    SetX(rightEdge ? place.x() - Width() : place.x());
    SetY(place.y() - Height() / 2);
}

void TGeoText::PlaceCentred(QPointF place) {
    SetX(place.x() - Width() / 2);
    SetY(place.y() - Height() / 2);
}

// ---------------------------------------------------------------------------------------

ttextA::ttextA(Tsimple* o, const QByteArray& text) {
    TypeTag = Code;
    DeclareRefs({RefKind::Any}, 0);
    SetRef(0, o);
    SetPlainText(text);
    FitBox();
    Recompute();
}

ttextA::ttextA(Stream& s) : TGeoText(s) {
    TypeTag = Code;
    DeclareRefs({RefKind::Any}, 0);
    ReadRef(s, 0, TypeTag);
}

void ttextA::WriteRecord(Stream& s) const {
    ttext::WriteRecord(s);
    WriteRef(s, 0, *this);
}

void ttextA::MoveBy(double dx, double dy) {
    // A selected text or one without an object moves freely; otherwise it follows its object.
    if (IsSelected || !O())
        ttext::MoveBy(dx, dy);
    else
        Recompute();
}

void ttextA::MoveWithSelection(double dx, double dy) {
    const uint8_t code = O() ? O()->TypeTag : 0;
    // For objects with codes 36, 60 and 38 the text follows the object through MoveBy; for all
    // others it is shifted by the offset like the selection.
    if (code == 36 || code == 60 || code == 38)
        MoveBy(dx, dy);
    else
        ttext::MoveBy(dx, dy);
}

void ttextA::Recompute() {
    Undefined = InputUndefined();
    const Tsimple* o = O();
    if (!o) return;
    if (isCircle(o)) {
        PlaceCentred(arcLabelPoint(*o));
        return;
    }
    const QPointF middle(o->X() + o->Width() / 2, o->Y() + o->Height() / 2);
    // Signed width and height give the line's direction: when their signs agree the text ends at
    // the middle, otherwise it starts there.
    PlaceBeside(middle, (o->Width() >= 0) == (o->Height() >= 0));
}

// ---------------------------------------------------------------------------------------

tmess::tmess(Tsimple& o1, Tsimple* o2) {
    TypeTag = Code;
    DeclareRefs({RefKind::Measurable, RefKind::Point}, 1);
    SetRef(0, &o1);
    SetRef(1, o2);
    Recompute();
}

tmess::tmess(Stream& s) : TGeoText(s) {
    TypeTag = Code;
    DeclareRefs({RefKind::Measurable, RefKind::Point}, 1);
    ReadRef(s, 0, TypeTag);
    ReadRef(s, 1, TypeTag);
    // A point measured against nothing cannot be shown.
    Undefined = !isOfKind(&O1(), RefKind::Line) && !isCircle(&O1()) && !O2();
}

void tmess::WriteRecord(Stream& s) const {
    ttext::WriteRecord(s);
    WriteRef(s, 0, *this);
    WriteRef(s, 1, *this);
}

void tmess::MoveBy(double dx, double dy) {
    if (IsSelected)
        ttext::MoveBy(dx, dy);
    else
        Recompute();
}

void tmess::Recompute() {
    Undefined = InputUndefined();
    if (isCircle(&O1()))
        MeasureArc();
    else
        MeasureLength();
}

void tmess::ShowText(const QByteArray& text) {
    // Unchanged text skips the refit, so the box is only resized when the number changes.
    if (PlainText(false) == text) return;
    SetPlainText(text);
    AutoFit = true;
    FitBox();
}

void tmess::MeasureArc() {
    const auto& arc = static_cast<const TCircle&>(O1());
    // The extent is taken in tenths modulo 3600 and made non-negative, with the subtraction done
    // in 64 bits. Example: start 3500, end 100 gives 200, shown as 20. An extent of 0 means a full
    // circle.
    auto extent = int32_t(((int64_t(arc.EndAngle) - arc.StartAngle) % 3600 + 3600) % 3600);
    if (extent == 0) extent = 3600;
    ShowText(AngleText(extent));
    PlaceCentred(arcLabelPoint(arc));
}

void tmess::MeasureLength() {
    geo::Line measured;
    // A line measures its own segment, and a point measures to O2; a point without O2 has nothing
    // to measure.
    if (isOfKind(&O1(), RefKind::Line)) {
        measured = lineOf(O1());
    } else if (O2()) {
        const QPointF a = pointOf(O1());
        measured = {a, pointOf(*O2()) - a};
    } else {
        Undefined = true;
        return;
    }
    const double d = geo::length(measured.dir);
    const QPointF middle = measured.start + measured.dir / 2;
    if (!std::isfinite(d) || !geo::usable(middle)) {
        Undefined = true;
        return;
    }
    ShowText(LengthText(d));
    // The same side rule as ttextA. Example: dir (3,-4) gives a negative product, so the text
    // starts at the middle.
    PlaceBeside(middle, measured.dir.x() * measured.dir.y() >= 0);
}

} // namespace papyrin
