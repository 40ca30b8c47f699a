#include "export/page_export.h"

#include "document/komplex.h"
#include "document/output_copy.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "export/page_frame.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace papyrin {

QImage renderPageImage(Tsimple& page, double dpi) {
    const double scale = dpi / 2.54;
    const RenderContext rc = outputContext(RenderTarget::Export, scale, scale);
    const std::unique_ptr<Tsimple> copy = outputCopy(page, rc);
    const ProgramState& st = state();
    QImage image(std::max(1, nearest(st.PageWidthCm * scale)),
                 std::max(1, nearest(st.PageHeightCm * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(nearest(dpi / 0.0254));
    image.setDotsPerMeterY(nearest(dpi / 0.0254));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (copy) copy->Draw(p, rc, 0, 0, nullptr);
    return image;
}

namespace {

// The page's place in the document counting from 1, or its place in the list exported.
int documentPageNumber(const Tsimple* page, size_t indexInList) {
    const auto& list = state().PageList;
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k].get() == page) return int(k) + 1;
    }
    return int(indexInList) + 1;
}

} // namespace

bool saveImageFile(const QImage& image, const QString& fileName, const char* format, int quality) {
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && image.save(&file, format, quality) && file.commit();
}

bool exportPdf(const std::vector<Tsimple*>& pages, const QString& fileName) {
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && writePdf(pages, file) && file.commit();
}

bool writePdf(const std::vector<Tsimple*>& pages, QIODevice& device) {
    constexpr int dpi = 1200;
    const ProgramState& st = state();
    QPdfWriter pdf(&device);
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Papyrin"));
    // The paper is 21.0 x 29.6 cm, not A4: ask for the exact size.
    pdf.setPageSize(QPageSize(QSizeF(st.PageWidthCm * 10, st.PageHeightCm * 10),
                              QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Exactly as printed: the printer's rendering, with the header and footer.
    const RenderContext rc = outputContext(RenderTarget::Printer, dpi / 2.54, dpi / 2.54);
    QPainter p;
    if (!p.begin(&pdf)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    TPageFrame frame;
    frame.UpdatePixelsAt(rc.ScaleX, rc.ScaleY);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !pdf.newPage()) return false;
        frame.PageNumber = documentPageNumber(pages[i], i);
        frame.Draw(p, rc, 0, 0, nullptr);
        // One page copied at a time: nothing runs in between that could change the pages.
        if (const std::unique_ptr<Tsimple> copy = outputCopy(*pages[i], rc))
            copy->Draw(p, rc, 0, 0, nullptr);
    }
    return p.end();
}

QImage renderPageArea(Tsimple& page, const QRectF& area, QSize pixels) {
    if (area.width() <= 0 || area.height() <= 0 || pixels.isEmpty()) return {};
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    const RenderContext rc = outputContext(RenderTarget::Export, pixels.width() / area.width(),
                                           pixels.height() / area.height());
    const std::unique_ptr<Tsimple> copy = outputCopy(page, rc);
    if (!copy) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    copy->Draw(p, rc, -nearest(area.x() * rc.ScaleX), -nearest(area.y() * rc.ScaleY), nullptr);
    return image;
}

} // namespace papyrin
