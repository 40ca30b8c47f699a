#include "graphs/dialogs/graph_preview.h"

#include "document/output_copy.h"
#include "graphs/graf.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

constexpr int Margin = 6; // pixels around the graph
// Pixels per cm at most: a tiny graph is not blown up beyond a readable size.
constexpr double MaxScale = 80;

} // namespace

GraphPreview::GraphPreview(TGraf& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
    setObjectName("Vorschau");
    setMinimumSize(240, 240);
}

void GraphPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const double w = std::fabs(graph_.Width()), h = std::fabs(graph_.Height());
    const double scale =
        std::min({(width() - 2 * Margin) / w, (height() - 2 * Margin) / h, MaxScale});
    if (!std::isfinite(scale) || scale <= 0) return;
    // A copy of the graph is drawn at the preview's scale; the graph itself stays as it is.
    const RenderContext rc = screenContext(scale, scale);
    const std::unique_ptr<Tsimple> copy = outputCopy(graph_, rc);
    if (!copy) return;
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    // Centred in the preview.
    const int left = int((width() - w * scale) / 2), top = int((height() - h * scale) / 2);
    copy->Draw(painter, rc, left - copy->PixelX(), top - copy->PixelY(), nullptr);
}

} // namespace papyrin
