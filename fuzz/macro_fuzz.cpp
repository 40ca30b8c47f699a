// Macro files: any bytes either give a macro or raise ReadError. A macro that was read is
// played onto fresh points, lines and circles of a construction and of a page (every
// compatible click until it is used up), and what it writes reads back.
#include "constructions/geo_komplex.h"
#include "constructions/macro.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/stream.h"
#include "fuzz_support.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/punkt.h"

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

void targets(TKomplex& target) {
    target.Add(std::make_unique<TPunkt>(1, 1));
    target.Add(std::make_unique<TPunkt>(5, 2));
    target.Add(std::make_unique<TPunkt>(3, 6));
    auto line = std::make_unique<TLine>();
    line->Tsimple::SetBounds(0, 4, 8, 1);
    target.Add(std::move(line));
    auto circle = std::make_unique<TCircle>();
    circle->Tsimple::SetBounds(2, 2, 4, 4);
    target.Add(std::move(circle));
}

void play(std::unique_ptr<TGeoKomplex> macro, TKomplex& target) {
    targets(target);
    MacroPlayback playback(std::move(macro), target);
    // Every target object in turn, as often as the placeholders ask.
    for (int round = 0; round < 64 && !playback.finished(); ++round)
        playback.click(*target.Children[size_t(round) % 5]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<TGeoKomplex> macro;
    try {
        macro = macroFromBytes(bytes);
    } catch (const ReadError&) {
        return 0;
    }
    const QByteArray written = macroFileBytes(*macro);
    if (!written.isEmpty()) {
        try {
            macroFromBytes(written);
        } catch (const ReadError&) {
            std::abort(); // what was written must read back
        }
        TGeoKomplex construction;
        play(macroFromBytes(written), construction);
    }
    TSeite page;
    play(std::move(macro), page);
    return 0;
}
