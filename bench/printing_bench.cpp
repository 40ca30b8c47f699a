// Printing and recovery copies: a 20-page worksheet printed into a PDF file through the
// printer's path, the time a recovery copy of 20 pages with one 12-megapixel photo holds
// the interface thread (the writing itself runs beside it), and the thumbnail a file
// manager asks for, as a whole process.
#include "app/autosave.h"
#include "app/printing.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "pictures/bild.h"
#include "shapes/oval.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace papyrin;

namespace {

// Twenty pages of shapes and texts; the first page holds the photo when one is given.
void worksheet(const QString& photo = {}) {
    ClearDocument();
    ProgramState& st = state();
    document().PageList.clear();
    for (int p = 0; p < 20; ++p) {
        auto page = std::make_unique<TSeite>();
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<Tsimple> s;
            if (i % 3 == 0)
                s = std::make_unique<TRechteck>();
            else if (i % 3 == 1)
                s = std::make_unique<Toval>();
            else {
                auto t = std::make_unique<ttext>();
                t->SetPlainText("Aufgabe " + QByteArray::number(i) + ": Rechne schriftlich.");
                s = std::move(t);
            }
            s->SetBounds(2 + (i % 6) * 2.8, 2 + (i / 6) * 2.5, 2.5, 1.5);
            page->Add(std::move(s));
        }
        document().PageList.push_back(std::move(page));
    }
    st.CurrentPage = document().PageList.front().get();
    document().HeaderFooter[4] = "Seite #";
    if (!photo.isEmpty()) {
        st.PictureSizeLimit = int64_t(1) << 40; // the photo keeps its 12 megapixels
        if (auto picture = TBild::FromFile(photo))
            document().PageList.front()->Add(std::move(picture));
    }
    document().setChanged();
}

void BM_PrintTwentyPagesToPdf(benchmark::State& s) {
    worksheet();
    QTemporaryDir dir;
    std::vector<PrintSheet> sheets;
    for (size_t i = 0; i < document().PageList.size(); ++i)
        sheets.push_back({document().PageList[i].get(), int(i) + 1});
    qint64 longestGapMs = 0;
    for (auto _ : s) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
        QElapsedTimer gap;
        gap.start();
        // Between sheets the interface gets its turn; the longest stretch without one is
        // what the user feels.
        printSheets(printer, sheets, [&](int, int) {
            longestGapMs = std::max(longestGapMs, gap.restart());
            QApplication::processEvents();
            return true;
        });
    }
    s.counters["longest_ms_between_events"] = double(longestGapMs);
}
BENCHMARK(BM_PrintTwentyPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecoveryCopyBlocksTheInterface(benchmark::State& s) {
    QTemporaryDir dir;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (x * y) & 255);
    }
    const QString photoFile = dir.filePath("photo.jpg");
    photo.save(photoFile, "JPG", 90);
    worksheet(photoFile);
    Autosave autosave(dir.filePath("home"));
    for (auto _ : s) {
        QElapsedTimer onInterface;
        onInterface.start();
        const bool handedOver = autosave.writeCopy();
        s.SetIterationTime(double(onInterface.nsecsElapsed()) / 1e9);
        if (!handedOver) s.SkipWithError("no copy was handed to the writer");
        autosave.finishWriting();
    }
    autosave.discard();
}
BENCHMARK(BM_RecoveryCopyBlocksTheInterface)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The thumbnailer's command as a file manager runs it: a whole process.
void BM_ThumbnailProcess(benchmark::State& s) {
    QTemporaryDir dir;
    worksheet();
    const QString exe = QStringLiteral(PAPYRIN_EXECUTABLE);
    const QString demo = QStringLiteral(PAPYRIN_DEMO);
    for (auto _ : s) {
        QProcess p;
        p.start(exe, {"--export-png", dir.filePath("t.png"), "--size", "256", demo});
        if (!p.waitForFinished(10000) || p.exitCode() != 0) s.SkipWithError("thumbnail failed");
    }
}
BENCHMARK(BM_ThumbnailProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
