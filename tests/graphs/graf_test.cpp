// Graphs: axes placed by the ranges, items clipped and hidden by the ranges without
// shifting the objects of later items, areas, value tables, and the records of both
// versions with the pairing rebuilt on load.
#include "document/document.h"
#include "document/document_file.h"
#include "document/program_state.h"
#include "graphs/axis.h"
#include "graphs/axis_labels.h"
#include "graphs/funktion.h"
#include "graphs/graf.h"
#include "shapes/line.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "support/document_bytes.h"
#include "support/fresh_state.h"
#include "support/records.h"
#include "text/text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// One unit a centimetre: a range of -3…3 is 6 cm wide, so plane lengths and box lengths are equal.
std::unique_ptr<TGraf> graf(double xMin, double xMax, double yMin, double yMax,
                            std::initializer_list<QByteArray> items = {}) {
    auto g = std::make_unique<TGraf>();
    g->XMin = xMin, g->XMax = xMax, g->YMin = yMin, g->YMax = yMax;
    g->PlotWidth = xMax - xMin; // one unit a centimetre
    g->PlotHeight = yMax - yMin;
    for (const QByteArray& item : items)
        g->AddItem(item);
    g->RebuildGraph();
    return g;
}

bool hasLabel(const TAxis& a, const QByteArray& text) {
    const auto texts = labels(a);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The plane point of a box position inside the graph.
double planeX(const TGraf& g, double pos) {
    // Undoes the box placement. With 0…5 in 5 cm, LeftMargin + 2 gives 2.
    return (pos - g.LeftMargin) / g.PlotWidth * (g.XMax - g.XMin) + g.XMin;
}
// Box positions grow downward, so TopMargin maps to YMax and TopMargin + PlotHeight maps to YMin.
double planeY(const TGraf& g, double pos) {
    return g.YMin + (g.PlotHeight + g.TopMargin - pos) / g.PlotHeight * (g.YMax - g.YMin);
}

} // namespace

// The axes cross at (0;0), where no 0 label is written on either axis.
TEST(Graf, AxesCrossAtTheOriginWithoutAZero) {
    const auto g = graf(-5, 5, -5, 5);
    const TAxis &x = g->XAxis(), &y = g->YAxis();
    EXPECT_DOUBLE_EQ(x.Y() + x.AxisLine()->Y(), g->YPos(0));
    EXPECT_DOUBLE_EQ(y.X() + y.AxisLine()->X(), g->XPos(0));
    EXPECT_FALSE(hasLabel(x, "0,0"));
    EXPECT_FALSE(hasLabel(y, "0,0"));
    EXPECT_TRUE(hasLabel(x, "-5,0"));
    EXPECT_TRUE(hasLabel(x, "1,0"));
    EXPECT_TRUE(hasLabel(y, "-1,0"));
    EXPECT_FALSE(hasLabel(y, "5,0")); // the top tick makes room for the arrow
}

// With both ranges positive the axes cross at (2;1). The x axis has no label at its crossing 2,
// while the y axis labels 2.
TEST(Graf, AxesOfPositiveRangesCrossAtTheLowerBounds) {
    const auto g = graf(2, 10, 1, 8);
    const TAxis &x = g->XAxis(), &y = g->YAxis();
    EXPECT_DOUBLE_EQ(x.Y() + x.AxisLine()->Y(), g->YPos(1));
    EXPECT_DOUBLE_EQ(y.X() + y.AxisLine()->X(), g->XPos(2));
    EXPECT_FALSE(hasLabel(x, "2,0"));
    EXPECT_TRUE(hasLabel(x, "3,0"));
    EXPECT_TRUE(hasLabel(y, "2,0"));
}

TEST(Graf, ItemsAreCutToTheRanges) {
    const auto curve = graf(-3, 3, -1, 9, {"y=x^2;[-10;10]"});
    // Two children come before the item objects, so one item makes three.
    ASSERT_EQ(curve->Children.size(), 3u);
    const auto& f = dynamic_cast<const TFunktion&>(*curve->Children[2]);
    // The curve's -10…10 is cut to the x range -3…3, which is 6 cm wide at one unit a centimetre.
    EXPECT_EQ(f.XFrom, -3);
    EXPECT_EQ(f.XTo, 3);
    EXPECT_NEAR(f.X(), curve->XPos(-3), 1e-12);
    EXPECT_NEAR(f.Width(), 6, 1e-12);

    const auto lines = graf(0, 5, 0, 5, {"L(0;0;10;10)", "L(7;0;7;3)", "P(1/1)"});
    ASSERT_EQ(lines->Children.size(), 4u); // the vertical line at 7 shows nothing
    const Tsimple& l = *lines->Children[2];
    // The diagonal L(0;0;10;10) is cut at 5, so its box spans (0;0) to (5;5).
    EXPECT_NEAR(planeX(*lines, l.X()), 0, 1e-9);
    EXPECT_NEAR(planeY(*lines, l.Y()), 0, 1e-9);
    EXPECT_NEAR(planeX(*lines, l.X() + l.Width()), 5, 1e-9);
    EXPECT_NEAR(planeY(*lines, l.Y() + l.Height()), 5, 1e-9);
    EXPECT_EQ(lines->Children[3]->TypeTag, 13); // the point keeps its own object
    // Item 2 maps to Children[3] although item 1 has no child. Item indexes and child positions
    // differ once an item is hidden.
    EXPECT_EQ(lines->ItemObject(2), lines->Children[3].get());
}

TEST(Graf, HiddenPointComesBackWithItsOwnObject) {
    // P(6/1) lies outside 0…5, so its object is kept but is not a child, and a change made to it
    // while hidden stays.
    auto g = graf(0, 5, 0, 5, {"P(6/1)", "y=x;[0;5]"});
    auto* point = dynamic_cast<TPunkt*>(g->ItemObject(0));
    ASSERT_NE(point, nullptr);
    point->PointShape = FilledPoint;
    ASSERT_EQ(g->Children.size(), 3u);
    EXPECT_EQ(g->Children[2]->TypeTag, TFunktion::Code);
    g->XMax = 10;
    g->PlotWidth = 10;
    g->RebuildGraph();
    ASSERT_EQ(g->Children.size(), 4u);
    // Widened to 10, the same point object returns ahead of the function item, centred at x = 6.
    EXPECT_EQ(g->Children[2].get(), point);
    EXPECT_EQ(point->PointShape, FilledPoint);
    EXPECT_NEAR(point->CentreX(), g->XPos(6), 1e-12);
    EXPECT_EQ(g->Children[3]->TypeTag, TFunktion::Code);
}

TEST(Graf, NewAreasAreFilledVisiblyWithoutOutline) {
    // The fill style and colour of the moment, unless they would leave the area unseen.
    const struct {
        uint8_t style;
        int32_t colour;
        uint8_t wantStyle;
        int32_t wantColour;
    } cases[] = {
        {1, 0xFFFFFF, 0, 0xC0C0C0}, {4, 0x0000FF, 4, 0x0000FF}, {1, 0x00FF00, 0, 0x00FF00}};
    // White solid fill becomes style 0 in C0C0C0, blue style 4 stays, and green style 1 keeps its
    // colour with style 0. Every new area gets pen style 5.
    for (const auto& c : cases) {
        state().Fill.FillStyle = c.style;
        state().Fill.FillColor = c.colour;
        const auto area = newItemObject(ItemKind::Area);
        const auto& poly = static_cast<const TPoly&>(*area);
        EXPECT_EQ(poly.FillStyle, c.wantStyle);
        EXPECT_EQ(poly.FillColor, c.wantColour);
        EXPECT_EQ(poly.PenStyle, 5);
    }
}

TEST(Graf, AreaFollowsBothCurves) {
    // The area between x^2 and y=0 over -1…1 is a single closed polygon of about a hundred
    // vertices.
    const auto g = graf(-3, 3, -1, 9, {"F(-1..1:y=x^2|y=0)"});
    const auto& area = dynamic_cast<const TPoly&>(*g->Children[2]);
    EXPECT_TRUE(area.Closed);
    const size_t n = area.Vertices.size();
    EXPECT_TRUE(n == 102 || n == 103 || n == 104) << n;
    // Every vertex lies on the parabola or on the x axis, between -1 and 1.
    for (const TRealPoint& v : area.Vertices) {
        // Vertices are relative to the polygon's box, so its X and Y are added before converting.
        const double x = planeX(*g, area.X() + v.x), y = planeY(*g, area.Y() + v.y);
        EXPECT_GE(x, -1 - 1e-9);
        EXPECT_LE(x, 1 + 1e-9);
        EXPECT_TRUE(std::fabs(y) < 1e-9 || std::fabs(y - x * x) < 1e-9) << x << " " << y;
    }
}

TEST(Graf, TableHidesTheMarkerOfAPairOutsideAndShowsItWhenItIsBack) {
    auto g = graf(0, 10, 0, 10);
    // The three pairs are (1;1), (6;2) and (3;3), and after the curve each gets a marker of its
    // own shape: 0, 1, 2.
    auto table = std::make_unique<TKomplex>();
    table->Add(std::make_unique<TPoly>());
    for (int i = 0; i < 3; ++i) {
        auto marker = std::make_unique<TPunkt>();
        marker->PointShape = uint8_t(i);
        table->Add(std::move(marker));
    }
    g->AddItem("Tab(1;1;6;2;3;3)", std::move(table));
    g->RebuildGraph();
    auto& group = dynamic_cast<TKomplex&>(*g->Children[2]);
    ASSERT_EQ(group.Children.size(), 4u);
    // At XMax 5 the pair at 6 drops out. The curve keeps two vertices, and the pair (3;3) keeps
    // its own marker, shape 2.
    g->XMax = 5;
    g->PlotWidth = 5;
    g->RebuildGraph();
    auto& shrunk = dynamic_cast<TKomplex&>(*g->Children[2]);
    ASSERT_EQ(shrunk.Children.size(), 3u);
    EXPECT_EQ(dynamic_cast<TPoly&>(*shrunk.Children[0]).Vertices.size(), 2u);
    const auto& second = dynamic_cast<TPunkt&>(*shrunk.Children[2]);
    EXPECT_EQ(second.PointShape, 2); // the third pair keeps its own marker
    EXPECT_NEAR(shrunk.X() + second.CentreX(), g->XPos(3), 1e-12);

    // Widened again, directly, in the dialog's copy, and in a copy through the record (which
    // holds no marker for the pair outside: it gets one like the others).
    TGraf edited;
    edited.Assign(*g);
    auto stored = readBack(record(*g));
    // Widened back in all three graphs: the pair at 6 returns, the curve has three vertices again
    // and the marker sits at x = 6. Shape 1 is checked only where the marker was kept, since the
    // record holds none for the pair outside.
    for (TGraf* graph : {g.get(), &edited, dynamic_cast<TGraf*>(stored.get())}) {
        ASSERT_NE(graph, nullptr);
        graph->XMax = 10;
        graph->PlotWidth = 10;
        graph->RebuildGraph();
        auto& widened = dynamic_cast<TKomplex&>(*graph->Children[2]);
        ASSERT_EQ(widened.Children.size(), 4u);
        EXPECT_EQ(dynamic_cast<TPoly&>(*widened.Children[0]).Vertices.size(), 3u);
        const auto& back = dynamic_cast<TPunkt&>(*widened.Children[2]);
        EXPECT_NEAR(widened.X() + back.CentreX(), graph->XPos(6), 1e-12);
        if (graph != stored.get()) {
            EXPECT_EQ(back.PointShape, 1); // its own marker
        }
    }
}

TEST(Graf, RecordRoundTripsAndRebuildsThePairingFromTheRanges) {
    // P(6/1) is hidden in 0…5, so only the function and the line have children. On load the
    // pairing of items and objects is rebuilt from the ranges.
    auto g = graf(0, 5, 0, 5, {"P(6/1)", "y=x;[0;5]", "L(1;1;2;2)"});
    g->YAxisVisible = false;
    const QByteArray bytes = record(*g);
    auto copy = readBack(bytes);
    // Writing the loaded graph again gives the same bytes.
    ASSERT_EQ(record(*copy), bytes);
    auto& loaded = dynamic_cast<TGraf&>(*copy);
    EXPECT_EQ(loaded.ItemObject(1)->TypeTag, TFunktion::Code);
    EXPECT_EQ(loaded.ItemObject(2)->TypeTag, 2);
    loaded.XMax = 10;
    loaded.PlotWidth = 10;
    loaded.RebuildGraph();
    // At XMax 10 the point shows again, ahead of the function and the line.
    ASSERT_EQ(loaded.Children.size(), 5u);
    EXPECT_EQ(loaded.Children[2]->TypeTag, 13);
    EXPECT_EQ(loaded.Children[3]->TypeTag, TFunktion::Code);
    EXPECT_EQ(loaded.Children[4]->TypeTag, 2);
}

TEST(Graf, Version20RecordsConvertTheirItems) {
    // A graph of version 20: a group with caption, two axes, then its own fields.
    Bytes b;
    // A graph record of version 20, read through the reader for that version.
    b.u8(17).base20(1, 2, 10, 10).u8(0).append(caption20()).i16(2);
    for (bool horizontal : {true, false}) {
        b.u8(15).base20(0, 0, 5, 0.5).u8(0).append(caption20()).i16(0);
        b.u8(horizontal).u8(1).u8(1).u8(1).u8(1).u8(0).r48(1).i16(4).r48(0).r48(1).u8(2);
        b.i16(3).i16(1).r48(0.3).r48(0.2).u8(0);
    }
    b.i16(2).i16(5).shortString("y=x^2").i16(5).shortString("x=2,5");
    b.f64(-3).f64(3).f64(-1).f64(9).u8(1).r48(0.4).r48(0.4).r48(6).r48(10);
    auto object = readBack(b.data, 20);
    auto& g = dynamic_cast<TGraf&>(*object);
    ASSERT_EQ(g.ItemCount(), 2u);
    // The old items get the current form: the function takes the graph's x range, and "x=2,5"
    // becomes a vertical line across the y range -1…9.
    EXPECT_EQ(g.ItemText(0), "y=x^2;[-3;3]");
    EXPECT_EQ(g.ItemText(1), "L(2,5;-1;2,5;9)");
    EXPECT_TRUE(g.XAxisVisible && g.YAxisVisible);
    EXPECT_FALSE(g.XAxis().Horizontal == g.YAxis().Horizontal);
    EXPECT_EQ(g.YAxis().LabelPrecision, 3);
    EXPECT_DOUBLE_EQ(g.PlotHeight, 10);
    g.RebuildGraph();
    EXPECT_EQ(g.Children.size(), 4u);

    Bytes f;
    // A free function record of version 20, read as a TFunktion with its term, ranges and pen
    // style.
    f.u8(16).base20(1, 1, 4, 3).i32(0x0000FF).i16(0).u8(1).r48(0.5);
    f.i16(8).shortString("sin(x)").text("xx").f64(-1).f64(1).f64(-2).f64(2);
    auto curve = readBack(f.data, 20);
    const auto& c = dynamic_cast<const TFunktion&>(*curve);
    EXPECT_EQ(c.Term, "sin(x)");
    EXPECT_EQ(c.XTo, 1);
    EXPECT_EQ(c.YMin, -2);
    EXPECT_EQ(c.PenStyle, 1);
}

TEST(Graf, OpeningADocumentNamesEveryWrongTermOnce) {
    // Wrong terms appear in a free function and in three graph items, one of which repeats 2x.
    auto page = std::make_unique<TSeite>();
    auto bad = std::make_unique<TFunktion>();
    bad->Term = "2x";
    page->Add(std::move(bad));
    auto g = graf(-3, 3, -1, 9);
    g->AddItem("y=sin(;[-3;3]");
    g->AddItem("F(-1..1:y=x^2|y=x(2))");
    g->AddItem("y=2x;[0;1]");
    g->RebuildGraph();
    page->Add(std::move(g));
    document().PageList.push_back(std::move(page));
    QTemporaryDir dir;
    const QString name = dir.filePath("terms.pyn");
    ASSERT_TRUE(SaveDocument(name));
    shownMessages().shown.clear();
    ASSERT_TRUE(OpenDocument(name, false));
    // Opening shows one message that names each wrong term, and 2x only once.
    ASSERT_EQ(shownMessages().shown.size(), 1u);
    const QString text = shownMessages().shown[0].text;
    for (const char* term : {"2x", "sin(", "x(2)"})
        EXPECT_TRUE(text.contains(
            QStringLiteral("Der Term %1 kann nicht übersetzt werden.").arg(QLatin1String(term))))
            << qPrintable(text);
    EXPECT_EQ(text.count("2x"), 1);
}
