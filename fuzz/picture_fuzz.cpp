// Any bytes offered as a picture file, and as the bitmap of a picture record: recognised,
// decoded and drawn.
#include "pictures/picture_data.h"
#include "pictures/picture_loader.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstdint>

using namespace papyrin;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts for texts in vector pictures
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A low resolution keeps rasterised vector pictures small.
    const PictureLoad load = loadPictureBytes(bytes, {4, 4});
    QImage page(32, 24, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    if (load.ok()) load.picture.draw(painter, QRectF(1, 1, 30, 22), qRgb(255, 255, 255));
    PictureData::fromRecord(PictureKind::Bitmap, bytes).draw(painter, QRectF(0, 0, 16, 12));
    return 0;
}
