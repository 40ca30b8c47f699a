// Text and formula-text records: any bytes either give an object that can be laid out,
// drawn and written back, or raise ReadError. The first byte picks the record kind.
#include "document/stream.h"
#include "fuzz_support.h"
#include "text/ftext.h"
#include "text/text.h"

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
    std::unique_ptr<Tsimple> object;
    try {
        if (data[0] & 1)
            object = std::make_unique<TFText>(stream, (data[0] & 2) ? RecordFormat::V20
                                                                    : RecordFormat::V30);
        else
            object = std::make_unique<ttext>(stream);
    } catch (const ReadError&) {
        return 0;
    }
    if (auto* t = dynamic_cast<ttext*>(object.get())) {
        if (t->Chars.size() > 2000) return 0; // layout of long texts is the benchmark's business
        t->FitBox();
        t->Relayout();
        t->FitBox();
    }
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    object->Draw(painter, screenContext(), 0, 0, nullptr);
    painter.end();
    MemoryStream out;
    object->SaveToStream(out);
    return 0;
}
