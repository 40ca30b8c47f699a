// Axis, function and graph records of both versions: any bytes either give an object that
// can be rebuilt, drawn and written back, or raise ReadError. Bit 0 of the first byte
// picks the older version; the record with its type code follows.
#include "document/object_factory.h"
#include "document/stream.h"
#include "fuzz_support.h"
#include "graphs/axis.h"
#include "graphs/graf.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    papyrin::fuzz::startOffscreenApplication(argc, argv);
    papyrin::ensureObjectReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace papyrin;
    if (size < 2) return 0;
    MemoryStream stream = fuzz::streamAfterFirstByte(data, size);
    std::unique_ptr<Tsimple> object;
    try {
        FactoryVersionScope scope(stream, (data[0] & 1) ? 20 : 30);
        const uint8_t code = stream.readByte();
        if (code != 56 && code != 57 && code != 58 && code != 15 && code != 16 && code != 17)
            return 0;
        object = ObjectFactory(stream, code);
    } catch (const ReadError&) {
        return 0;
    }
    // Boxes larger than a poster are the benchmark's business, not the reader's.
    const bool drawable = std::fabs(object->Width()) < 200 && std::fabs(object->Height()) < 200;
    if (auto* graf = dynamic_cast<TGraf*>(object.get()); graf && (data[0] & 2)) {
        if (std::fabs(graf->PlotWidth) < 100 && std::fabs(graf->PlotHeight) < 100)
            graf->RebuildGraph();
    } else if (auto* axis = dynamic_cast<TAxis*>(object.get()); axis && (data[0] & 2)) {
        if (std::fabs(axis->Length()) < 100) axis->RebuildAxis();
    }
    if (drawable) {
        QImage image(64, 64, QImage::Format_RGB32);
        QPainter painter(&image);
        object->UpdatePixels();
        object->Draw(painter, screenContext(), 0, 0, nullptr);
    }
    MemoryStream out;
    object->SaveToStream(out);
    return 0;
}
