// Item strings and the item commands the graph dialog will call.
#include "graphs/graf_items.h"
#include "graphs/term.h"

#include <gtest/gtest.h>

using namespace papyrin;

// The tangent of x^2 at 1 is y = 2x - 1, from (-1;-3) on the lower y bound to (3;5) on the right x
// bound. sqrt has no tangent at -1, so no item is made.
TEST(GrafItems, CommandsWriteTheItemsOfTheDialog) {
    const PlotRanges r{-3, 3, -3, 9};
    EXPECT_EQ(tangentItem("x^2", 1, r), QByteArray("L(-1;-3;3;5)"));
    EXPECT_EQ(normalItem("x^2", 0, r), QByteArray("L(0;-3;0;9)"));
    EXPECT_EQ(curvePointItem("x^2", 1.5), QByteArray("P(1,5/2,25)"));
    EXPECT_EQ(verticalLineItem(-0.5, r), QByteArray("L(-0,5;-3;-0,5;9)"));
    EXPECT_FALSE(tangentItem("sqrt(x)", -1, r));
    EXPECT_FALSE(tableItem({{5, 1}, {1, 20}}, r)); // no row inside the ranges
    // (5;1) lies outside x -3…3 and is dropped; the other pairs keep their order.
    EXPECT_EQ(tableItem({{5, 1}, {1, 2}, {-2, 0.5}}, r), QByteArray("Tab(1;2;-2;0,5)"));
}

TEST(GrafItems, AreasTakeTheXAxisOrALineAsSecondCurve) {
    QString message;
    EXPECT_EQ(areaBetween({"y=x^2;[-3;3]"}, -1, 1, &message), QByteArray("F(-1..1:y=x^2|y=0)"));
    // The line L(-1;-3;3;5) becomes the term of y = 2x - 1, so at x = 2 it gives 3.
    const auto withLine = areaBetween({"y=x^2;[-3;3]", "L(-1;-3;3;5)"}, -1, 1, &message);
    ASSERT_TRUE(withLine);
    const auto area = parseAreaItem(*withLine);
    ASSERT_TRUE(area);
    const CompiledTerm line = CompiledTerm::compile(area->F2.toStdString());
    ASSERT_TRUE(line.ok()) << area->F2.constData(); // negative numbers are bracketed
    double y = 0;
    ASSERT_TRUE(line.evaluate(2, y));
    EXPECT_DOUBLE_EQ(y, 3);
    // An empty list of curves gives no item and sets the message.
    EXPECT_FALSE(areaBetween({}, 0, 1, &message));
    EXPECT_EQ(message, "Keine Funktion markiert!");
}

TEST(GrafItems, PlotSizeAndTermChecks) {
    bool width = false;
    const PlotRanges wide{-1000, 1000, -5, 5};
    // 2000 units at 1 cm are too wide, while at 0,01 cm they make 20 cm and pass. 100 units at 1
    // cm fail on the height, which leaves the width flag false.
    EXPECT_TRUE(checkPlotSize(wide, 1, 1, &width).startsWith("Die Breite des Schaubilds"));
    EXPECT_TRUE(width);
    EXPECT_TRUE(checkPlotSize(wide, 0.01, 1, &width).isEmpty());
    EXPECT_TRUE(checkPlotSize({0, 1, 0, 100}, 1, 1, &width).startsWith("Die Höhe"));
    EXPECT_FALSE(width);
    const PreparedTerm spaced = prepareTerm("s in(x)");
    EXPECT_TRUE(spaced.Ok);
    EXPECT_EQ(spaced.Term, "sin(x)");
    // Two factors split by a space are an error, reported at position 1.
    const PreparedTerm wrong = prepareTerm("2 x");
    EXPECT_FALSE(wrong.Ok);
    EXPECT_EQ(wrong.ErrorPos, 1);
}

TEST(GrafItems, ItemsReadBackWhatTheyWrite) {
    // Even 1e-6 reads back exactly.
    const auto f = parseFunctionItem(functionItem("0,5*x", -2.5, 1e-6));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Term, "0,5*x");
    EXPECT_EQ(f->From, -2.5);
    EXPECT_EQ(f->To, 1e-6);
    EXPECT_TRUE(parseFunctionItem("Y=x;[0;1]")); // the prefix in either case
    const auto a = parseAreaItem(areaItem(-1.5, 2, "x^2", "0"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->From, -1.5);
    EXPECT_EQ(a->To, 2);
    EXPECT_EQ(a->F1, "x^2");
    EXPECT_EQ(a->F2, "0");
    // Five numbers make two pairs; the unpaired 7 is dropped.
    EXPECT_EQ(parseTableItem("Tab(1;2;3,5;4;7)"), (TablePairs{{1, 2}, {3.5, 4}}));
    for (const char* broken : {"L(1;2;3)", "P(1;2)", "y=x", "F(1..2)", "Q(1)"}) {
        EXPECT_FALSE(parseLineItem(broken) || parsePointItem(broken) || parseFunctionItem(broken) ||
                     parseAreaItem(broken))
            << broken;
    }
}
