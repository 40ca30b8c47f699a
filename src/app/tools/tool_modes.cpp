/*
 * Holds the table of all tools and the lookups over it. Each row of tools maps a mode to its
 * button, hint, status instruction, default object, allowed tool-bar control groups, pop-up menu
 * and a factory made with make<T>. toolOfMode and toolOfButton search the table in order,
 * enabledControls turns a mode's control bits into object names through columns, and zoneCursor
 * and programCursor give the pointer shapes over the page, the drawn ones painted into a 32 by 32
 * pixmap on each call.
 */
#include "app/tools/tool_modes.h"

#include "app/tools/construction_tool.h"
#include "app/tools/figure_tools.h"
#include "app/tools/formula_tool.h"
#include "app/tools/point_tool.h"
#include "app/tools/selection_tool.h"
#include "app/tools/shape_tools.h"
#include "app/tools/text_tool.h"
#include "document/simple.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace papyrin {
namespace {

// Default objects in the order of the configuration file.
enum DefaultIndex {
    // The values index the default objects through ToolInfo::defaultObject, so their order must
    // match the configuration file; DefRectangle is 0 and the rest count up from it.
    DefRectangle = 0,
    DefText,
    DefCurve,
    DefLine,
    DefEllipse,
    DefPolyline,
    DefPoint
};

// Groups of the tool-bar controls a tool allows.
enum Column : unsigned {
    // Each group is one bit, so a tool's controls field can combine any of them with |.
    TextStyle = 1,   // bold, italic, underline, raised, lowered, font name
    Alignment = 2,   // the three alignment buttons
    SizeRuling = 4,  // vector arrow, size, ruling
    VectorOnly = 8,  // the vector arrow alone
    Fill = 16,       // fill style, opaque
    FillColour = 32, // fill colour
    Clipboard = 64,  // cut, copy, paste
    Objects = 128,   // group, ungroup, order
    Arrows = 256,    // the two arrow buttons
    LineAttr = 512,  // line colour, style and width
    GapText = 1024,  // the gap, for ruled text only
};

// Maps each group bit to the object names of its controls; rows with fewer than six names leave
// the remaining slots null.
const struct {
    Column column;
    const char* names[6];
} columns[] = {
    {TextStyle, {"SbFett", "SbKursiv", "sbUnterstrichen", "sbsuper", "sbsub", "sbfontname"}},
    {Alignment, {"sblinks", "sbzentriert", "sbrechts"}},
    {SizeRuling, {"Schriftgroesse", "sblin"}},
    {VectorOnly, {"sbvektor"}},
    {Fill, {"sbbrushstyle", "sbdeckend"}},
    {FillColour, {"sbHColor"}},
    {Clipboard, {"sbcut", "sbcopy", "sbpaste"}},
    {Objects, {"sbgruppe", "sbgrupper", "sbvorne", "sbhinten"}},
    {Arrows, {"sbpfeilanfang", "sbpfeilende"}},
    {LineAttr, {"sbFColor", "sbpstyle", "sbpenwidth"}},
    {GapText, {"sbluecke"}},
};

// Each tool row stores one instantiation of this template as its factory, so a new tool class
// needs only make<ItsClass> in its row.
template <class T> std::unique_ptr<Tool> make(ToolContext& context, const ToolInfo& info) {
    return std::make_unique<T>(context, info);
}

// Every group except GapText, which only the text tool's row adds.
constexpr unsigned AllControls = TextStyle | Alignment | SizeRuling | VectorOnly | Fill |
                                 FillColour | Clipboard | Objects | Arrows | LineAttr;
// Shared by the rectangle, ellipse, polyline and curve tools.
constexpr unsigned AreaControls = Fill | FillColour | LineAttr;
constexpr const char* ObjectsPopup = "PopupMenu1";
constexpr const char* DragHint = "Linke Maustaste drücken und ziehen.";
constexpr const char* LegHint = "Freier Schenkel: Winkel einstellen (auch 0° und 90°), auf "
                                "Schenkel Maustaste drücken und auf Punkt loslassen.";
constexpr const char* FigureHint =
    "Linke Maustaste drücken. Ende: auf existierenden Punkt klicken.";

// In tool-bar order. A null button means the tool has no button and toolOfButton never returns it;
// -1 means no default object; a null popup means no pop-up menu.
const ToolInfo tools[] = {
    {ArrowTool, "sbpfeil", "Objekte bearbeiten", "Klicken Sie auf ein Objekt, an Marken ziehen.",
     -1, AllControls, ObjectsPopup, make<SelectionTool>},
    {TextTool, "sbtext", "Text schreiben", "Auf Textposition klicken und eingeben.", DefText,
     TextStyle | Alignment | SizeRuling | VectorOnly | FillColour | Clipboard | LineAttr | GapText,
     ObjectsPopup, make<TextWritingTool>},
    {PointTool, "sbpoint", "Punkt", "Linke Maustaste drücken.", DefPoint, LineAttr, ObjectsPopup,
     make<PointPlacingTool>},
    {LineTool, "SBLine", "Linie", DragHint, DefLine, Arrows | LineAttr, ObjectsPopup,
     make<LineShapeTool>},
    {RectangleTool, "sbrect", "Rechteck", DragHint, DefRectangle, AreaControls, ObjectsPopup,
     make<RectangleShapeTool>},
    {EllipseTool, "sboval", "Ellipse", DragHint, DefEllipse, AreaControls, ObjectsPopup,
     make<EllipseShapeTool>},
    {PolylineTool, "sbstrecke", "Streckenzug", FigureHint, DefPolyline, AreaControls, ObjectsPopup,
     make<PolylineFigureTool>},
    {CurveTool, "sbkurve", "Kurve", FigureHint, DefCurve, AreaControls, ObjectsPopup,
     make<CurveFigureTool>},
    {FormulaTool, "sbedit", "Formeltext schreiben", "F2 oder F3 für Sonderzeichen", -1,
     TextStyle | VectorOnly | Clipboard, "PopupMenu3", make<FormulaWritingTool>},
    // The construction tools of the "Konstruktionen" menu: no buttons of their own.
    {LineABTool, nullptr, "Linie durch 2 Punkte",
     "Verbindungslinie: Maustaste auf 1.Punkt drücken und auf zweitem loslassen.", -1, LineAttr,
     nullptr, make<ConstructionPageTool>},
    {CircleABTool, nullptr, "Kreis aus Mittelpunkt und Kreispunkt",
     "Kreis aus Mittelpunkt und Kreispunkt: Maustaste auf Mittelpunkt drücken und auf "
     "Kreispunkt loslassen.",
     -1, LineAttr, nullptr, make<ConstructionPageTool>},
    {PointOnObjectTool, nullptr, "Punkt auf Objekt",
     "Punkt auf Objekt: Klicken Sie auf einen Kreis oder eine Linie. Der Punkt ist dann an "
     "dieses Objekt gebunden.",
     -1, LineAttr, nullptr, make<ConstructionPageTool>},
    {IntersectionTool, nullptr, "Schnittpunkt", "Schnittpunkt: Auf Schnittstelle klicken.", -1,
     LineAttr, nullptr, make<ConstructionPageTool>},
    {PerpendicularTool, nullptr, "Senkrechte", LegHint, -1, LineAttr, nullptr,
     make<ConstructionPageTool>},
    {ParallelTool, nullptr, "Parallele", LegHint, -1, LineAttr, nullptr,
     make<ConstructionPageTool>},
    {FreeLegTool, nullptr, "Freier Schenkel", LegHint, -1, LineAttr, nullptr,
     make<ConstructionPageTool>},
    {ArcTool, nullptr, "Winkelbogen",
     "Winkelbogen zwischen zwei Schenkeln: Maustaste auf erstem Schenkel drücken und auf "
     "zweitem loslassen.",
     -1, LineAttr, nullptr, make<ConstructionPageTool>},
    {MeasureTool, nullptr, "Messung",
     "Messwert: Auf Linie oder Winkelbogen klicken oder Linie zwischen 2 Punkten aufziehen.", -1,
     LineAttr, nullptr, make<ConstructionPageTool>},
    {BaseCircleTool, nullptr, "Kreis",
     "Basiskreis: Bei gedrückter Maustaste einen Kreis aufziehen.", -1, LineAttr, nullptr,
     make<ConstructionPageTool>},
};

// Gathers names from every column whose bit is in wanted, in table order, skipping the null slots
// of the fixed six-name arrays; ~0u therefore yields every name, GapText included.
QStringList namesOf(unsigned wanted) {
    QStringList out;
    for (const auto& c : columns) {
        if (!(wanted & c.column)) continue;
        for (const char* name : c.names)
            if (name) out << QString::fromLatin1(name);
    }
    return out;
}

} // namespace

// The span covers the whole array, so its size follows the table with no separate count.
std::span<const ToolInfo> toolTable() {
    return tools;
}

const ToolInfo* toolOfMode(uint8_t mode) {
    const auto it = std::find_if(std::begin(tools), std::end(tools),
                                 [mode](const ToolInfo& t) { return t.mode == mode; });
    // The first row with the mode wins; an unknown mode gives null.
    return it == std::end(tools) ? nullptr : &*it;
}

const ToolInfo* toolOfButton(const QString& button) {
    // The null check skips the construction tools, which have no button.
    const auto it = std::find_if(std::begin(tools), std::end(tools),
                                 [&](const ToolInfo& t) { return t.button && button == t.button; });
    return it == std::end(tools) ? nullptr : &*it;
}

QStringList enabledControls(uint8_t mode) {
    const ToolInfo* tool = toolOfMode(mode);
    // A mode with no row allows the line attributes only.
    return namesOf(tool ? tool->controls : LineAttr);
}

QStringList attributeControls() {
    // All bits set selects every group, so each list enabledControls returns is part of this one.
    return namesOf(~0u);
}

QCursor zoneCursor(uint8_t zone, bool overGroup) {
    // Clearing the hit bit makes a mark with and without it give the same pointer; combinations
    // not listed, zone 0 among them, fall to the default.
    switch (zone & ~ZoneHit) {
    case ZoneLeft:
    case ZoneRight:
        return Qt::SizeHorCursor;
    case ZoneTop:
    case ZoneBottom:
        return Qt::SizeVerCursor;
    case ZoneLeft | ZoneTop:
    case ZoneRight | ZoneBottom:
        return Qt::SizeFDiagCursor;
    case ZoneRight | ZoneTop:
    case ZoneLeft | ZoneBottom:
        return Qt::SizeBDiagCursor;
    case ZoneCentre:
        return Qt::SizeAllCursor;
    default:
        // Away from any mark the group pointer shows over groups, else the plain arrow.
        return overGroup ? programCursor(2) : QCursor(Qt::ArrowCursor);
    }
}

// Paints on a transparent pixmap each call; number 1 gives the pipette, any other number the group
// pointer.
QCursor programCursor(int number) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    if (number == 1) {
        // A pipette: a slanted tube with a bulb, its tip at the hot spot.
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{1, 30}, {4, 21}, {17, 8}, {23, 14}, {10, 27}}));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(18, 2, 11, 11));
        p.end();
        // The hot spot (1,30) is the tip of the tube at the lower left.
        return QCursor(pixmap, 1, 30);
    }
    // The arrow with two small overlapping boxes beside it.
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{0, 0}, {0, 17}, {4, 13}, {7, 20}, {9, 19}, {6, 12}, {12, 12}}));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(14, 16, 10, 8));
    p.drawRect(QRectF(19, 21, 10, 8));
    p.end();
    // The hot spot is the arrow's tip at the pixmap's top-left corner.
    return QCursor(pixmap, 0, 0);
}

} // namespace papyrin
