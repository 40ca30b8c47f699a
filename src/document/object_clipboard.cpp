/*
 * Builds the clipboard content for one object: its saved record, an SVG and, for most objects, a
 * bitmap. Both renderings draw a copy made by outputCopy with export settings and the solution
 * sheet, so the object on the page and its pixel copies stay as they are. The SVG is drawn at the
 * screen's physical pixels per cm, so it shows at true size. The bitmap is drawn at the view's
 * scales. Only a record that cannot be saved yields nothing; empty renderings are still returned.
 */
#include "document/object_clipboard.h"

#include "document/output_copy.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "document/stream.h"
#include "platform/clipboard.h"
#include "platform/numbers.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>

#include <cmath>

namespace papyrin {
namespace {

// Pixels per cm of the screen as it really is (96 dpi when no screen is known).
void screenScales(double& sx, double& sy) {
    sx = sy = 96.0 / 2.54;
    // Without a QGuiApplication no screen can be asked, so the 96 dpi values stay.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSizeF mm = screen->physicalSize();
        if (mm.width() > 0 && mm.height() > 0) {
            // Pixels across divided by millimetres across, times 10, gives pixels per cm; for
            // example, 1920 pixels over 508 mm gives about 37.8.
            sx = screen->size().width() / mm.width() * 10.0;
            sy = screen->size().height() / mm.height() * 10.0;
        }
    }
}

} // namespace

QByteArray renderObjectSvg(Tsimple& object) {
    double sx, sy;
    screenScales(sx, sy);
    RenderContext rc = outputContext(RenderTarget::Export, sx, sy);
    rc.Sheet = SheetKind::SolutionSheet; // a copy shows what was copied
    const std::unique_ptr<Tsimple> copy = outputCopy(object, rc);
    if (!copy) return {};
    // The width in cm plus 0.2 (a 0.1 cm margin on each side) is rounded to thousandths. For
    // example, a width of 5 cm gives 5200, and at 37.8 pixels per cm pw becomes nearest(5.2 ×
    // 37.8) = 197.
    const int32_t wmm100 = nearest((std::fabs(object.Width()) + 0.2) * 1000);
    const int32_t hmm100 = nearest((std::fabs(object.Height()) + 0.2) * 1000);
    const int pw = std::max(1, nearest(wmm100 / 1000.0 * sx));
    const int ph = std::max(1, nearest(hmm100 / 1000.0 * sy));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(pw, ph));
    svg.setViewBox(QRect(0, 0, pw, ph));
    // Pixels per cm times 2.54 gives dots per inch, for example 96 for 37.8.
    svg.setResolution(qRound(sx * 2.54));
    svg.setTitle(QStringLiteral("Papyrin-Objekt"));
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing);
    const PixelRect box = copy->PixelBox();
    // Shifts the copy's pixel box so that its left and top edges land 0.1 cm inside the picture.
    const int32_t dx = nearest(0.1 * sx) - box.left;
    const int32_t dy = nearest(0.1 * sy) - box.top;
    copy->Draw(p, rc, dx, dy, nullptr);
    p.end();
    return buffer.data();
}

QImage renderObjectBitmap(Tsimple& object) {
    // At the view's scales, as the object shows on the screen.
    RenderContext rc = outputContext(RenderTarget::Export, state().ScaleX, state().ScaleY);
    rc.Sheet = SheetKind::SolutionSheet;
    const std::unique_ptr<Tsimple> copy = outputCopy(object, rc);
    if (!copy) return {};
    const PixelRect box = copy->PixelBox();
    // The absolute values allow a negative pixel extent; the 8 pixels are the 4-pixel margin on
    // each side.
    QImage image(std::abs(copy->PixelWidth()) + 8, std::abs(copy->PixelHeight()) + 8,
                 QImage::Format_RGB32);
    // RGB32 has no alpha channel, so the whole image is filled white first to form the background.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    copy->Draw(p, rc, 4 - box.left, 4 - box.top, nullptr);
    p.end();
    return image;
}

std::optional<ClipboardContent> objectClipboardContent(Tsimple& object) {
    MemoryStream stream;
    // A failed save ends here, before any rendering is attempted.
    if (!object.SaveToStream(stream)) return std::nullopt;
    ClipboardContent content;
    content.record = stream.data();
    content.svg = renderObjectSvg(object);
    if (object.TypeTag != 7) // a picture is put there as itself by its own class
        content.bitmap = renderObjectBitmap(object);
    return content;
}

void copyObjectToClipboard(Tsimple& object) {
    // Nothing is put on the clipboard when the content could not be built.
    if (const auto content = objectClipboardContent(object)) putOnClipboard(*content);
}

} // namespace papyrin
