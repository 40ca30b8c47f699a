#include "pictures/codecs/emf_renderer.h"

#include "pictures/picture_error.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtEndian>

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <emf2svg.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Present only in sanitizer builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

// libemf2svg calls fontconfig's FcFini() after every conversion. In a Qt process fontconfig
// is still in use by Qt, and tearing it down repeatedly ends in an abort. Defining the symbol
// here makes the executable's empty version win over fontconfig's; it lives in this file so
// that the linker takes it into every program that converts metafiles (conversions run in
// a forked child, which shares the parent's fontconfig state until it exits).
extern "C" void FcFini(void) {}

namespace papyrin {
namespace {

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
constexpr int kEmfHeaderMinSize = 88;

// Raster copies larger than this are not cached: drawing at that size happens when the view
// is zoomed far in, where the vector drawing clipped to the view is cheaper.
constexpr qint64 kMaxCachedPixels = 4096LL * 4096;
constexpr std::size_t kCachedSizes = 3;

// Larger conversions are given up: no real metafile needs that long or that much text.
constexpr qint64 kConversionTimeoutMs = 30000;
constexpr qsizetype kMaxSvgBytes = 256 * 1024 * 1024;

qint32 readInt32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

} // namespace

bool looksLikeEmf(const QByteArray& bytes) {
    if (bytes.size() < kEmfHeaderMinSize) return false;
    return quint32(readInt32(bytes, 0)) == kEmrHeader &&
           quint32(readInt32(bytes, 40)) == kEmfSignature;
}

std::optional<QSize> emfFrameSize(const QByteArray& bytes) {
    if (!looksLikeEmf(bytes)) return std::nullopt;
    const qint64 width = qint64(readInt32(bytes, 32)) - readInt32(bytes, 24);
    const qint64 height = qint64(readInt32(bytes, 36)) - readInt32(bytes, 28);
    // Frames up to 100 m on a side; anything beyond is a damaged header.
    constexpr qint64 kMaxFrame = 10'000'000;
    if (width <= 0 || height <= 0 || width > kMaxFrame || height > kMaxFrame) return std::nullopt;
    return QSize(int(width), int(height));
}

namespace {

// Runs libemf2svg on the bytes and writes the SVG to fd. Runs in the child process only.
[[noreturn]] void convertInChild(const QByteArray& bytes, int fd) {
    // Under a sanitizer, a fault inside the converter must end this child only, without the
    // parent's crash handling (a fuzzer's, for instance) taking it for its own.
    if (&__sanitizer_set_death_callback) __sanitizer_set_death_callback(+[] { _exit(3); });
    QByteArray input = bytes; // the converter wants a writable buffer
    char emptyNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = emptyNamespace; // prefixed elements are refused by Qt Svg
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &outLength, &options);
    if (ok == 0 || out == nullptr || outLength == 0) _exit(1);
    for (size_t done = 0; done < outLength;) {
        const ssize_t n = ::write(fd, out + done, outLength - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(2);
        done += size_t(n);
    }
    _exit(0);
}

} // namespace

std::optional<QByteArray> emfToSvg(const QByteArray& bytes) {
    if (!looksLikeEmf(bytes)) return std::nullopt;
    // libemf2svg trusts the offsets and counts inside the records, so a damaged metafile can
    // make it read or write out of bounds or loop. It therefore runs in a child process: a
    // crash or a hang there costs the picture, never the document.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        convertInChild(bytes, fds[1]);
    }
    ::close(fds[1]);

    QByteArray svg;
    bool failed = false;
    QDeadlineTimer deadline(kConversionTimeoutMs);
    char buffer[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) { // timed out, or poll failed
            failed = true;
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        if (svg.size() + n > kMaxSvgBytes) {
            failed = true;
            break;
        }
        svg.append(buffer, n);
    }
    ::close(fds[0]);
    if (failed) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || svg.isEmpty())
        return std::nullopt;
    return svg;
}

void drawPicturePlaceholder(QPainter& painter, const QRectF& target) {
    painter.save();
    painter.setPen(QPen(QColor(160, 160, 160), 0));
    painter.setBrush(QColor(224, 224, 224));
    const QRectF box = target.normalized();
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.restore();
}

EmfRenderer::EmfRenderer(QByteArray emfBytes) : bytes_(std::move(emfBytes)) {}

void EmfRenderer::ensureConverted() const {
    if (converted_) return;
    converted_ = true;
    if (auto svg = emfToSvg(bytes_)) {
        auto renderer = std::make_unique<QSvgRenderer>(*svg);
        if (renderer->isValid()) svg_ = std::move(renderer);
    }
}

bool EmfRenderer::isValid() const {
    const std::lock_guard<std::mutex> lock(guard_);
    ensureConverted();
    return svg_ != nullptr;
}

QImage EmfRenderer::renderImage(QSize pixelSize) const {
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(QPointF(0, 0), QSizeF(pixelSize));
    if (svg_)
        svg_->render(&painter, target);
    else
        drawPicturePlaceholder(painter, target.adjusted(0, 0, -1, -1));
    return image;
}

QImage EmfRenderer::image(QSize pixelSize) const {
    const std::lock_guard<std::mutex> lock(guard_);
    return cachedImage(pixelSize);
}

QImage EmfRenderer::cachedImage(QSize pixelSize) const {
    if (pixelSize.isEmpty() || !fitsDecodeLimit(pixelSize.width(), pixelSize.height()))
        return QImage();
    ensureConverted();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->size() == pixelSize) {
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front();
        }
    }
    QImage image = renderImage(pixelSize);
    if (qint64(pixelSize.width()) * pixelSize.height() <= kMaxCachedPixels) {
        cache_.push_front(image);
        if (cache_.size() > kCachedSizes) cache_.pop_back();
    }
    return image;
}

void EmfRenderer::draw(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty()) return;
    std::unique_lock<std::mutex> lock(guard_);
    ensureConverted();
    const QRectF device = painter.transform().mapRect(target);
    const QSize pixels(qRound(device.width()), qRound(device.height()));
    const bool raster =
        painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    const bool cacheable =
        raster && !pixels.isEmpty() && qint64(pixels.width()) * pixels.height() <= kMaxCachedPixels;
    if (!cacheable) {
        if (svg_)
            svg_->render(&painter, target);
        else
            drawPicturePlaceholder(painter, target);
        return;
    }
    const QImage image = cachedImage(pixels);
    lock.unlock();
    painter.drawImage(target, image);
}

} // namespace papyrin
