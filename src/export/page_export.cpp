#include "export/page_export.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/output_copy.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "export/band_drawing.h"
#include "export/page_frame.h"
#include "export/png_writer.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace papyrin {

SheetList sheetsOf(SheetChoice choice) {
    switch (choice) {
    case SheetChoice::Solution:
        return {SheetKind::SolutionSheet};
    case SheetChoice::Both:
        return {SheetKind::TaskSheet, SheetKind::SolutionSheet};
    default:
        return {SheetKind::TaskSheet};
    }
}

QImage renderPageImage(Tsimple& page, double dpi, SheetKind sheet, int threads) {
    const double scale = dpi / 2.54;
    RenderContext rc = outputContext(RenderTarget::Export, scale, scale);
    rc.Sheet = sheet;
    const std::unique_ptr<Tsimple> copy = outputCopy(page, rc);
    QImage image(std::max(1, nearest(document().PageWidthCm * scale)),
                 std::max(1, nearest(document().PageHeightCm * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(nearest(dpi / 0.0254));
    image.setDotsPerMeterY(nearest(dpi / 0.0254));
    if (copy) drawInBands(*copy, rc, image, 0, 0, threads);
    return image;
}

namespace {

// The page's place in the document counting from 1, or its place in the list exported.
int documentPageNumber(const Tsimple* page, size_t indexInList) {
    const auto& list = document().PageList;
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k].get() == page) return int(k) + 1;
    }
    return int(indexInList) + 1;
}

// Commits what was written only when every byte reached the file. Writers such as the
// PDF engine ignore failed writes, and the file's last buffer is written while the file
// closes: a full disk shows only in the file's error state after an explicit flush.
bool commitWhole(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool saveImageFile(const QImage& image, const QString& fileName, const char* format, int quality) {
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && image.save(&file, format, quality) &&
           commitWhole(file);
}

bool savePagePng(const QImage& image, const QString& fileName) {
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && writeFastPng(image, file) && commitWhole(file);
}

bool exportPdf(const std::vector<Tsimple*>& pages, const QString& fileName,
               const SheetList& sheets) {
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && writePdf(pages, file, sheets) && commitWhole(file);
}

bool writePdf(const std::vector<Tsimple*>& pages, QIODevice& device, const SheetList& sheets) {
    constexpr int dpi = 1200;
    QPdfWriter pdf(&device);
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Papyrin"));
    // The paper is 21.0 x 29.6 cm, not A4: ask for the exact size.
    pdf.setPageSize(QPageSize(QSizeF(document().PageWidthCm * 10, document().PageHeightCm * 10),
                              QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Exactly as printed: the printer's rendering, with the header and footer.
    RenderContext rc = outputContext(RenderTarget::Printer, dpi / 2.54, dpi / 2.54);
    QPainter p;
    if (!p.begin(&pdf)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    // Pictures keep their pixels: the PDF engine would store them as JPEG otherwise.
    p.setRenderHint(QPainter::LosslessImageRendering);
    TPageFrame frame;
    frame.UpdatePixelsAt(rc.ScaleX, rc.ScaleY);
    bool first = true;
    for (const SheetKind sheet : sheets) {
        rc.Sheet = sheet;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (!first && !pdf.newPage()) return false;
            first = false;
            frame.PageNumber = documentPageNumber(pages[i], i);
            frame.Draw(p, rc, 0, 0, nullptr);
            // One page copied at a time: nothing runs in between that could change the pages.
            if (const std::unique_ptr<Tsimple> copy = outputCopy(*pages[i], rc))
                copy->Draw(p, rc, 0, 0, nullptr);
        }
    }
    return p.end();
}

QImage renderPageArea(Tsimple& page, const QRectF& area, QSize pixels, SheetKind sheet) {
    if (area.width() <= 0 || area.height() <= 0 || pixels.isEmpty()) return {};
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    RenderContext rc = outputContext(RenderTarget::Export, pixels.width() / area.width(),
                                     pixels.height() / area.height());
    rc.Sheet = sheet;
    const std::unique_ptr<Tsimple> copy = outputCopy(page, rc);
    if (!copy) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    copy->Draw(p, rc, -nearest(area.x() * rc.ScaleX), -nearest(area.y() * rc.ScaleY), nullptr);
    return image;
}

} // namespace papyrin
