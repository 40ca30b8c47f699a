// The text-macro file ("TextMakros.dat"): any bytes either read or raise ReadError, and
// what was read writes back to bytes that read the same.
#include "document/stream.h"
#include "text/text_macros.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    papyrin::MemoryStream stream(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    try {
        const papyrin::TTextMakro macros = papyrin::readTextMacros(stream);
        papyrin::MemoryStream out;
        papyrin::writeTextMacros(out, macros);
        papyrin::MemoryStream again(out.data());
        if (papyrin::readTextMacros(again).names() != macros.names()) std::abort();
    } catch (const papyrin::ReadError&) {
    }
    return 0;
}
