/*
 * Derives the ruler line from the formula editor's ruler column and the page's size. Its column is
 * the ruler position in cm times ScaleX, passed through nearest, and it spans the page height
 * times ScaleY. Hit testing reads that rect, and dragging turns a pixel column back into cm with
 * the same scale.
 */
#include "app/tools/ruler_line.h"

#include "document/document.h"
#include "document/program_state.h"
#include "platform/numbers.h"
#include "text/fedit.h"

#include <QPainter>

#include <cstdlib>

namespace papyrin {

bool TLinealLine::shown() const {
    return editor_.rulerShown(document().PageWidthCm);
}

QRect TLinealLine::pixelRect() const {
    if (!shown()) return {};
    const ProgramState& st = state();
    const int x = nearest(editor_.rulerX() * st.ScaleX);
    // For example, a ruler at 12 cm with ScaleX 40 gives pixel column 480.
    return QRect(x, 0, 1, nearest(document().PageHeightCm * st.ScaleY));
}

bool TLinealLine::near(QPoint pixel) const {
    const QRect r = pixelRect();
    // With the line at column 480, pixels in columns 478 to 482 count as near.
    return !r.isEmpty() && std::abs(pixel.x() - r.x()) <= 2 && pixel.y() >= r.top() &&
           pixel.y() <= r.bottom();
}

void TLinealLine::dragTo(int pixelX) {
    // The editor receives the column in cm together with the page width and keeps the ruler within
    // bounds.
    editor_.moveRulerTo(pixelX / state().ScaleX, document().PageWidthCm);
}

void TLinealLine::draw(QPainter& painter) const {
    const QRect r = pixelRect();
    if (r.isEmpty()) return;
    painter.save();
    // Pen width 0 draws a one-pixel line; save and restore keep the painter's pen for later
    // drawing.
    painter.setPen(QPen(QColor(0, 0, 255), 0, Qt::DotLine));
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.restore();
}

} // namespace papyrin
