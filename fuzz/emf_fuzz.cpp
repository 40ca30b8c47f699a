// Bytes of a metafile picture record: frame size, conversion to SVG and drawing.
#include "pictures/codecs/emf_renderer.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdint>

using namespace papyrin;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so the application lives through every input; the platform is set before
    // construction so no display is needed.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    emfFrameSize(bytes);
    EmfRenderer renderer(bytes);
    renderer.image({40, 30});
    QImage page(48, 36, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    // The 40 × 30 target matches the size passed to image(), leaving a 4-pixel margin left and
    // right and 3 top and bottom on the 48 × 36 page.
    renderer.draw(painter, QRectF(4, 3, 40, 30));
    return 0;
}
