// The library browser: opening a library of 2,000 entries in 20 areas, filtering it by a
// search word on each keystroke, and previewing a page of 500 objects.
#include "document/document_file.h"
#include "library/library_browser.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// 20 areas of 100 entries with titles and remarks of school length.
QString bigLibrary() {
    const QString name = folder().filePath("gross.pyb");
    Library lib;
    for (int a = 0; a < 20; ++a) {
        LibraryArea& area = lib.area("Klasse " + QByteArray::number(a + 1));
        for (int e = 0; e < 100; ++e)
            area.entries.push_back(
                {"Arbeitsblatt " + QByteArray::number(e) +
                     (e % 7 ? " Geometrie" : " Bruchrechnung"),
                 "Bemerkung zu Aufgabe " + QByteArray::number(e) + ", Wiederholung und Übung",
                 "blatt" + QByteArray::number(e) + ".pyn",
                 "loesung" + QByteArray::number(e) + ".pyn"});
    }
    saveLibraryFile(name, lib);
    return name;
}

// A library of one entry whose document has one page of 500 objects: shapes and texts.
QString denseLibrary() {
    const QString doc = folder().filePath("dicht.pyn");
    PageVector pages;
    pages.push_back(std::make_unique<TSeite>());
    for (int i = 0; i < 500; ++i) {
        const double x = 1 + (i % 20) * 0.9, y = 1 + (i / 20) * 1.1;
        std::unique_ptr<Tsimple> o;
        switch (i % 5) {
        case 0:
            o = std::make_unique<TRechteck>();
            break;
        case 1:
            o = std::make_unique<Toval>();
            break;
        case 2:
            o = std::make_unique<TLine>();
            break;
        case 3:
            o = std::make_unique<TRechteck>();
            break;
        default: {
            auto t = std::make_unique<ttext>();
            t->SetPlainText("Text " + QByteArray::number(i));
            o = std::move(t);
        }
        }
        o->SetBounds(x, y, 0.8, 0.9);
        pages[0]->Add(std::move(o));
    }
    SavePages(doc, pages);
    const QString name = folder().filePath("dicht.pyb");
    Library lib;
    lib.area("A").entries.push_back({"Dicht", "", "dicht.pyn", ""});
    saveLibraryFile(name, lib);
    return name;
}

void BM_OpenLibrary2000Entries(benchmark::State& st) {
    const QString name = bigLibrary();
    for (auto _ : st) {
        LibraryBrowser browser;
        benchmark::DoNotOptimize(browser.open(name));
    }
}
BENCHMARK(BM_OpenLibrary2000Entries)->Unit(benchmark::kMillisecond);

// One keystroke of "Bruchrechnung" after another, in an area of 100 entries.
void BM_FilterPerKeystroke(benchmark::State& st) {
    LibraryBrowser browser;
    browser.open(bigLibrary());
    const QString word = "Bruchrechnung";
    int length = 0;
    for (auto _ : st) {
        length = length % word.size() + 1;
        browser.setSearch(word.left(length));
        benchmark::DoNotOptimize(browser.listed().size());
    }
}
BENCHMARK(BM_FilterPerKeystroke)->Unit(benchmark::kMillisecond);

// Drawing the page into the preview box, the document already read.
void BM_PreviewPage500Objects(benchmark::State& st) {
    LibraryBrowser browser;
    browser.open(denseLibrary());
    browser.loadPreview();
    for (auto _ : st)
        benchmark::DoNotOptimize(browser.renderPreview(QSize(300, 420)));
}
BENCHMARK(BM_PreviewPage500Objects)->Unit(benchmark::kMillisecond);

// Choosing the entry: reading its document and drawing the page.
void BM_ReadAndPreviewPage500Objects(benchmark::State& st) {
    LibraryBrowser browser;
    browser.open(denseLibrary());
    for (auto _ : st) {
        browser.clearPreview();
        browser.loadPreview();
        benchmark::DoNotOptimize(browser.renderPreview(QSize(300, 420)));
    }
}
BENCHMARK(BM_ReadAndPreviewPage500Objects)->Unit(benchmark::kMillisecond);

} // namespace
