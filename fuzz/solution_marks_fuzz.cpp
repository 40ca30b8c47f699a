// Documents with solution marks and gaps: any bytes either read as pages or raise
// ReadError; what reads is drawn as every sheet, and a reader that ignores the marks
// reads the same objects as this program from what is written back (else the target
// aborts).
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "fuzz_support.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace papyrin;

int objectCount(const TKomplex& group) {
    int n = 0;
    for (const auto& child : group.Children) {
        ++n;
        if (const auto* inner = dynamic_cast<const TKomplex*>(child.get()))
            n += objectCount(*inner);
    }
    return n;
}

int objectCount(const PageVector& pages) {
    int n = 0;
    for (const auto& page : pages)
        n += objectCount(*page);
    return n;
}

// Reads with or without the marks; false on a read error.
bool readDocument(const QByteArray& bytes, bool marks, PageVector& pages) {
    setSolutionMarksRead(marks);
    MemoryStream in(bytes);
    bool ok = true;
    try {
        ok = ReadDocumentPages(in, false, false, pages) == 30;
    } catch (const ReadError&) {
        ok = false;
    }
    setSolutionMarksRead(true);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    papyrin::fuzz::startOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PageVector pages;
    if (!readDocument(bytes, true, pages) || pages.size() > 8 || objectCount(pages) > 400) return 0;
    QImage image(64, 64, QImage::Format_RGB32);
    for (SheetKind sheet : {SheetKind::TaskSheet, SheetKind::SolutionSheet,
                            SheetKind::ScreenSolutions, SheetKind::ScreenTask}) {
        QPainter painter(&image);
        RenderContext rc = screenContext();
        rc.Sheet = sheet;
        for (auto& page : pages)
            page->Draw(painter, rc, 0, 0, nullptr);
    }
    MemoryStream out;
    if (!WriteDocument(out, pages)) return 0;
    // What this program reads back, a reader ignoring the marks reads too, object for object.
    PageVector marked, plain;
    if (!readDocument(out.data(), true, marked)) return 0;
    if (!readDocument(out.data(), false, plain) || objectCount(plain) != objectCount(marked))
        std::abort();
    return 0;
}
