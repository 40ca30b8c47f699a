// Construction records: any bytes either give a construction whose references all name
// earlier children of the right kind, or raise ReadError. A construction that was read is
// recomputed, dragged, drawn and written, and what it writes reads back.
#include "constructions/dependent.h"
#include "constructions/geo_komplex.h"
#include "document/object_factory.h"
#include "fuzz_support.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    papyrin::fuzz::startOffscreenApplication(argc, argv);
    papyrin::ensureObjectReaders();
    return 0;
}

namespace {

using namespace papyrin;

void exercise(TGeoKomplex& geo) {
    geo.RecomputeAll();
    if (!geo.Children.empty()) {
        Tsimple& first = *geo.Children.front();
        ConstructionDrag drag(geo, first);
        first.MoveBy(0.5, -0.25);
        drag.Follow(0, 0);
    }
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    geo.Draw(painter, screenContext(), 0, 0, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    MemoryStream stream(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    std::unique_ptr<TGeoKomplex> geo;
    try {
        geo = std::make_unique<TGeoKomplex>(stream);
    } catch (const ReadError&) {
        return 0;
    }
    for (size_t i = 0; i < geo->Children.size(); ++i) {
        for (const Tsimple* ref : geo->Children[i]->References()) {
            const int index = geo->IndexOf(ref);
            if (index < 0 || size_t(index) >= i)
                std::abort(); // a reference that is not to an earlier child
        }
    }
    exercise(*geo);
    MemoryStream out;
    if (!geo->SaveToStream(out))
        return 0; // a child that cannot be written (such as a text too large) stops it
    out.seek(1);
    try {
        TGeoKomplex again(out);
    } catch (const ReadError&) {
        std::abort(); // what was written must read back
    }
    return 0;
}
