// Bytes of a PCX file named by a document of the oldest format.
#include "pictures/codecs/pcx_decoder.h"

#include <cstdint>

using namespace papyrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ImageResult r =
        decodePcx(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (r.ok() && r.image.isNull()) __builtin_trap(); // success must come with a picture
    return 0;
}
