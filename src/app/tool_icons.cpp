/*
 * Draws each tool-bar picture in code on a 20×20 transparent pixmap. toolIcon looks the name up in
 * a table of drawing functions built once. It then falls back to the numbered families "sbpsolidN"
 * and "sbbrushN", whose number picks a pen width or a brush pattern. The helpers above the table
 * draw shared motifs: arrow heads, a dog-eared sheet, a line pattern, a hatched square, a cell
 * grid, a letter and alignment bars. They all draw into the painter that toolIcon sets up with
 * antialiasing and a black 1.2-pixel pen.
 */
#include "app/tool_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace papyrin {
namespace {

using Draw = std::function<void(QPainter&)>;

// Takes the 6-pixel start of the line from tip toward from and turns copies of it 25 degrees each
// way, giving two strokes that meet at the tip in a 50-degree wedge.
void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    QLineF l(tip, from);
    l.setLength(6);
    QLineF a = l, b = l;
    a.setAngle(l.angle() + 25);
    b.setAngle(l.angle() - 25);
    p.drawLine(a);
    p.drawLine(b);
}

void page(QPainter& p) {
    p.setBrush(Qt::white);
    // The top-right corner is cut from (13,2) to (16,5) to show a folded edge.
    p.drawPolygon(QPolygonF({{5, 2}, {13, 2}, {16, 5}, {16, 18}, {5, 18}}));
}

void dashed(QPainter& p, Qt::PenStyle style) {
    // Replaces toolIcon's default pen, so the pattern is drawn one pixel wide.
    p.setPen(QPen(Qt::black, 1, style));
    p.drawLine(2, 10, 18, 10);
}

void hatch(QPainter& p, Qt::BrushStyle style) {
    p.setBrush(QBrush(Qt::black, style));
    // The brush style fills a 14-pixel square inside its black outline.
    p.drawRect(3, 3, 14, 14);
}

void cells(QPainter& p, const char* content) {
    // Four columns at x 2, 7, 12 and 17 and rows at y 4, 10 and 16 make a three-by-two grid of 5×6
    // cells.
    for (int i = 0; i <= 3; ++i) {
        p.drawLine(2 + 5 * i, 4, 2 + 5 * i, 16);
    }
    p.drawLine(2, 4, 17, 4);
    p.drawLine(2, 10, 17, 10);
    p.drawLine(2, 16, 17, 16);
    QFont f("Arial");
    f.setPixelSize(6);
    p.setFont(f);
    // Up to three characters go into the top row's cells; the loop stops at the string's end, so
    // "" draws an empty grid.
    for (int i = 0; content[i] && i < 3; ++i)
        p.drawText(QRect(2 + 5 * i, 4, 5, 6), Qt::AlignCenter, QString(QChar(content[i])));
}

void letter(QPainter& p, const QString& text, int flags, bool italic = false, bool under = false) {
    QFont f("Times New Roman");
    f.setPixelSize(15);
    // Only bit 1 of flags is read, as bold.
    f.setBold(flags & 1);
    f.setItalic(italic);
    f.setUnderline(under);
    p.setFont(f);
    p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, text);
}

void alignment(QPainter& p, int kind) {
    const int lengths[4] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        const int w = lengths[i];
        // Four bars of lengths 14, 9, 12 and 7 start at x 3 (kind 0), end at 17 (kind 1) or centre
        // on 10 (kind 2); the 9-pixel bar centred runs from 6 to 15.
        const int x = kind == 0 ? 3 : kind == 1 ? 17 - w : 10 - w / 2;
        p.drawLine(x, 4 + 4 * i, x + w, 4 + 4 * i);
    }
}

const QHash<QString, Draw>& painters() {
    // A function-local static, so the table is built on the first call and shared afterwards.
    static const QHash<QString, Draw> table = {
        {"sbpfeil",
         [](QPainter& p) {
             p.setBrush(Qt::black);
             p.drawPolygon(
                 QPolygonF({{6, 2}, {6, 16}, {9, 13}, {12, 18}, {14, 17}, {11, 12}, {15, 12}}));
         }},
        {"sbtext", [](QPainter& p) { letter(p, "A", 1); }},
        {"sbpoint",
         [](QPainter& p) {
             p.drawLine(6, 6, 14, 14);
             p.drawLine(14, 6, 6, 14);
         }},
        {"SBLine", [](QPainter& p) { p.drawLine(3, 17, 17, 3); }},
        {"sbrect", [](QPainter& p) { p.drawRect(3, 5, 14, 10); }},
        {"sboval", [](QPainter& p) { p.drawEllipse(2, 5, 16, 10); }},
        {"sbstrecke",
         [](QPainter& p) {
             p.drawPolyline(QPolygonF({{2, 16}, {7, 4}, {12, 13}, {18, 5}}));
         }},
        {"sbkurve",
         [](QPainter& p) {
             QPainterPath path({2, 15});
             // Control points above and below the pixmap (y -2 and 22) bend the curve into an S
             // that still stays inside it.
             path.cubicTo(6, -2, 12, 22, 18, 5);
             p.drawPath(path);
         }},
        {"sbedit", [](QPainter& p) { letter(p, "x²", 0); }},
        {"sbload",
         [](QPainter& p) {
             p.setBrush(QColor(240, 200, 80));
             p.drawPolygon(QPolygonF({{2, 6}, {7, 6}, {9, 8}, {17, 8}, {17, 16}, {2, 16}}));
         }},
        {"sbsave",
         [](QPainter& p) {
             p.setBrush(QColor(60, 90, 170));
             p.drawRect(3, 3, 14, 14);
             p.setBrush(Qt::white);
             p.drawRect(6, 3, 8, 5);
         }},
        {"sbprint",
         [](QPainter& p) {
             page(p);
             p.setBrush(QColor(190, 190, 190));
             p.drawRect(2, 10, 16, 6);
         }},
        {"sbcut",
         [](QPainter& p) {
             p.drawEllipse(3, 12, 5, 5);
             p.drawEllipse(12, 12, 5, 5);
             p.drawLine(7, 12, 14, 2);
             p.drawLine(13, 12, 6, 2);
         }},
        {"sbcopy",
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawRect(3, 2, 9, 11);
             p.drawRect(8, 7, 9, 11);
         }},
        {"sbpaste",
         [](QPainter& p) {
             p.setBrush(QColor(200, 160, 90));
             p.drawRect(3, 3, 12, 15);
             p.setBrush(Qt::white);
             p.drawRect(8, 8, 9, 10);
         }},
        {"sbrueckgaengig",
         [](QPainter& p) {
             QPainterPath path({15, 15});
             path.cubicTo(18, 6, 10, 2, 4, 8);
             p.drawPath(path);
             // The head sits at the curve's end (4,8), opening back toward (9,4).
             arrowHead(p, {4, 8}, {9, 4});
         }},
        {"sbgruppe",
         [](QPainter& p) {
             p.drawRect(3, 4, 7, 6);
             p.drawEllipse(9, 9, 8, 8);
             // Switching to a dotted pen after the two shapes makes only the surrounding frame
             // dotted.
             p.setPen(QPen(Qt::black, 1, Qt::DotLine));
             p.drawRect(1, 2, 17, 16);
         }},
        {"sbgrupper",
         [](QPainter& p) {
             p.drawRect(2, 3, 7, 6);
             p.drawEllipse(10, 10, 8, 8);
         }},
        {"sbvorne",
         [](QPainter& p) {
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(2, 2, 10, 10);
             p.setBrush(QColor(80, 140, 220));
             // The blue square is drawn last and lies on top; sbhinten draws the same two squares
             // in reverse order, so the grey one covers it.
             p.drawRect(7, 7, 11, 11);
         }},
        {"sbhinten",
         [](QPainter& p) {
             p.setBrush(QColor(80, 140, 220));
             p.drawRect(7, 7, 11, 11);
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(2, 2, 10, 10);
         }},
        {"sbausrichten",
         [](QPainter& p) {
             p.drawLine(3, 2, 3, 18);
             p.setBrush(QColor(160, 160, 160));
             p.drawRect(3, 4, 12, 4);
             p.drawRect(3, 11, 7, 4);
         }},
        {"sbseitenasicht",
         [](QPainter& p) {
             page(p);
             p.drawEllipse(8, 8, 7, 7);
             p.drawLine(14, 14, 18, 18);
         }},
        {"sbbib",
         [](QPainter& p) {
             p.setBrush(QColor(150, 60, 60));
             p.drawRect(3, 3, 4, 15);
             p.setBrush(QColor(60, 120, 60));
             p.drawRect(8, 3, 4, 15);
             p.setBrush(QColor(60, 60, 150));
             p.drawRect(13, 3, 4, 15);
         }},
        {"sbpstyle",
         [](QPainter& p) {
             for (int i = 0; i < 3; ++i) {
                 p.setPen(QPen(Qt::black, i + 1));
                 p.drawLine(3, 5 + 5 * i, 17, 5 + 5 * i);
             }
         }},
        {"sbFColor",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 3));
             p.drawLine(3, 16, 16, 3);
         }},
        {"sbHColor",
         [](QPainter& p) {
             p.setBrush(QColor(255, 255, 255));
             p.drawRect(3, 3, 14, 14);
         }},
        {"sbbrushstyle", [](QPainter& p) { hatch(p, Qt::DiagCrossPattern); }},
        {"sbdeckend",
         [](QPainter& p) {
             p.setBrush(QColor(210, 210, 210));
             p.drawRect(2, 2, 10, 10);
             p.setBrush(Qt::white);
             p.drawRect(7, 7, 11, 11);
         }},
        {"sbpfeilanfang",
         [](QPainter& p) {
             p.drawLine(2, 10, 18, 10);
             // Here the head sits at the right end; the next entry puts it at the left end.
             arrowHead(p, {18, 10}, {2, 10});
         }},
        {"sbpfeilende",
         [](QPainter& p) {
             p.drawLine(2, 10, 18, 10);
             arrowHead(p, {2, 10}, {18, 10});
         }},
        {"SbFett", [](QPainter& p) { letter(p, "F", 1); }},
        {"SbKursiv", [](QPainter& p) { letter(p, "K", 0, true); }},
        {"sbUnterstrichen", [](QPainter& p) { letter(p, "U", 0, false, true); }},
        {"sbluecke",
         [](QPainter& p) { // a writing line with its letters greyed out
             p.drawLine(3, 16, 17, 16);
             // The grey pen is set after the writing line, so the line stays black and only the
             // letters turn grey.
             p.setPen(Qt::gray);
             letter(p, "ab", 0);
         }},
        {"sbvektor",
         [](QPainter& p) {
             letter(p, "a", 0);
             p.drawLine(5, 4, 15, 4);
             arrowHead(p, {15, 4}, {5, 4});
         }},
        {"sbsuper", [](QPainter& p) { letter(p, "x²", 0); }},
        {"sbsub", [](QPainter& p) { letter(p, "x₂", 0); }},
        {"sblinks", [](QPainter& p) { alignment(p, 0); }},
        {"sbrechts", [](QPainter& p) { alignment(p, 1); }},
        {"sbzentriert", [](QPainter& p) { alignment(p, 2); }},
        {"sblin", [](QPainter& p) { cells(p, "abc"); }},
        {"sbnolin", [](QPainter& p) { letter(p, "abc", 0); }},
        {"sbgitternone", [](QPainter& p) { cells(p, ""); }},
        {"sbgitternum", [](QPainter& p) { cells(p, "123"); }},
        {"sbgitterall", [](QPainter& p) { cells(p, "a1b"); }},
        {"sbpdash1", [](QPainter& p) { dashed(p, Qt::DashLine); }},
        {"sbpdash2", [](QPainter& p) { dashed(p, Qt::DotLine); }},
        {"sbpdash3", [](QPainter& p) { dashed(p, Qt::DashDotLine); }},
        {"sbpdash4", [](QPainter& p) { dashed(p, Qt::DashDotDotLine); }},
        {"sbpclear",
         [](QPainter& p) {
             // A light dotted outline stands for an invisible pen.
             p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
             p.drawRect(3, 3, 14, 14);
         }},
    };
    return table;
}

Draw solidLine(int width) {
    return [width](QPainter& p) {
        // The width comes from the name, so "sbpsolid3" gives 3; flat caps end the line exactly at
        // x 2 and 18.
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(2, 10, 18, 10);
    };
}

Draw brush(int index) {
    static const Qt::BrushStyle styles[8] = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // index must lie in 0..7; toolIcon clamps it before calling.
    return [index](QPainter& p) { hatch(p, styles[index]); };
}

} // namespace

QIcon toolIcon(const QString& name) {
    // The table is checked before the prefixed families, so "sbbrushstyle" keeps its own picture.
    Draw draw = painters().value(name);
    // A suffix that is not a number reads as 0, which Qt draws as a cosmetic pen one pixel wide.
    if (!draw && name.startsWith("sbpsolid")) draw = solidLine(name.mid(8).toInt());
    if (!draw && name.startsWith("sbbrush") && name != "sbbrushstyle")
        draw = brush(std::clamp(name.mid(7).toInt() - 1, 0, 7));
    // Unknown names get an empty icon rather than a blank picture.
    if (!draw) return QIcon();
    QPixmap pixmap(20, 20);
    // The transparent fill lets the button background show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    draw(p);
    return QIcon(pixmap);
}

} // namespace papyrin
