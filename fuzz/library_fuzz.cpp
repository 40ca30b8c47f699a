// Library files (".pyb") of every version: any bytes read to an end without a crash, a
// hang or a huge allocation, and what was read writes back as a readable version 3.
#include "document/stream.h"
#include "library/library_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    papyrin::MemoryStream stream(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const papyrin::LibraryRead read = papyrin::readLibrary(stream);
    papyrin::MemoryStream out;
    if (!papyrin::writeLibrary(out, read.library)) std::abort();
    out.seek(0);
    const papyrin::LibraryRead again = papyrin::readLibrary(out);
    if (again.status != papyrin::LibraryStatus::Complete ||
        again.library.entryCount() != read.library.entryCount())
        std::abort();
    return 0;
}
