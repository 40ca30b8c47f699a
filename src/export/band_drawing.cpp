#include "export/band_drawing.h"

#include "document/komplex.h"
#include "platform/numbers.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace papyrin {
namespace {

// The rows [top, bottom) of the picture whose pixels start at bits.
void drawBand(Tsimple& object, const RenderContext& rc, const QImage& image, uchar* bits,
              int32_t dx, int32_t dy, int top, int bottom) {
    // A picture of its own over the same pixels, so that each thread has its own painter;
    // the whole picture, not the band's rows alone, so that every shape is rasterised at
    // the coordinates of the single-threaded drawing, and clipped to the band.
    QImage whole(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(0, top, image.width(), bottom - top);
    auto* group = dynamic_cast<TKomplex*>(&object);
    if (!group) {
        object.Draw(p, rc, dx, dy, nullptr);
        return;
    }
    const int reach = std::max(1, nearest(rc.ScaleY));
    group->DrawBand(p, rc, dx, dy, {-reach, top - reach, image.width() + reach, bottom + reach});
}

} // namespace

int drawingThreads() {
    return std::max(1, QThread::idealThreadCount());
}

void drawInBands(Tsimple& object, const RenderContext& rc, QImage& image, int32_t dx, int32_t dy,
                 int threads) {
    const int height = image.height();
    if (height <= 0) return;
    threads = std::clamp(threads, 1, height);
    if (threads == 1) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        object.Draw(p, rc, dx, dy, nullptr);
        return;
    }
    // One band a thread: every band draws the objects that reach into it from the next,
    // so more bands would cost more processor time.
    const int bands = std::min(height, threads);
    const int bandHeight = (height + bands - 1) / bands;
    // Taken once: every thread paints into the same pixels.
    uchar* bits = image.bits();
    std::atomic<int> next{0};
    auto work = [&] {
        for (int b = next++; b < bands; b = next++) {
            const int top = b * bandHeight, bottom = std::min(height, top + bandHeight);
            if (top < bottom) drawBand(object, rc, image, bits, dx, dy, top, bottom);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
}

} // namespace papyrin
