/*
 * Builds a grid of ten tool buttons from buttonRows and draws each icon at run time. A press is
 * reported by the button's number through onButton, and showing or hiding through onVisibility;
 * either callback may be left unset. The numbers do not follow the grid: the top row reads 1, 3,
 * 2, 8, 9.
 */
#include "app/dialogs/align_window.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace papyrin {
namespace {

// The order of this enum indexes lineAt in buttonPicture, so both must change together.
enum class Glyph { Low, High, Middle, Gaps, Between };

struct ButtonInfo {
    int number;
    const char* hint;
    Glyph glyph;
    bool vertical;
};

// Laid out in two rows: horizontal arrangements above, vertical ones below.
const ButtonInfo buttonRows[2][5] = {
    {{1, "an linker Kante", Glyph::Low, false},
     {3, "an der Mitte", Glyph::Middle, false},
     {2, "an rechter Kante", Glyph::High, false},
     {8, "gleicher Abstand", Glyph::Gaps, false},
     {9, "zentriert zu linkem und rechtem Rand ausrichten", Glyph::Between, false}},
    {{5, "an oberer Kante", Glyph::Low, true},
     {7, "an der Mitte", Glyph::Middle, true},
     {6, "an unterer Kante", Glyph::High, true},
     {4, "gleicher Abstand", Glyph::Gaps, true},
     {10, "zentriert zu oberem und unterem Rand ausrichten", Glyph::Between, true}},
};

// Bars of different lengths against the line they are aligned to, drawn for the
// horizontal case and turned for the vertical one.
QPixmap buttonPicture(const ButtonInfo& info) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // The painter is turned 90 degrees and shifted by 24, so a point (x, y) lands at (24 - y, x).
    // Horizontal bars become columns, and the left reference line becomes the top one, still
    // inside the 24 by 24 picture.
    if (info.vertical) {
        p.translate(24, 0);
        p.rotate(90);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    const int lengths[3] = {14, 8, 18};
    // Three bars of lengths 14, 8 and 18 are drawn at y 4, 10 and 16. Low starts them at x 3, High
    // ends them at x 21, and Middle and Between centre them on 12 (the 8-long bar spans 8 to 16).
    // Gaps instead draws three equally spaced columns at x 3, 10 and 17.
    for (int i = 0; i < 3; ++i) {
        const int len = lengths[i];
        switch (info.glyph) {
        case Glyph::Low:
            p.drawRect(3, 4 + i * 6, len, 4);
            break;
        case Glyph::High:
            p.drawRect(21 - len, 4 + i * 6, len, 4);
            break;
        case Glyph::Middle:
        case Glyph::Between:
            p.drawRect(12 - len / 2, 4 + i * 6, len, 4);
            break;
        case Glyph::Gaps:
            p.drawRect(3 + i * 7, 6, 4, 12);
            break;
        }
    }
    p.setPen(QPen(Qt::red, 1));
    // One reference line per Glyph value, with none for Gaps (-1); Between also gets both outer
    // edges.
    const int lineAt[] = {2, 21, 12, -1, -1};
    if (lineAt[int(info.glyph)] >= 0)
        p.drawLine(lineAt[int(info.glyph)], 1, lineAt[int(info.glyph)], 22);
    if (info.glyph == Glyph::Between) {
        p.drawLine(1, 1, 1, 22);
        p.drawLine(22, 1, 22, 22);
    }
    return picture;
}

} // namespace

TAusrichtendlg::TAusrichtendlg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("TAusrichtendlg");
    setWindowTitle("Ausrichten");
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            const ButtonInfo& info = buttonRows[row][column];
            auto* button = new QToolButton(this);
            button->setObjectName(QString("SpeedButton%1").arg(info.number));
            button->setToolTip(QString::fromUtf8(info.hint));
            button->setIcon(buttonPicture(info));
            button->setIconSize(QSize(24, 24));
            // The number is captured by value, the same number that names the button.
            connect(button, &QToolButton::clicked, this, [this, n = info.number] {
                if (onButton) onButton(n);
            });
            grid->addWidget(button, row, column);
        }
    }
}

void TAusrichtendlg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (onVisibility) onVisibility(true);
}

void TAusrichtendlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onVisibility) onVisibility(false);
}

} // namespace papyrin
