#include "objects/emf_renderer.h"

#include "objects/picture_error.h"

#include <QPaintEngine>
#include <QPainter>
#include <QtEndian>

#include <cstdlib>

#include <emf2svg.h>

// libemf2svg calls fontconfig's FcFini() after every conversion. In a Qt process fontconfig
// is still in use by Qt, and tearing it down repeatedly ends in an abort. Defining the symbol
// here makes the executable's empty version win over fontconfig's; it lives in this file so
// that the linker takes it into every program that converts metafiles.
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

qint32 readInt32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

} // namespace

bool looksLikeEmf(const QByteArray& bytes) {
    if (bytes.size() < kEmfHeaderMinSize)
        return false;
    return quint32(readInt32(bytes, 0)) == kEmrHeader &&
           quint32(readInt32(bytes, 40)) == kEmfSignature;
}

std::optional<QSize> emfFrameSize(const QByteArray& bytes) {
    if (!looksLikeEmf(bytes))
        return std::nullopt;
    const qint64 width = qint64(readInt32(bytes, 32)) - readInt32(bytes, 24);
    const qint64 height = qint64(readInt32(bytes, 36)) - readInt32(bytes, 28);
    // Frames up to 100 m on a side; anything beyond is a damaged header.
    constexpr qint64 kMaxFrame = 10'000'000;
    if (width <= 0 || height <= 0 || width > kMaxFrame || height > kMaxFrame)
        return std::nullopt;
    return QSize(int(width), int(height));
}

std::optional<QByteArray> emfToSvg(const QByteArray& bytes) {
    if (!looksLikeEmf(bytes))
        return std::nullopt;
    // The converter takes a non-const buffer; give it a private copy.
    QByteArray input = bytes;
    char emptyNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = emptyNamespace; // prefixed elements are refused by Qt Svg
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &outLength, &options);
    std::optional<QByteArray> result;
    if (ok != 0 && out != nullptr && outLength > 0)
        result = QByteArray(out, qsizetype(outLength));
    std::free(out); // also allocated when the conversion failed half-way
    return result;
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
    if (converted_)
        return;
    converted_ = true;
    if (auto svg = emfToSvg(bytes_)) {
        auto renderer = std::make_unique<QSvgRenderer>(*svg);
        if (renderer->isValid())
            svg_ = std::move(renderer);
    }
}

bool EmfRenderer::isValid() const {
    ensureConverted();
    return svg_ != nullptr;
}

QImage EmfRenderer::renderImage(QSize pixelSize) const {
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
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
        if (cache_.size() > kCachedSizes)
            cache_.pop_back();
    }
    return image;
}

void EmfRenderer::draw(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty())
        return;
    ensureConverted();
    const QRectF device = painter.transform().mapRect(target);
    const QSize pixels(qRound(device.width()), qRound(device.height()));
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    const bool cacheable = raster && !pixels.isEmpty() &&
                           qint64(pixels.width()) * pixels.height() <= kMaxCachedPixels;
    if (!cacheable) {
        if (svg_)
            svg_->render(&painter, target);
        else
            drawPicturePlaceholder(painter, target);
        return;
    }
    painter.drawImage(target, image(pixels));
}

} // namespace papyrin
