#pragma once
// A coordinate axis: a group whose children (the axis line, tick lines, number labels and
// guide lines) are generated from its settings by RebuildAxis. Only the axis line and the
// first label survive a rebuild; they carry the pen and the font the user chose.
#include "document/komplex.h"

#include <QByteArray>
#include <QString>

namespace papyrin {

class TLine;
class ttext;
struct LineDefaults;

// Number formats of the labels.
enum LabelFormatValue : uint8_t {
    GeneralLabels = 0,
    ExponentLabels = 1, // "Fließkomma"
    FixedLabels = 2,    // "Festkomma"
    CurrencyLabels = 4, // "Währung"
};

// A label number in the given format with the decimal comma: general (shortest form with
// up to precision significant digits), exponent (one digit before the comma, precision - 1
// after, "E", sign and at least `digits` exponent digits), fixed (`digits` decimals after
// rounding to precision significant digits) or currency (fixed with thousands points and
// " €").
QByteArray FormatAxisNumber(double value, uint8_t format, int precision, int digits);

// What the user is told when fixed-point labels round the step.
QString labelsRoundedWarning();

class TAxis : public TKomplex {
  public:
    static constexpr uint8_t Code = 56;
    // Ticks one axis generates at most: a tick distance that is tiny compared with the
    // length (a corrupt file) must not make a rebuild run for ever.
    static constexpr int MaxTicks = 5000;
    // Small ticks between two big ones at most (the dialog offers 1…100), and the children
    // of all ticks together.
    static constexpr int MaxSmallTicks = 100;
    static constexpr size_t MaxChildren = 20000;

    // A new horizontal axis of 10 cm without children (the first rebuild creates them).
    TAxis();
    TAxis(Stream& stream, RecordFormat format);

    bool Horizontal = true;
    bool BigTicks = true;
    bool SmallTicks = true;
    bool LabelsVisible = true;
    bool LabelsBelow = true; // below a horizontal axis, left of a vertical one
    uint8_t TickAlign = 0;   // 0 below/left of the line, 1 centred, 2 above/right
    double TickDistance = 1.0;
    int32_t SmallTickCount = 4;
    double LabelStart = 0.0;
    double LabelStep = 1.0;
    uint8_t LabelFormat = FixedLabels;
    int32_t LabelPrecision = 3;
    int32_t LabelDigits = 1;
    double BigTickLength = 0.3;
    double SmallTickLength = 0.2;
    bool GuideLines = false;

    // The plot extent a graph publishes for the guide lines: the plot's size across the
    // axis and the axis' position inside the graph. Not stored.
    double GuideExtent = 0;
    double GuideOffset = 0;

    // Length along the axis: Width for a horizontal axis, Height for a vertical one.
    double Length() const { return Horizontal ? Width() : Height(); }
    // The axis line (child 0), or null before the first rebuild.
    TLine* AxisLine() const;
    // The label template: the first text behind the axis line, or null.
    ttext* LabelTemplate() const;
    // Gives an axis without them a line with the given arrows and a label template with
    // the given alignment (new objects with the current attributes otherwise).
    void EnsureParts(bool arrowAtEnd, bool arrowAtStart, uint8_t labelAlignment);

    // The pen of the guide lines: that of the present guide-line pieces, which a rebuild
    // keeps, else the blue, dotted, thinnest pen of new guide lines.
    LineDefaults GuidePen() const;
    static LineDefaults DefaultGuidePen();
    // Gives every present guide-line piece the pen, so that later rebuilds keep it.
    void SetGuidePen(const LineDefaults& pen);

    // Regenerates every child from the settings.
    void RebuildAxis();
    // Removes the label that shows the value, with its guide-line pieces and its big tick.
    void RemoveLabelAt(double value);
    // Gives the guide-line pieces the lengths of the published plot extent.
    void AdjustGuideLines();
    // Height of a label line, cm.
    double FontCm() const;
    // Whether fixed-point labels show fewer decimals than the step needs, so that the
    // numbers at the ticks are rounded and may mislead.
    bool LabelsRounded() const {
        return LabelsVisible && LabelsRounded(LabelFormat, LabelStep, LabelDigits);
    }
    static bool LabelsRounded(uint8_t format, double step, int digits);

    void SetBounds(double x, double y, double width, double height) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    struct Band;
    void ReadFields(Stream& stream, RecordFormat format);
    std::unique_ptr<ttext> MakeLabel(const ttext& model, double value) const;
    double WidestLabel(const ttext& model) const;
    void AddTick(const Band& band, const TLine& line, const ttext* model, double p, double& v);
    void AddSmallTicks(const Band& band, const TLine& line, double p);
    std::unique_ptr<TLine> TickLine(const TLine& line, double p, double start, double length) const;
    void RemoveFirstTick();
    // Calls fn for every guide-line piece, the way AdjustGuideLines tells them from ticks.
    template <typename Fn> void ForEachGuidePiece(Fn fn) const;
};

// A group of the older format may carry its formula caption as its first child; the first
// children of axes and graphs have fixed roles, so such a caption is dropped.
void dropVersion20Caption(TKomplex& group);

void registerAxisReaders();

} // namespace papyrin
