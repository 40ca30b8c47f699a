// The special-character font-set files (".pyf"): any bytes either read or raise ReadError.
#include "document/stream.h"
#include "text/font_set.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    papyrin::MemoryStream stream(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    try {
        const auto records = papyrin::readFontSet(stream);
        for (const auto& r : records)
            (void)papyrin::keyForCharacter(r.Key.isEmpty() ? 0
                                                           : static_cast<uint8_t>(r.Key.back()));
    } catch (const papyrin::ReadError&) {
    }
    return 0;
}
