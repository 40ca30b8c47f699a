#include "export/page_export.h"

#include "document/program_state.h"
#include "document/simple.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace papyrin {
namespace {

// Export rendering at the given scales for the lifetime of the object; the page's pixel
// copies follow the scales and return with them.
class ExportRendering {
public:
    ExportRendering(const std::vector<Tsimple*>& pages, double scale, double scaleY = 0)
        : pages_(pages), oldX_(state().ScaleX), oldY_(state().ScaleY),
          oldExport_(state().RenderingForExport) {
        state().RenderingForExport = true;
        state().ScaleX = scale;
        state().ScaleY = scaleY > 0 ? scaleY : scale;
        for (Tsimple* p : pages_)
            p->UpdatePixels();
    }
    ~ExportRendering() {
        state().ScaleX = oldX_;
        state().ScaleY = oldY_;
        state().RenderingForExport = oldExport_;
        for (Tsimple* p : pages_)
            p->UpdatePixels();
    }

private:
    std::vector<Tsimple*> pages_;
    double oldX_, oldY_;
    bool oldExport_;
};

} // namespace

QImage renderPageImage(Tsimple& page, double dpi) {
    const double scale = dpi / 2.54;
    ExportRendering rendering({&page}, scale);
    const ProgramState& st = state();
    QImage image(std::max(1, nearest(st.PageWidthCm * scale)),
                 std::max(1, nearest(st.PageHeightCm * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(nearest(dpi / 0.0254));
    image.setDotsPerMeterY(nearest(dpi / 0.0254));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    page.Draw(p, 0, 0, nullptr);
    return image;
}

bool exportPdf(const std::vector<Tsimple*>& pages, const QString& fileName) {
    constexpr int dpi = 1200;
    const ProgramState& st = state();
    QPdfWriter pdf(fileName);
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Papyrin"));
    // The paper is 21.0 x 29.6 cm, not A4: ask for the exact size.
    pdf.setPageSize(QPageSize(QSizeF(st.PageWidthCm * 10, st.PageHeightCm * 10),
                              QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    ExportRendering rendering(pages, dpi / 2.54);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !pdf.newPage())
            return false;
        pages[i]->Draw(p, 0, 0, nullptr);
    }
    return p.end();
}

QImage renderPageArea(Tsimple& page, const QRectF& area, QSize pixels) {
    if (area.width() <= 0 || area.height() <= 0 || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    ExportRendering rendering({&page}, pixels.width() / area.width(),
                              pixels.height() / area.height());
    const ProgramState& st = state();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    page.Draw(p, -nearest(area.x() * st.ScaleX), -nearest(area.y() * st.ScaleY), nullptr);
    return image;
}

} // namespace papyrin
