// The special-character font-set files (".pyf"): any bytes either read or raise ReadError,
// and what was read writes back to bytes that read the same.
#include "document/stream.h"
#include "text/font_set.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    papyrin::MemoryStream stream(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    try {
        const auto records = papyrin::readFontSet(stream);
        for (const auto& r : records)
            (void)papyrin::keyForCharacter(r.Key.isEmpty() ? 0
                                                           : static_cast<uint8_t>(r.Key.back()));
        papyrin::MemoryStream out;
        papyrin::writeFontSet(out, records);
        papyrin::MemoryStream again(out.data());
        const auto reread = papyrin::readFontSet(again);
        if (reread.size() != records.size()) std::abort();
        for (size_t i = 0; i < records.size(); ++i) {
            // Writing keeps at most 255 bytes of a key or face.
            if (reread[i].Code != records[i].Code || reread[i].Key != records[i].Key.left(255))
                std::abort();
        }
    } catch (const papyrin::ReadError&) {
    }
    return 0;
}
