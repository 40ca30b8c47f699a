#include "app/printing.h"

#include "document/document.h"
#include "document/output_copy.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "export/page_frame.h"
#include "platform/numbers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <map>
#include <memory>

namespace papyrin {
namespace {

QPageSize exactPaper() {
    // Portrait dimensions; the orientation turns them.
    return QPageSize(QSizeF(210, 296), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

void preparePaper(QPrinter& printer) {
    printer.setPageOrientation(document().Orientation == 1 ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setPageSize(exactPaper());
    printer.setFullPage(false);
    printer.setPageMargins(printer.pageLayout().minimumMargins(), QPageLayout::Millimeter);
}

void rememberResolution(const QPrinter& printer, double scaleX, double scaleY) {
    // A PDF file reports 1200 dpi; pictures inserted later would come out four times too
    // small if it counted.
    if (printer.outputFormat() != QPrinter::NativeFormat) return;
    ProgramState& st = state();
    st.PictureResolutionX = scaleX;
    st.PictureResolutionY = scaleY;
}

void drawSheet(QPainter& painter, const RenderContext& rc, Tsimple& page, int pageNumber,
               QPoint shift) {
    TPageFrame frame;
    frame.PageNumber = pageNumber;
    frame.UpdatePixelsAt(rc.ScaleX, rc.ScaleY);
    frame.Draw(painter, rc, -shift.x(), -shift.y(), nullptr);
    page.Draw(painter, rc, -shift.x(), -shift.y(), nullptr);
}

} // namespace

PrintPlan planPrint(int from, int to, int copies, bool collate) {
    PrintPlan plan;
    const int rounds = collate ? std::max(1, copies) : 1;
    for (int round = 0; round < rounds; ++round)
        for (int page = from; page <= to; ++page)
            plan.order.push_back(page);
    plan.printerCopies = collate ? 1 : std::max(1, copies);
    return plan;
}

QPointF printableOffsetCm(const QPageLayout& layout) {
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    return (printable.topLeft() - paper.topLeft()) / 10.0;
}

bool printSheets(QPrinter& printer, const std::vector<PrintSheet>& sheets, const SheetGate& gate) {
    if (sheets.empty()) return false;
    preparePaper(printer);
    const double scaleX = printer.logicalDpiX() / 2.54;
    const double scaleY = printer.logicalDpiY() / 2.54;
    const QPointF offset = printableOffsetCm(printer.pageLayout());
    const QPoint shift(nearest(offset.x() * scaleX), nearest(offset.y() * scaleY));
    RenderContext rc = outputContext(RenderTarget::Printer, scaleX, scaleY);
    // Every page is copied before the first sheet: events run between sheets, and an edit
    // there must neither show on paper nor pull a page from under the job.
    std::map<const Tsimple*, std::unique_ptr<Tsimple>> copies;
    for (const PrintSheet& s : sheets) {
        auto& copy = copies[s.object];
        if (!copy && !(copy = outputCopy(*s.object, rc))) return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Without it the PDF that goes to the spooler holds pictures as JPEG, blurring edges.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (gate && !gate(int(i) + 1, sheets[i].pageNumber)) {
            printer.abort();
            return false;
        }
        if (i > 0 && !printer.newPage()) return false;
        rc.Sheet = sheets[i].sheet;
        drawSheet(painter, rc, *copies[sheets[i].object], sheets[i].pageNumber, shift);
    }
    rememberResolution(printer, scaleX, scaleY);
    return painter.end();
}

} // namespace papyrin
