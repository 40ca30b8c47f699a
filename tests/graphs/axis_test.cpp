// Axes: where the ticks, small ticks and labels of a rebuild lie, the label formats, the
// removal of a label with its tick, and what resizing scales.
#include "document/program_state.h"
#include "graphs/axis.h"
#include "graphs/axis_labels.h"
#include "shapes/line.h"
#include "text/text.h"

#include <gtest/gtest.h>

using namespace papyrin;
using papyrin::test::labels;

namespace {

// A horizontal axis of the given length whose line has an end arrow of 0.5 cm.
std::unique_ptr<TAxis> axis(double length) {
    auto a = std::make_unique<TAxis>();
    a->Tsimple::SetBounds(0, 0, length, 0);
    a->EnsureParts(true, false, 2);
    a->AxisLine()->ArrowLength = 0.5;
    a->SmallTicks = false;
    return a;
}

// X of every child line of the given length across the axis.
std::vector<double> ticksOfLength(const TAxis& a, double length) {
    std::vector<double> xs;
    for (size_t i = 1; i < a.Children.size(); ++i) {
        const Tsimple& c = *a.Children[i];
        if (dynamic_cast<const TLine*>(&c) && c.Height() == length) xs.push_back(c.X());
    }
    return xs;
}

} // namespace

TEST(Axis, BigTicksRunFromTheArrowLengthToBeforeTheFarEnd) {
    auto a = axis(10);
    a->RebuildAxis();
    const std::vector<double> xs = ticksOfLength(*a, a->BigTickLength);
    ASSERT_EQ(xs.size(), 9u); // 0,5 … 8,5: a tick exactly at 9,5 is left out
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 0.5 + double(i), 1e-12);
    EXPECT_EQ(labels(*a).front(), "0,0");
    EXPECT_EQ(labels(*a).back(), "8,0");
    EXPECT_DOUBLE_EQ(a->Height(), a->BigTickLength + a->FontCm());
}

TEST(Axis, SmallTicksLieAtFifthsAndStopBeforeTheFarEnd) {
    auto a = axis(3.2);
    a->SmallTicks = true;
    a->RebuildAxis();
    const std::vector<double> xs = ticksOfLength(*a, a->SmallTickLength);
    // Big ticks at 0,5 and 1,5 and 2,5; small ones up to below 3,2 - 0,5 = 2,7.
    const std::vector<double> expected = {0.7, 0.9, 1.1, 1.3, 1.7, 1.9, 2.1, 2.3};
    ASSERT_EQ(xs.size(), 8u);
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-12);
}

TEST(Axis, SumsOfStepsThatShouldBeZeroAreWrittenAsZero) {
    for (double step : {0.1, -0.1}) {
        auto a = axis(13);
        a->LabelFormat = GeneralLabels;
        a->LabelStart = -step * 10;
        a->LabelStep = step;
        a->RebuildAxis();
        ASSERT_GE(labels(*a).size(), 11u);
        EXPECT_EQ(labels(*a)[10], "0") << step;
    }
}

TEST(Axis, LabelsOffShrinkTheBandAndLeaveNoText) {
    auto a = axis(10);
    a->LabelsVisible = false;
    a->RebuildAxis();
    EXPECT_DOUBLE_EQ(a->Height(), a->BigTickLength);
    EXPECT_TRUE(labels(*a).empty());
    EXPECT_EQ(ticksOfLength(*a, a->BigTickLength).size(), 9u);
}

TEST(Axis, RemovingALabelTakesItsGuideLinesAndTickAlong) {
    auto a = axis(10);
    a->GuideLines = true;
    a->RebuildAxis();
    const size_t before = a->Children.size();
    a->RemoveLabelAt(3);
    EXPECT_EQ(a->Children.size(), before - 4);
    const auto texts = labels(*a);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "3,0"), 0);
    EXPECT_EQ(ticksOfLength(*a, a->BigTickLength).size(), 8u);
}

// The pen chosen for the guide lines lives on their pieces; a rebuild, which throws the
// pieces away, must not fall back to the default pen.
TEST(Axis, GuideLinesKeepTheirPenThroughRebuilds) {
    auto a = axis(10);
    a->GuideLines = true;
    a->RebuildAxis();
    const LineDefaults fresh = a->GuidePen();
    EXPECT_EQ(fresh.PenColor, TAxis::DefaultGuidePen().PenColor);
    EXPECT_EQ(fresh.PenStyle, TAxis::DefaultGuidePen().PenStyle);
    a->SetGuidePen({0x0000FF, 3, 0.5});
    a->RebuildAxis();
    int pieces = 0;
    for (size_t i = 1; i < a->Children.size(); ++i) {
        const auto* line = dynamic_cast<const TLine*>(a->Children[i].get());
        if (!line || line->Height() == a->BigTickLength) continue;
        ++pieces;
        EXPECT_EQ(line->PenColor, 0x0000FF);
        EXPECT_EQ(line->PenStyle, 3);
        EXPECT_DOUBLE_EQ(line->PenWidth, 0.5);
    }
    EXPECT_EQ(pieces, 18); // two per big tick
    // The ticks keep the pen of the axis line.
    EXPECT_EQ(a->Children.back()->TypeTag, a->AxisLine()->TypeTag);
    EXPECT_EQ(static_cast<const TLine&>(*a->Children.back()).PenStyle, a->AxisLine()->PenStyle);
}

TEST(Axis, StartArrowDropsTheFirstTickGroup) {
    auto a = axis(10);
    a->AxisLine()->ArrowAtStart = true;
    a->RebuildAxis();
    EXPECT_EQ(labels(*a).front(), "1,0");
    EXPECT_NEAR(ticksOfLength(*a, a->BigTickLength).front(), 1.5, 1e-12);
}

TEST(Axis, ResizingScalesTickDistanceAlongAndTickLengthsAcross) {
    auto a = axis(10);
    a->RebuildAxis();
    a->SetBounds(0, 0, 20, a->Height() * 2);
    EXPECT_DOUBLE_EQ(a->TickDistance, 2);
    EXPECT_DOUBLE_EQ(a->BigTickLength, 0.6);
    EXPECT_DOUBLE_EQ(a->SmallTickLength, 0.4);
}

TEST(Axis, VerticalLabelsStandLeftOfTheTicksAndRunDownwards) {
    auto a = std::make_unique<TAxis>();
    a->Horizontal = false;
    a->Tsimple::SetBounds(0, 0, 0, 5);
    a->EnsureParts(false, false, 1);
    a->AxisLine()->ArrowLength = 0.5;
    a->LabelStart = 4;
    a->LabelStep = -1;
    a->RebuildAxis();
    EXPECT_EQ(labels(*a), (std::vector<QByteArray>{"4,0", "3,0", "2,0", "1,0"}));
    const TLine& line = *a->AxisLine();
    EXPECT_DOUBLE_EQ(line.X(), a->Width()); // the ticks stand left of the line
    for (const auto& c : a->Children) {
        if (c->TypeTag == TextCode) {
            EXPECT_LT(c->X() + c->Width(), line.X() - a->BigTickLength + 1e-9);
        }
    }
}

TEST(Axis, NumberFormats) {
    const struct {
        double value;
        uint8_t format;
        int precision, digits;
        const char* text;
    } cases[] = {
        {2.5, GeneralLabels, 5, 0, "2,5"},
        {-0.00012345, GeneralLabels, 3, 0, "-0,000123"},
        {1234567, GeneralLabels, 3, 0, "1,23E6"},
        {0.000001, GeneralLabels, 5, 0, "1E-6"},
        {1234.5, ExponentLabels, 3, 2, "1,23E+03"},
        {-0.05, ExponentLabels, 2, 0, "-5,0E-2"},
        {1.25, FixedLabels, 3, 1, "1,3"},
        {-3, FixedLabels, 3, 2, "-3,00"},
        {1234.5, CurrencyLabels, 6, 2, "1.234,50 \x80"},
        {-1234567, CurrencyLabels, 9, 0, "-1.234.567 \x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAxisNumber(c.value, c.format, c.precision, c.digits), QByteArray(c.text))
            << c.value << " " << int(c.format);
}
