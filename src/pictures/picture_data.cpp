/*
 * Holds a picture's stored bytes and its decoded bitmap, plus a Shared block that every copy of
 * one value points to. That block holds the metafile renderer and two bitmap caches: one with a
 * transparent colour masked out, and one scaled to the last on-screen size. fromImage and
 * fromRecord decode the stored bytes themselves, so what is shown matches what is saved;
 * fromMetafile hands the bytes to an EmfRenderer. draw fills the caches under the Shared mutex and
 * paints after releasing it, so copies in several threads can draw at once.
 */
#include "pictures/picture_data.h"

#include "pictures/codecs/emf_renderer.h"
#include "pictures/picture_ops.h"

#include <QPainter>

#include <mutex>

namespace papyrin {

// Drawing state shared by copies of one picture.
struct PictureData::Shared {
    std::mutex guard; // held while the bitmaps below are read or made
    std::unique_ptr<EmfRenderer> metafile;
    std::optional<QRgb> maskedColour;
    QImage masked; // the bitmap with maskedColour made transparent
    // The bitmap (masked or not) scaled to the size it last had on screen: drawing a large
    // photo scaled on every repaint would cost far more than the repaint itself.
    QImage scaled;
    bool scaledMasked = false; // whether `scaled` was made from `masked`
};

QByteArray pictureKindTag(PictureKind kind) {
    return kind == PictureKind::Metafile ? QByteArrayLiteral("emf") : QByteArrayLiteral("bmp");
}

std::optional<PictureKind> pictureKindFromTag(QByteArrayView tag) {
    if (tag == "bmp") return PictureKind::Bitmap;
    if (tag == "emf") return PictureKind::Metafile;
    return std::nullopt;
}

PictureData::PictureData() : shared_(std::make_shared<Shared>()) {}

// Encoding and then decoding means the picture shows exactly what the BMP bytes hold, the same as
// a document read back from disk.
PictureData PictureData::fromImage(const QImage& image, PictureResolution resolution) {
    QByteArray bytes = encodeBmp(image, resolution);
    QImage decoded = decodeBmp(bytes).image;
    return fromBmpBytes(std::move(bytes), std::move(decoded));
}

PictureData PictureData::fromBmpBytes(QByteArray bytes, QImage decoded) {
    PictureData p;
    p.kind_ = PictureKind::Bitmap;
    p.bytes_ = std::move(bytes);
    p.image_ = std::move(decoded);
    return p;
}

PictureData PictureData::fromMetafile(QByteArray emfBytes) {
    PictureData p;
    p.kind_ = PictureKind::Metafile;
    p.bytes_ = std::move(emfBytes);
    p.shared_->metafile = std::make_unique<EmfRenderer>(p.bytes_);
    return p;
}

PictureData PictureData::fromRecord(PictureKind kind, QByteArray bytes) {
    if (kind == PictureKind::Metafile) return fromMetafile(std::move(bytes));
    QImage decoded;
    // Empty bytes skip decoding and give the empty picture. Bytes that fail to decode leave a null
    // image, which draws the placeholder.
    if (!bytes.isEmpty()) decoded = decodeBmp(bytes).image;
    return fromBmpBytes(std::move(bytes), std::move(decoded));
}

bool PictureData::isUsable() const {
    // metafile is non-null here, since fromMetafile is the only place that sets the Metafile kind.
    if (isMetafile()) return shared_->metafile->isValid();
    return !image_.isNull();
}

std::optional<QSize> PictureData::metafileSize() const {
    if (!isMetafile()) return std::nullopt;
    return emfFrameSize(bytes_);
}

std::optional<QSizeF> PictureData::naturalSizeCm(PictureResolution resolution) const {
    if (isMetafile()) {
        if (auto frame = metafileSize())
            return QSizeF(frame->width() / 1000.0, frame->height() / 1000.0);
        return std::nullopt;
    }
    // The negated comparisons reject NaN resolutions as well as zero and negative ones.
    if (image_.isNull() || !(resolution.x > 0) || !(resolution.y > 0)) return std::nullopt;
    return QSizeF(image_.width() / resolution.x, image_.height() / resolution.y);
}

QImage PictureData::renderImage(QSize pixelSize) const {
    // An empty picture or a zero size gives a null image; an undecoded bitmap gives the
    // placeholder on a transparent image of that size.
    if (pixelSize.isEmpty() || isEmpty()) return QImage();
    if (isMetafile()) return shared_->metafile->image(pixelSize);
    if (image_.isNull()) {
        QImage placeholder(pixelSize, QImage::Format_ARGB32_Premultiplied);
        if (placeholder.isNull()) return placeholder;
        placeholder.fill(Qt::transparent);
        QPainter painter(&placeholder);
        drawPicturePlaceholder(painter,
                               QRectF(QPointF(0, 0), QSizeF(pixelSize)).adjusted(0, 0, -1, -1));
        return placeholder;
    }
    // At the same size the decoded pixels are returned unscaled.
    if (pixelSize == image_.size()) return image_;
    return image_.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void PictureData::draw(QPainter& painter, const QRectF& target,
                       std::optional<QRgb> transparentColour, bool forOutput) const {
    if (isEmpty() || target.isEmpty()) return;
    if (isMetafile()) {
        shared_->metafile->draw(painter, target);
        return;
    }
    if (image_.isNull()) {
        drawPicturePlaceholder(painter, target);
        return;
    }
    // The images are taken out under the lock and drawn after it: copies share the pixels.
    Shared& s = *shared_;
    std::unique_lock<std::mutex> lock(s.guard);
    // The mask is remade when the colour differs or no mask exists yet. The scaled copy is dropped
    // then, because it may have been made from the old mask.
    if (transparentColour && (s.maskedColour != transparentColour || s.masked.isNull())) {
        s.masked = withTransparentColor(image_, *transparentColour);
        s.maskedColour = transparentColour;
        s.scaled = QImage();
    }
    const QImage source = transparentColour ? s.masked : image_;
    const QSize size = target.size().toSize();
    // Only a bitmap shrunk in both directions uses the scaled cache. A 4000 x 3000 photo drawn at
    // 400 x 300 is cached; drawn at 400 x 3000 or larger, or for output, it is drawn directly.
    const bool reduced = size.width() < source.width() && size.height() < source.height();
    if (forOutput || !reduced || size.isEmpty()) {
        lock.unlock();
        painter.drawImage(target, source);
        return;
    }
    const bool masked = transparentColour.has_value();
    // The cache is rebuilt when the mask state or the size changes; a change of colour has already
    // cleared it above.
    if (s.scaledMasked != masked || s.scaled.size() != size) {
        s.scaled = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        s.scaledMasked = masked;
    }
    const QImage scaled = s.scaled;
    lock.unlock();
    // It is drawn unscaled at the top-left, because its size already equals the target size
    // rounded by toSize.
    painter.drawImage(target.topLeft(), scaled);
}

} // namespace papyrin
