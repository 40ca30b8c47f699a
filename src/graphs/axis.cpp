/*
 * Builds a drawn axis as a group of child objects. Child 0 is the axis line, the first text after
 * it serves as the label model, and RebuildAxis regenerates every other child from the tick, label
 * and guide settings. For each big tick it appends, in order, the label, two guide-line pieces,
 * the big tick and its small ticks; RemoveFirstTick, RemoveLabelAt and AdjustGuideLines walk the
 * children relying on that order. Labels are formatted with a decimal comma by FormatAxisNumber,
 * and SetBounds rescales tick spacing and lengths with the box. Records are read in V20 or V30
 * form and are always written in V30 form.
 */
#include "graphs/axis.h"

#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/number_format.h"
#include "shapes/line.h"
#include "text/text.h"
#include "text/text_metrics.h"

#include <QString>

#include <cmath>
#include <functional>
#include <optional>

namespace papyrin {
namespace {

// The pen of guide lines: blue, dotted, thinnest.
constexpr int32_t GuideColour = 0xFF0000;
constexpr uint8_t GuideStyle = 2;
// A guide-line piece made as short as this has vanished.
constexpr double VanishedPiece = 0.001;
// Slack on a label's box, so that rounding never wraps its one line.
constexpr double LabelSlack = 1e-6;

// Turns Qt's decimal point into a comma, so "3.5" becomes "3,5"; the result is Latin-1 bytes.
QByteArray withComma(QString s) {
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s.toLatin1();
}

// Decimal exponent of a value rounded to the given significant digits.
int roundedExponent(double value, int precision) {
    // Rounding can raise the exponent: 9.96 at 2 digits prints as "1.0e+01" and gives 1 rather
    // than 0, so the callers choose their decimals from the rounded value.
    const QString e = QString::number(value, 'e', precision - 1);
    return e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
}

// Trailing zeros count as fractional only when a comma is present: "2,500" becomes "2,5", "3,000"
// becomes "3", and "100" stays as it is.
QByteArray trimZeros(QByteArray s) {
    if (!s.contains(',')) return s;
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith(',')) s.chop(1);
    return s;
}

// Uses scientific form when the rounded exponent reaches the digit count or the value is below
// 1e-5, so 123456 at 3 digits gives "1,23E5". Otherwise the number of decimals is precision-1-e:
// 0.5 at 3 digits has e = -1, prints "0.500" and trims to "0,5".
QByteArray formatGeneralDigits(double value, int precision) {
    if (value == 0) return "0";
    const int e = roundedExponent(value, precision);
    if (e >= precision || std::fabs(value) < 1e-5) {
        const QString m = QString::number(value, 'e', precision - 1);
        const qsizetype at = m.indexOf(QLatin1Char('e'));
        return trimZeros(withComma(m.left(at))) + "E" + QByteArray::number(e);
    }
    return trimZeros(withComma(QString::number(value, 'f', std::max(0, precision - 1 - e))));
}

// Keeps every mantissa digit and pads the signed exponent to `digits` places: 1234.5 at 3 digits
// with 2 exponent digits gives "1,23E+03".
QByteArray formatExponent(double value, int precision, int digits) {
    const QString m = QString::number(value, 'e', precision - 1);
    const qsizetype at = m.indexOf(QLatin1Char('e'));
    const int e = m.mid(at + 1).toInt();
    QByteArray exponent = QByteArray::number(std::abs(e)).rightJustified(digits, '0');
    return withComma(m.left(at)) + "E" + (e < 0 ? "-" : "+") + exponent;
}

QByteArray formatFixedDigits(double value, int precision, int digits) {
    // A value with more integer digits than the precision falls back to the general form: at
    // precision 3, 1000 is written "1E3".
    if (std::fabs(value) >= std::pow(10.0, precision)) return formatGeneralDigits(value, precision);
    return formatFixed(value, precision, digits).toLatin1();
}

QByteArray formatCurrency(double value, int precision, int digits) {
    QByteArray fixed = formatFixedDigits(value, precision, digits);
    // An exponent form gets the currency suffix but no digit grouping.
    if (fixed.contains('E')) return fixed + " \x80";
    const bool negative = fixed.startsWith('-');
    // The sign is removed first, so the grouping counts only digits and no separator lands right
    // after the minus.
    if (negative) fixed.remove(0, 1);
    qsizetype comma = fixed.indexOf(',');
    if (comma < 0) comma = fixed.size();
    // Inserts a point every three digits to the left of the comma, or of the end when there is no
    // comma. In "1234567,50" the comma is at 7, so points go in at 4 and then at 1, giving
    // "1.234.567,50".
    for (qsizetype at = comma - 3; at > 0; at -= 3)
        fixed.insert(at, '.');
    return (negative ? "-" : "") + fixed + " \x80";
}

// The value a label shows, read back from its text.
std::optional<double> labelValue(const QByteArray& text, uint8_t format) {
    QByteArray t = text;
    // Strips what formatCurrency adds (the suffix and, for currency, the grouping points), so
    // equal values compare equal whatever their grouping.
    t.replace(" \x80", "");
    if (format == CurrencyLabels) t.replace(".", "");
    return parseDecimal(QString::fromLatin1(t));
}

bool isLine(const Tsimple& object) {
    return dynamic_cast<const TLine*>(&object) != nullptr;
}

// Sets a box without the scaling that resizing applies to pens and arrow heads.
void place(Tsimple& object, double x, double y, double w, double h) {
    // The qualified call skips virtual overrides such as TAxis::SetBounds, which would rescale the
    // tick spacing and lengths.
    object.Tsimple::SetBounds(x, y, w, h);
}

} // namespace

QByteArray FormatAxisNumber(double value, uint8_t format, int precision, int digits) {
    // Infinities and NaN bypass the digit formats. Precision is kept within 1..18 and digits
    // within 0..18, with at most 4 exponent digits.
    if (!std::isfinite(value)) return formatGeneral(value).toLatin1();
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    switch (format) {
    case ExponentLabels:
        return formatExponent(value, precision, std::min(digits, 4));
    case FixedLabels:
        return formatFixedDigits(value, precision, digits);
    case CurrencyLabels:
        return formatCurrency(value, precision, digits);
    default:
        return formatGeneralDigits(value, precision);
    }
}

// Where the parts of one axis lie across it (cm from the axis' own edge).
struct TAxis::Band {
    double lineCross = 0;  // the axis line
    double tickCross = 0;  // start of every big tick
    double labelCross = 0; // top (horizontal) or left (vertical) of the labels
    double labelWidth = 0; // the label column of a vertical axis
    double smallShift = 0; // small ticks are moved by this towards the line
    LineDefaults guidePen; // kept from the guide lines before the rebuild
};

TAxis::TAxis() {
    TypeTag = Code;
    // Tsimple's version sets the initial 10 cm length without TAxis's rescaling from an empty box.
    Tsimple::SetBounds(0, 0, 10, 0);
}

TAxis::TAxis(Stream& s, RecordFormat format) : TKomplex(s, format) {
    TypeTag = Code;
    // A version 2.0 record carries a leading caption child, which is removed before the axis
    // fields are read.
    if (format == RecordFormat::V20) dropVersion20Caption(*this);
    ReadFields(s, format);
}

void TAxis::ReadFields(Stream& s, RecordFormat format) {
    // V30 stores doubles and 32-bit integers, while older records use 48-bit reals and 16-bit
    // integers. The field order must match WriteRecord.
    const bool v30 = format == RecordFormat::V30;
    auto real = [&] { return v30 ? s.readDouble() : s.readReal48(); };
    auto integer = [&] { return v30 ? s.readInt32() : int32_t(s.readInt16()); };
    Horizontal = s.readBool();
    BigTicks = s.readBool();
    SmallTicks = s.readBool();
    LabelsVisible = s.readBool();
    LabelsBelow = s.readBool();
    TickAlign = s.readByte();
    TickDistance = real();
    SmallTickCount = integer();
    LabelStart = real();
    LabelStep = real();
    LabelFormat = s.readByte();
    LabelPrecision = integer();
    LabelDigits = integer();
    BigTickLength = real();
    SmallTickLength = real();
    GuideLines = s.readBool();
}

void TAxis::WriteRecord(Stream& s) const {
    // The group's own record comes first, then the axis fields, always in V30 form, so saved files
    // are read back by the V30 reader.
    TKomplex::WriteRecord(s);
    for (bool b : {Horizontal, BigTicks, SmallTicks, LabelsVisible, LabelsBelow})
        s.writeBool(b);
    s.writeByte(TickAlign);
    s.writeDouble(TickDistance);
    s.writeInt32(SmallTickCount);
    s.writeDouble(LabelStart);
    s.writeDouble(LabelStep);
    s.writeByte(LabelFormat);
    s.writeInt32(LabelPrecision);
    s.writeInt32(LabelDigits);
    s.writeDouble(BigTickLength);
    s.writeDouble(SmallTickLength);
    s.writeBool(GuideLines);
}

TLine* TAxis::AxisLine() const {
    // Null when there are no children or child 0 is not a line. WidestLabel dereferences the
    // result, so EnsureParts must have run first.
    return Children.empty() ? nullptr : dynamic_cast<TLine*>(Children[0].get());
}

ttext* TAxis::LabelTemplate() const {
    // Starts at 1 to skip the axis line. A child whose tag matches but whose type is not ttext
    // gives null.
    for (size_t i = 1; i < Children.size(); ++i) {
        if (Children[i]->TypeTag == TextCode) return dynamic_cast<ttext*>(Children[i].get());
    }
    return nullptr;
}

void TAxis::EnsureParts(bool arrowAtEnd, bool arrowAtStart, uint8_t labelAlignment) {
    // A missing line is inserted at index 0 so that AxisLine finds it; the arrow flags apply only
    // to a newly made line.
    if (!AxisLine()) {
        auto line = std::make_unique<TLine>();
        line->ArrowAtEnd = arrowAtEnd;
        line->ArrowAtStart = arrowAtStart;
        Insert(0, std::move(line));
    }
    if (!LabelTemplate()) {
        auto label = std::make_unique<ttext>();
        label->Alignment = labelAlignment;
        Add(std::move(label));
    }
}

QString labelsRoundedWarning() {
    return QStringLiteral("Die Werte an den Achsen werden wegen der eingestellten "
                          "Nachkommastellen gerundet. Das Ergebnis könnte falsch interpretiert "
                          "werden!");
}

// Fixed labels with a step between 0 and 1 are rounded when the digits are fewer than -log10 of
// the step. A step of 0.05 gives 1.30, so 1 digit is rounded and 2 are not.
bool TAxis::LabelsRounded(uint8_t format, double step, int digits) {
    const double size = std::fabs(step);
    return format == FixedLabels && size > 0 && size < 1 && digits < -std::log10(size);
}

double TAxis::FontCm() const {
    const ttext* model = LabelTemplate();
    return (model ? model->FontSize : state().Text.FontSize) * CmPerPoint;
}

// Copies only the model's font, colour and alignment, and uses no ruling and no insets. The box is
// as wide as the summed character widths plus slack and as high as one line's ascent plus descent;
// AutoFit is turned off so the box keeps that size.
std::unique_ptr<ttext> TAxis::MakeLabel(const ttext& model, double value) const {
    auto label = std::make_unique<ttext>();
    label->FontName = model.FontName;
    label->FontStyle = model.FontStyle;
    label->FontSize = model.FontSize;
    label->PenColor = model.PenColor;
    label->Alignment = model.Alignment;
    label->Ruling = RulingNone;
    label->InnerLeft = label->InnerRight = label->InnerTop = label->InnerBottom = 0;
    label->FirstLineExtra = 0;
    label->UpdatePixels();
    label->SetPlainText(FormatAxisNumber(value, LabelFormat, LabelPrecision, LabelDigits));
    double width = LabelSlack;
    for (const TcharWithAttr& c : label->Chars)
        width += label->CharWidthCm(c);
    place(*label, 0, 0, width, label->Ascent + label->Descent);
    label->AutoFit = false;
    return label;
}

namespace {

// Calls fn(position, value) for every big tick, the value starting at `start` and moved on
// by fn: from the arrow length on, below the
// length less the arrow length (a tick exactly there is left out).
void forEachTick(double length, double arrow, double distance, double start, int maxTicks,
                 const std::function<void(double, double&)>& fn) {
    // The negated test also rejects a NaN spacing, and maxTicks bounds the loop when the spacing
    // is tiny.
    if (!(distance > 0) || !std::isfinite(distance)) return;
    // The end is pulled in by a relative tolerance, so a tick that lands on the arrow's start (up
    // to rounding) is dropped. Length 10, arrow 0.5 and spacing 1 give ticks at 0.5 through 8.5,
    // but not at 9.5.
    const double end = length - arrow - 1e-9 * std::max(1.0, std::fabs(length));
    double v = start;
    for (int k = 0; k < maxTicks; ++k) {
        const double p = arrow + k * distance;
        if (!(p < end)) break;
        fn(p, v);
    }
}

} // namespace

double TAxis::WidestLabel(const ttext& model) const {
    double widest = 0;
    forEachTick(Length(), AxisLine()->ArrowLength, TickDistance, LabelStart, MaxTicks,
                [&](double, double& v) {
                    widest = std::max(widest, MakeLabel(model, v)->Width());
                    v += LabelStep;
                    if (std::fabs(v) < std::fabs(LabelStep) / 1000) v = 0;
                });
    const MeasuredFont& font = measuredFont(model.FontName, model.FontStyle, model.FontSize);
    // Adds half the advance of "A", scaled by MeasureScale, as a gap between the label column and
    // the ticks.
    return widest + font.advance('A') / MeasureScale / 2;
}

std::unique_ptr<TLine> TAxis::TickLine(const TLine& line, double p, double start,
                                       double length) const {
    auto tick = std::make_unique<TLine>();
    // Takes the axis line's pen and other attributes, then drops its arrows and its selection. The
    // tick has zero extent along the axis.
    tick->Assign(line);
    tick->ArrowAtEnd = tick->ArrowAtStart = false;
    tick->IsSelected = false;
    if (Horizontal)
        place(*tick, p, start, 0, length);
    else
        place(*tick, start, p, length, 0);
    return tick;
}

void TAxis::AddSmallTicks(const Band& band, const TLine& line, double p) {
    if (!SmallTicks || SmallTickCount <= 0) return;
    // Small ticks stop at the arrow's start with no tolerance, and also at the child limit.
    const double end = Length() - line.ArrowLength;
    const int count = std::min(SmallTickCount, MaxSmallTicks);
    for (int k = 1; k <= count && Children.size() < MaxChildren; ++k) {
        // The spacing divides by the full SmallTickCount+1 even when the count is capped. A
        // spacing of 1 with 4 small ticks puts them at p+0.2, 0.4, 0.6 and 0.8.
        const double q = p + k * TickDistance / (SmallTickCount + 1);
        if (!(q < end)) break;
        Add(TickLine(line, q, band.tickCross + band.smallShift, SmallTickLength));
    }
}

void TAxis::AddTick(const Band& band, const TLine& line, const ttext* model, double p, double& v) {
    if (model) {
        auto label = MakeLabel(*model, v);
        // Horizontal labels are centred on the tick. Vertical labels are centred vertically and
        // fill the label column, less 2 measuring units.
        if (Horizontal) {
            place(*label, p - label->Width() / 2, band.labelCross, label->Width(), label->Height());
        } else {
            place(*label, band.labelCross, p - label->Height() / 2,
                  band.labelWidth - 2 / MeasureScale, label->Height());
        }
        Add(std::move(label));
    }
    if (GuideLines) {
        for (int piece = 0; piece < 2; ++piece) {
            // Each piece starts from the axis line at VanishedPiece length; AdjustGuideLines
            // stretches the pieces once all ticks exist.
            auto guide = TickLine(line, p, band.lineCross, VanishedPiece);
            guide->PenColor = band.guidePen.PenColor;
            guide->PenStyle = band.guidePen.PenStyle;
            guide->PenWidth = band.guidePen.PenWidth;
            Add(std::move(guide));
        }
    }
    Add(TickLine(line, p, band.tickCross, BigTickLength));
    v += LabelStep;
    // A sum of steps that should be 0 is written as "0", not as a rounding residue.
    if (std::fabs(v) < std::fabs(LabelStep) / 1000) v = 0;
    AddSmallTicks(band, line, p);
}

void TAxis::RebuildAxis() {
    EnsureParts(state().Arrow.AtEnd, state().Arrow.AtStart, state().Text.Alignment);
    Band band;
    band.guidePen = GuidePen();
    const ttext* found = LabelTemplate();
    // The model is taken out before index 0 so that its index does not shift. After the clear only
    // the line is put back, and the model lives only for this build.
    std::unique_ptr<Tsimple> modelOwner = Take(static_cast<size_t>(IndexOf(found)));
    std::unique_ptr<Tsimple> lineOwner = Take(0);
    auto* line = static_cast<TLine*>(lineOwner.get());
    const ttext& model = static_cast<const ttext&>(*modelOwner);
    Children.clear();
    Add(std::move(lineOwner));
    const double length = Length();
    const bool labels = LabelsVisible && BigTicks;
    const double fontCm = model.FontSize * CmPerPoint;
    double cross = 0;
    // Horizontal axis: with labels above, the ticks start one font height down and the labels sit
    // at 0; with labels below, the ticks start at 0 and the labels at BigTickLength. With labels,
    // the height is the tick length plus one font height.
    if (BigTicks && Horizontal) {
        cross = BigTickLength + (labels ? fontCm : 0);
        band.tickCross = labels && !LabelsBelow ? fontCm : 0;
        band.labelCross = LabelsBelow ? cross - fontCm : 0;
    } else if (BigTicks) {
        band.labelWidth = labels ? WidestLabel(model) : 0;
        cross = BigTickLength + band.labelWidth;
        band.tickCross = labels && LabelsBelow ? band.labelWidth : 0;
        band.labelCross = LabelsBelow ? 0 : BigTickLength;
    }
    // How far along the tick band the line lies: 0 at its start, 1 at its end.
    const double towardsEnd = TickAlign == 1 ? 0.5 : ((TickAlign == 2) == Horizontal ? 1 : 0);
    band.lineCross = BigTicks ? band.tickCross + towardsEnd * BigTickLength : 0;
    // Small ticks lie on the same side as the line. With a big tick of 0.4, a small tick of 0.2
    // and towardsEnd 1, the small ticks shift by 0.2, so both kinds end at the line.
    band.smallShift = towardsEnd * (BigTickLength - SmallTickLength);
    if (Horizontal) {
        place(*line, 0, band.lineCross, length, 0);
        SetHeight(cross);
    } else {
        place(*line, band.lineCross, 0, 0, length);
        SetWidth(cross);
    }
    // Without big ticks the axis is its line alone, because labels, guides and small ticks are all
    // made per big tick.
    if (!BigTicks) return;
    const ttext* labelModel = labels ? &model : nullptr;
    forEachTick(length, line->ArrowLength, TickDistance, LabelStart, MaxTicks,
                [&](double p, double& v) { AddTick(band, *line, labelModel, p, v); });
    // With an arrow at the start, the tick at LabelStart is taken out again.
    if (line->ArrowAtStart) RemoveFirstTick();
    AdjustGuideLines();
}

template <typename Fn> void TAxis::ForEachGuidePiece(Fn fn) const {
    if (!GuideLines) return;
    // Lengths are compared with a relative tolerance, since SetBounds rescales the tick lengths.
    auto isTick = [](double length, double tick) {
        return std::fabs(length - tick) <= 1e-9 * std::max(1.0, std::fabs(tick));
    };
    for (size_t i = 1; i < Children.size(); ++i) {
        auto* piece = dynamic_cast<TLine*>(Children[i].get());
        // Pieces run across the axis; a line along it belongs to a build of the other
        // orientation and tells nothing.
        if (!piece || (Horizontal ? piece->Width() : piece->Height()) != 0) continue;
        const double length = Horizontal ? piece->Height() : piece->Width();
        // Any across-line whose length matches neither tick length counts as a guide piece.
        if (!isTick(length, BigTickLength) && !isTick(length, SmallTickLength)) fn(*piece);
    }
}

LineDefaults TAxis::DefaultGuidePen() {
    return {GuideColour, GuideStyle, 0};
}

LineDefaults TAxis::GuidePen() const {
    // The first guide piece's pen wins, and with no pieces the default pen is used. RebuildAxis
    // reads it before clearing, so the rebuilt guides keep their pen.
    std::optional<LineDefaults> pen;
    ForEachGuidePiece([&pen](const TLine& piece) {
        if (!pen) pen = LineDefaults{piece.PenColor, piece.PenStyle, piece.PenWidth};
    });
    return pen.value_or(DefaultGuidePen());
}

void TAxis::SetGuidePen(const LineDefaults& pen) {
    ForEachGuidePiece([&pen](TLine& piece) {
        piece.PenColor = pen.PenColor;
        piece.PenStyle = pen.PenStyle;
        piece.PenWidth = pen.PenWidth;
    });
}

void TAxis::RemoveFirstTick() {
    // With labels, the first tick is found by its label's value, and its following lines go with
    // it.
    if (LabelsVisible) {
        RemoveLabelAt(LabelStart);
        return;
    }
    // Without labels, the first tick's children start at index 1: two guide pieces and the big
    // tick, or the big tick alone.
    const size_t count = GuideLines ? 3 : 1;
    for (size_t i = 0; i < count && Children.size() > 1; ++i)
        Take(1);
}

void TAxis::RemoveLabelAt(double value) {
    // Both sides go through labelValue, so the match is made by number, not by text.
    const std::optional<double> wanted =
        labelValue(FormatAxisNumber(value, LabelFormat, LabelPrecision, LabelDigits), LabelFormat);
    for (size_t i = 1; i < Children.size(); ++i) {
        const auto* label = dynamic_cast<const ttext*>(Children[i].get());
        if (!label || labelValue(label->PlainText(false), LabelFormat) != wanted) continue;
        Take(i);
        const size_t belonging = GuideLines ? 3 : 1;
        // Takes at most the guide pieces and big tick that follow the label, stopping at the first
        // non-line. Only the first matching label is removed.
        for (size_t k = 0; k < belonging && i < Children.size() && isLine(*Children[i]); ++k)
            Take(i);
        return;
    }
}

void TAxis::AdjustGuideLines() {
    const double cross = std::fabs(Horizontal ? Height() : Width());
    auto setLength = [&](Tsimple& piece, double length) {
        // A piece not longer than the axis' own cross size collapses. With cross 0.7, GuideExtent
        // 5 and GuideOffset 0, the first piece becomes 5 and the second, at -0, becomes
        // VanishedPiece.
        if (!(std::fabs(length) > cross)) length = VanishedPiece;
        if (Horizontal)
            place(piece, piece.X(), piece.Y(), 0, length);
        else
            place(piece, piece.X(), piece.Y(), length, 0);
    };
    for (size_t i = 1; i < Children.size(); ++i) {
        Tsimple& piece = *Children[i];
        if (!isLine(piece)) continue;
        const double length = Horizontal ? piece.Height() : piece.Width();
        // Exact tick lengths are skipped here; any remaining line and the line after it are taken
        // as a guide pair.
        if (length == BigTickLength || length == SmallTickLength) continue;
        double far = GuideExtent - GuideOffset;
        // With labels above or to the left, the far piece grows by half the piece's own position
        // across the axis (subtracted on a vertical axis).
        if (LabelsVisible && !LabelsBelow) far += Horizontal ? piece.Y() / 2 : -piece.X() / 2;
        setLength(piece, far);
        if (i + 1 < Children.size() && isLine(*Children[i + 1]))
            setLength(*Children[++i], -GuideOffset);
    }
}

void TAxis::SetBounds(double x, double y, double width, double height) {
    const double along = Horizontal ? width : height, across = Horizontal ? height : width;
    const double oldAlong = Length(), oldAcross = Horizontal ? Height() : Width();
    // Resizing along the axis scales TickDistance, and resizing across it scales both tick
    // lengths: a horizontal axis going from 10 to 20 cm doubles a spacing of 1 to 2. A zero old
    // size or a non-finite ratio leaves the values unchanged, and nothing is rebuilt here.
    if (oldAlong != 0 && std::isfinite(along / oldAlong)) TickDistance *= along / oldAlong;
    if (oldAcross != 0 && std::isfinite(across / oldAcross)) {
        BigTickLength *= across / oldAcross;
        SmallTickLength *= across / oldAcross;
    }
    TKomplex::SetBounds(x, y, width, height);
}

void TAxis::Selected() {
    // Only the first two children get selection marks.
    for (size_t i = 0; i < Children.size() && i < 2; ++i)
        Children[i]->Selected();
}

void TAxis::ApplyDefault(uint8_t kind) {
    // Kinds 7 and 8 go to the axis line alone; every other kind goes to all children.
    if (kind == 7 || kind == 8) {
        if (TLine* line = AxisLine()) line->ApplyDefault(kind);
        return;
    }
    for (auto& child : Children)
        child->ApplyDefault(kind);
}

void TAxis::Assign(const Tsimple& source) {
    TKomplex::Assign(source);
    if (const auto* a = dynamic_cast<const TAxis*>(&source)) {
        Horizontal = a->Horizontal;
        BigTicks = a->BigTicks;
        SmallTicks = a->SmallTicks;
        LabelsVisible = a->LabelsVisible;
        LabelsBelow = a->LabelsBelow;
        TickAlign = a->TickAlign;
        TickDistance = a->TickDistance;
        SmallTickCount = a->SmallTickCount;
        LabelStart = a->LabelStart;
        LabelStep = a->LabelStep;
        LabelFormat = a->LabelFormat;
        LabelPrecision = a->LabelPrecision;
        LabelDigits = a->LabelDigits;
        BigTickLength = a->BigTickLength;
        SmallTickLength = a->SmallTickLength;
        GuideLines = a->GuideLines;
        GuideExtent = a->GuideExtent;
        GuideOffset = a->GuideOffset;
    }
}

void dropVersion20Caption(TKomplex& group) {
    // Takes out child 0 only when its tag is 55, and the other children shift down by one.
    constexpr uint8_t formulaTextCode = 55;
    if (!group.Children.empty() && group.Children[0]->TypeTag == formulaTextCode) group.Take(0);
}

void registerAxisReaders() {
    // The V30 reader is registered under TAxis::Code, and the older reader under tag 15.
    registerObjectReader(30, TAxis::Code, readRecord<TAxis, RecordFormat::V30>);
    registerObjectReader(20, 15, readRecord<TAxis, RecordFormat::V20>);
}

} // namespace papyrin
