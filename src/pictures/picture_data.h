#pragma once
// The content of a picture: what a picture record stores, and its decoded form.
#include "pictures/codecs/bmp_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <memory>
#include <optional>

class QPainter;

namespace papyrin {

class EmfRenderer;

// What the bytes of a picture are: a BMP file image ("bmp") or an enhanced metafile ("emf").
enum class PictureKind { Bitmap, Metafile };

// The kind's three-letter tag in picture records.
QByteArray pictureKindTag(PictureKind kind);
// The kind of a record's tag ("bmp", "emf"); nothing for any other tag.
std::optional<PictureKind> pictureKindFromTag(QByteArrayView tag);

// An immutable picture value: the stored bytes plus their decoded form. Copies are cheap and
// share the decoded form and the drawing caches; operations that change pixels build a new
// value with fromImage().
class PictureData {
  public:
    // An empty bitmap picture: no bytes, draws nothing.
    PictureData();

    // A bitmap picture holding the image as BMP bytes (see encodeBmp). The decoded image is the
    // one the stored bytes give back, so that a picture looks the same after saving.
    static PictureData fromImage(const QImage& image, PictureResolution resolution = {});

    // A bitmap picture from a BMP file image that decoded to `decoded`; the bytes stay as
    // they are.
    static PictureData fromBmpBytes(QByteArray bytes, QImage decoded);

    // A metafile picture; the bytes are kept unchanged and converted for drawing on first use.
    static PictureData fromMetafile(QByteArray emfBytes);

    // A picture as read from a record. Never fails: bytes that do not decode are kept as they
    // are (nothing a document holds is lost) and the picture draws the placeholder.
    static PictureData fromRecord(PictureKind kind, QByteArray bytes);

    PictureKind kind() const { return kind_; }
    bool isMetafile() const { return kind_ == PictureKind::Metafile; }
    // True when there are no bytes at all (the empty picture).
    bool isEmpty() const { return bytes_.isEmpty(); }
    // The bytes a picture record stores.
    const QByteArray& bytes() const { return bytes_; }

    // The decoded bitmap; null for metafiles, the empty picture and undecodable bytes.
    const QImage& image() const { return image_; }
    // False when the bytes could not be decoded (bitmap) or converted (metafile).
    bool isUsable() const;

    // A metafile's frame in 0.01 mm; nothing for bitmaps or a damaged header.
    std::optional<QSize> metafileSize() const;

    // The size on paper: a bitmap's pixels divided by the resolution (pixels per cm), a
    // metafile's frame (0.01 mm / 1000). Nothing when the picture has no size.
    std::optional<QSizeF> naturalSizeCm(PictureResolution resolution) const;

    // The picture rendered into an image of exactly pixelSize: a bitmap scaled by nearest
    // neighbour, a metafile drawn into a transparent image. Used where pixels are needed,
    // such as drawing turned pictures.
    QImage renderImage(QSize pixelSize) const;

    // Draws the picture stretched into target. With a transparent colour, a bitmap's pixels of
    // that colour are left out. Undecodable pictures draw the placeholder; the empty picture
    // draws nothing. The screen keeps a copy scaled to the size drawn; output draws the
    // whole bitmap. Copies of one picture may be drawn in several threads at once.
    void draw(QPainter& painter, const QRectF& target,
              std::optional<QRgb> transparentColour = std::nullopt, bool forOutput = false) const;

  private:
    struct Shared;

    PictureKind kind_ = PictureKind::Bitmap;
    QByteArray bytes_;
    QImage image_;
    std::shared_ptr<Shared> shared_;
};

} // namespace papyrin
