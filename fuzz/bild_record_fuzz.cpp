// Picture and embedded-object records: any bytes either give an object that can be drawn
// (straight and turned), transformed and written back, or raise ReadError. The first byte
// picks the record kind and the layout.
#include "document/stream.h"
#include "fuzz_support.h"
#include "pictures/ole_object.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    papyrin::fuzz::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace papyrin;
    if (size < 1) return 0;
    MemoryStream stream = fuzz::streamAfterFirstByte(data, size);
    std::unique_ptr<TBild> object;
    try {
        if (data[0] & 1)
            object = std::make_unique<TOleC>(stream, RecordFormat::V30);
        else
            object = std::make_unique<TBild>(stream,
                                             (data[0] & 2) ? RecordFormat::V20 : RecordFormat::V30);
    } catch (const ReadError&) {
        return 0;
    }
    // Metafiles are converted by the metafile target; boxes are kept small so that
    // drawing stays quick.
    if (object->Picture().isMetafile()) return 0;
    object->SetBounds(0.5, 0.5, 2, 1.5);
    object->Angle = (data[0] >> 2) * 150;
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    object->Draw(painter, screenContext(), 0, 0, nullptr);
    painter.end();
    object->Transform(data[0] & 3);
    object->Crop(1, 1, 1, 1);
    MemoryStream out;
    object->SaveToStream(out);
    return 0;
}
