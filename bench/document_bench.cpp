// Saving and loading a document of about 100,000 objects in nested groups, to and from
// memory. Reported as bytes per second each way.
#include "document/document_file.h"
#include "document/program_state.h"
#include "document/stream.h"

#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

// An empty group at (x, y) of size 1.5 × 0.5. The qualified call runs Tsimple's SetBounds, never
// an override in TKomplex. The innermost 99 per middle group are such empty groups too.
std::unique_ptr<TKomplex> groupAt(double x, double y) {
    auto g = std::make_unique<TKomplex>();
    g->Tsimple::SetBounds(x, y, 1.5, 0.5);
    return g;
}

// One page: 100 groups of 10 groups of 99 objects each (100,100 objects in all).
PageVector makeDocument() {
    PageVector pages;
    pages.push_back(std::make_unique<TSeite>());
    for (int a = 0; a < 100; ++a) {
        auto outer = groupAt(a * 0.1, a * 0.2);
        for (int b = 0; b < 10; ++b) {
            auto middle = groupAt(b * 0.3, b * 0.1);
            for (int c = 0; c < 99; ++c)
                middle->Add(groupAt(c * 0.01, c * 0.02));
            outer->Add(std::move(middle));
        }
        pages[0]->Add(std::move(outer));
    }
    return pages;
}

// Writes the pages to memory and returns the bytes. Both benchmarks use it once, outside the timed
// loop: the saver to learn the size, the loader to get its input.
QByteArray saved(PageVector& pages) {
    MemoryStream out;
    WriteDocument(out, pages);
    return out.data();
}

void BM_SaveDocument(benchmark::State& st) {
    PageVector pages = makeDocument();
    // Every iteration writes the same document, so iterations × this size gives the bytes per
    // second reported.
    const int64_t bytes = saved(pages).size();
    for (auto _ : st) {
        // A fresh stream each time, so the writes do not pile up in one buffer.
        MemoryStream out;
        benchmark::DoNotOptimize(WriteDocument(out, pages));
    }
    st.SetBytesProcessed(st.iterations() * bytes);
}

void BM_LoadDocument(benchmark::State& st) {
    PageVector source = makeDocument();
    const QByteArray bytes = saved(source);
    for (auto _ : st) {
        MemoryStream in(bytes);
        // pages is made inside the loop, so each read starts from an empty list and freeing the
        // loaded document is timed as well.
        PageVector pages;
        benchmark::DoNotOptimize(ReadDocumentPages(in, true, true, pages));
    }
    st.SetBytesProcessed(st.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);
