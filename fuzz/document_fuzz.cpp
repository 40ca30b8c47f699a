// The document reader on arbitrary bytes: every version (30, 20 and the unsigned 1.0) must
// end in a document or a read error, never a crash, a huge allocation or a hang. What was
// read must write and read back to the same bytes.
#include "document/document_file.h"
#include "document/stream.h"
#include "fuzz_support.h"
#include "platform/messages.h"

#include <cstdint>
#include <cstdlib>

using namespace papyrin;

namespace {

class QuietMessages : public Messages {
    MsgAnswer ask(const QString&, MsgIcon, MsgButtons buttons) override {
        return firstButton(buttons);
    }
};

QByteArray written(PageVector& pages) {
    MemoryStream out;
    if (!WriteDocument(out, pages)) std::abort();
    return out.data();
}

} // namespace

// Texts measure their fonts while they are read.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        installMessages(std::make_unique<QuietMessages>());
        return true;
    }();
    (void)quiet;
    resetState();
    MemoryStream in(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    PageVector pages;
    try {
        if (ReadDocumentPages(in, true, true, pages) <= 0) return 0;
    } catch (const ReadError&) {
        return 0;
    }
    const QByteArray first = written(pages);
    PageVector again;
    MemoryStream reread(first);
    try {
        if (ReadDocumentPages(reread, true, true, again) != 30) std::abort();
    } catch (const ReadError&) {
        std::abort(); // what we wrote must be readable
    }
    if (written(again) != first) std::abort();
    return 0;
}
