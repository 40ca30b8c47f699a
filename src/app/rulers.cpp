/*
 * Draws each ruler from the shared view scale and the document orientation, labelling whole
 * centimetres from the page origin. Labels and ticks that fall before `leading` or past the
 * widget's end are left out. paintEvent records the origin it drew from in paintedAt_, and
 * refreshIfScrolled compares the current origin with it, so scrolling repaints only a ruler whose
 * page position changed.
 */
#include "app/rulers.h"

#include "document/document.h"
#include "document/program_state.h"
#include "platform/numbers.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace papyrin {
namespace {

constexpr int Thickness = 15;

QFont rulerFont() {
    QFont font("Arial");
    font.setPixelSize(9);
    return font;
}

} // namespace

// Divides spacing by scale and rounds up: scale 20 px/cm and spacing 22 px give 1.1, so the step
// is 2. The 1e-9 keeps an exact quotient such as 40/20 at 2 despite rounding noise. A scale of
// zero or less yields 1 instead of dividing.
int rulerLabelStep(double scale, double spacing) {
    if (scale <= 0) return 1;
    return std::max(1, int(std::ceil(spacing / scale - 1e-9)));
}

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setObjectName(orientation == Qt::Horizontal ? "HLin" : "Vlin");
    if (orientation == Qt::Horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setFont(rulerFont());
}

int Ruler::origin() const {
    // Without a pageOrigin hook the origin is 0.
    const QPoint o = pageOrigin ? pageOrigin() : QPoint();
    return orientation_ == Qt::Horizontal ? o.x() : o.y();
}

void Ruler::refreshIfScrolled() {
    if (isVisible() && origin() != paintedAt_) update();
}

void Ruler::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    paintedAt_ = origin();
    if (orientation_ == Qt::Horizontal)
        paintHorizontal(p);
    else
        paintVertical(p);
}

void Ruler::paintHorizontal(QPainter& p) {
    const ProgramState& st = state();
    const QFontMetrics fm(font());
    // Landscape pages run to 29 cm across, portrait ones to 21; paintVertical swaps the two.
    const int last = document().Orientation == 1 ? 29 : 21;
    const int s = rulerLabelStep(st.ScaleX, 2.0 * fm.horizontalAdvance("22"));
    const int h = height();
    auto xOf = [&](double cm) { return paintedAt_ + nearest(cm * st.ScaleX); };
    auto inside = [&](int x) { return x > leading && x < width(); };
    for (int n = 0; n <= last; n += s) {
        const int x = xOf(n);
        if (inside(x)) {
            const QString label = QString::number(n);
            p.drawText(QRect(x - 20, 0, 40, h), Qt::AlignCenter, label);
        }
        // Three ticks split each step into quarters, so step 2 puts ticks at n+0.5, n+1 and n+1.5;
        // the label at `last` gets none after it.
        for (int k = 1; k <= 3 && n < last; ++k) {
            const int t = xOf(n + k * s / 4.0);
            if (inside(t)) p.drawLine(t, h / 3, t, 2 * h / 3);
        }
    }
}

void Ruler::paintVertical(QPainter& p) {
    const ProgramState& st = state();
    const QFontMetrics fm(font());
    const int last = document().Orientation == 1 ? 21 : 29;
    const int s = rulerLabelStep(st.ScaleY, 2.0 * fm.height());
    const int w = width(), h = height();
    // Centres ticks as wide as the digit "8": a 15-pixel ruler and a 5-pixel digit give ticks from
    // x 5 to 10.
    const int inset = (w - fm.horizontalAdvance("8")) / 2;
    auto yOf = [&](double cm) { return paintedAt_ + nearest(cm * st.ScaleY); };
    for (int n = 0; n <= last; n += s) {
        const int y = yOf(n);
        if (y > leading && y <= h)
            p.drawText(QRect(0, y - 10, w, 20), Qt::AlignCenter, QString::number(n));
        for (int k = 1; k <= 3 && n < last; ++k) {
            const int t = yOf(n + k * s / 4.0);
            if (t >= leading && t <= h) p.drawLine(inset, t, w - inset, t);
        }
    }
}

} // namespace papyrin
