/*
 * Pixel-level operations on QImage: rearranging pixels (mirrors and turns), recolouring (greyscale
 * and a transparent key colour), cropping with the matching box change, size reduction against a
 * byte budget, and drawing turned into device pixels. The rearrangements share one path.
 * workingCopy brings the image to one byte or one 32-bit word per pixel, movePixels allocates the
 * target and copies each pixel through a coordinate map, and finish turns former two-colour images
 * back into that format. clampCrop is meant to run before cropPixels and croppedBox, which expect
 * margins that leave at least one pixel.
 */
#include "pictures/picture_ops.h"

#include "pictures/picture_error.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace papyrin {
namespace {

// Pixel moves work on 8-bit indices or 32-bit colours; two-colour images go through 8 bits
// and come back with their palette, other formats are widened to 32 bits.
struct Working {
    QImage image;
    // Set when the source was two-colour, so that finish converts the result back to Format_Mono.
    bool wasMono = false;
};

Working workingCopy(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return {image, false};
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return {image.convertToFormat(QImage::Format_Indexed8), true};
    default:
        // Other formats such as RGB16 or RGB888 are widened to 32 bits, keeping alpha only when
        // the source has it; the result stays in the wider format.
        return {image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32),
                false};
    }
}

QImage finish(QImage result, const Working& w) {
    if (w.wasMono)
        return result.convertToFormat(QImage::Format_Mono, result.colorTable(),
                                      Qt::ThresholdDither | Qt::AvoidDither);
    return result;
}

// Builds a dstWidth x dstHeight image in which source pixel (i, j) lands at map(i, j).
template <typename Pixel, typename Map> void moveTyped(const QImage& src, QImage& dst, Map map) {
    for (int j = 0; j < src.height(); ++j) {
        const auto* row = reinterpret_cast<const Pixel*>(src.constScanLine(j));
        for (int i = 0; i < src.width(); ++i) {
            const QPoint to = map(i, j);
            // Precondition: map must send every source pixel to a point inside dst, because the
            // write is not bounds-checked.
            reinterpret_cast<Pixel*>(dst.scanLine(to.y()))[to.x()] = row[i];
        }
    }
}

template <typename Map> QImage movePixels(const QImage& image, QSize dstSize, Map map) {
    if (image.isNull()) return image;
    const Working w = workingCopy(image);
    // The new image is not filled; that works because each map used in this file hits every target
    // pixel exactly once.
    QImage dst(dstSize, w.image.format());
    // Allocation can fail for huge sizes; the source is then returned instead of a null image.
    if (dst.isNull()) return image;
    dst.setColorTable(w.image.colorTable());
    dst.setDotsPerMeterX(image.dotsPerMeterX());
    dst.setDotsPerMeterY(image.dotsPerMeterY());
    if (w.image.depth() == 8)
        moveTyped<uchar>(w.image, dst, map);
    else
        moveTyped<QRgb>(w.image, dst, map);
    return finish(dst, w);
}

} // namespace

QImage transformPixels(const QImage& image, int kind) {
    const int w = image.width(), h = image.height();
    switch (kind) {
    case 0:
        return movePixels(image, {w, h}, [h](int i, int j) { return QPoint(i, h - 1 - j); });
    case 1:
        return movePixels(image, {w, h}, [w](int i, int j) { return QPoint(w - 1 - i, j); });
    case 2:
        // Example: a 4 x 2 image (w = 4, h = 2) gives a 2 x 4 image; source (0, 0) lands at (1, 3)
        // and source (3, 1) lands at (0, 0).
        return movePixels(image, {h, w},
                          [w, h](int i, int j) { return QPoint(h - 1 - j, w - 1 - i); });
    case 3:
        return movePixels(image, {h, w}, [](int i, int j) { return QPoint(j, i); });
    default:
        return image;
    }
}

QImage mirrorPixels(const QImage& image, bool topBottom, bool leftRight) {
    const int w = image.width(), h = image.height();
    if (topBottom && leftRight)
        return movePixels(image, {w, h},
                          [w, h](int i, int j) { return QPoint(w - 1 - i, h - 1 - j); });
    if (topBottom) return transformPixels(image, 0);
    if (leftRight) return transformPixels(image, 1);
    return image;
}

QImage quarterTurn(const QImage& image) {
    // Destination (i, j) takes source (width-1-j, i): source (x, y) lands at (y, width-1-x).
    const int w = image.width(), h = image.height();
    // Example for a 3 x 2 image: source (0, 0) lands at (0, 2) and source (2, 1) lands at (1, 0),
    // in a 2 x 3 result.
    return movePixels(image, {h, w}, [w](int x, int y) { return QPoint(y, w - 1 - x); });
}

QImage toGreyscale(const QImage& image) {
    if (image.isNull()) return image;
    // Reading any format through RGB32 lets the loop see one QRgb per pixel.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    QImage grey(src.size(), QImage::Format_Indexed8);
    if (grey.isNull()) return image;
    QList<QRgb> palette(256);
    for (int k = 0; k < 256; ++k)
        palette[k] = qRgb(k, k, k);
    grey.setColorTable(palette);
    grey.setDotsPerMeterX(image.dotsPerMeterX());
    grey.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < src.width(); ++x)
            out[x] = uchar((qRed(in[x]) + qGreen(in[x]) + qBlue(in[x])) / 3);
    }
    return grey;
}

QRgb automaticTransparentColor(const QImage& image) {
    if (image.isNull()) return qRgb(0, 0, 0);
    // For indexed images pixel() looks up the palette, so the result is a colour in every format.
    return image.pixel(0, image.height() - 1);
}

QImage withTransparentColor(const QImage& image, QRgb colour) {
    if (image.isNull()) return image;
    // Non-premultiplied ARGB32 keeps each pixel's RGB bits independent of its alpha, so the masked
    // comparison sees the plain colour.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colour & 0x00FFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Matching pixels become transparent black; all other pixels keep their alpha.
            if ((row[x] & 0x00FFFFFF) == key) row[x] = 0;
        }
    }
    return out;
}

CropMargins clampCrop(QSize pixels, CropMargins m) {
    const int w = pixels.width(), h = pixels.height();
    // An image without pixels gets all-zero margins.
    if (w <= 0 || h <= 0) return {};
    m.left = std::clamp(m.left, 0, w - 1);
    m.top = std::clamp(m.top, 0, h - 1);
    // At least one column and one row stay: a bitmap without pixels would leave an
    // invisible object behind.
    m.right = std::clamp(m.right, 0, w - 1 - m.left);
    m.bottom = std::clamp(m.bottom, 0, h - 1 - m.top);
    return m;
}

QImage cropPixels(const QImage& image, CropMargins m) {
    // All-zero margins give back the image itself, without calling copy.
    if (image.isNull() || m.isNull()) return image;
    return image.copy(m.left, m.top, image.width() - m.left - m.right,
                      image.height() - m.top - m.bottom);
}

QRectF croppedBox(const QRectF& box, QSize pixels, CropMargins m) {
    const double w = pixels.width(), h = pixels.height();
    if (w <= 0 || h <= 0 || m.isNull()) return box;
    const double newW = w - m.left - m.right, newH = h - m.top - m.bottom;
    // Example: a box 10 cm wide over 100 pixels, with left 20 and right 30, moves right by 2 cm
    // and becomes 5 cm wide, so each cm still spans 10 pixels.
    return QRectF(box.x() + m.left * box.width() / w, box.y() + m.top * box.height() / h,
                  box.width() * newW / w, box.height() * newH / h);
}

int reductionBitsPerPixel(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return image.colorCount() <= 16 ? 4 : 8;
    default:
        return 24;
    }
}

QSize reducedBitmapSize(QSize pixels, int bitsPerPixel, qint64 limitBytes) {
    if (pixels.isEmpty() || limitBytes <= 0 || bitsPerPixel <= 0) return pixels;
    // height * (width / 8) * bits is the data size in bytes, and dividing both sides by d scales
    // it by 1/d². Example: 4000 x 3000 at 24 bits is 36,000,000 bytes; with a limit of 9,000,000,
    // d is 2 and the size becomes 2000 x 1500, whose data is exactly 9,000,000 bytes.
    const double d = std::sqrt(double(pixels.height()) * (double(pixels.width()) / 8) *
                               bitsPerPixel / double(limitBytes));
    // A d at or below 1 means the data already fits; the negated form also keeps the size for a
    // NaN.
    if (!(d > 1)) return pixels;
    return QSize(std::max(1, nearest(pixels.width() / d)),
                 std::max(1, nearest(pixels.height() / d)));
}

QImage reduceLargeBitmap(const QImage& image, qint64 limitBytes) {
    const QSize size = reducedBitmapSize(image.size(), reductionBitsPerPixel(image), limitBytes);
    if (size == image.size()) return image;
    // Ignoring the aspect ratio is harmless here, because both sides were already divided by the
    // same d.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

RotatedImage sampleRotated(const QImage& source, const QRectF& rawBox, int angleTenths,
                           const QRect& clip, double scaleX, double scaleY) {
    const QRectF box = rawBox.normalized();
    if (source.isNull() || box.isEmpty() || !(scaleX > 0) || !(scaleY > 0)) return {};
    // Tenths of a degree to radians: 900 tenths is pi/2.
    const double theta = angleTenths * std::numbers::pi / 1800.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const QPointF centre = box.center();

    // The turned corners, in cm relative to the centre, then back to device pixels.
    const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QPointF& p : corners) {
        // Dividing by the scales turns device pixels into cm, so the turn happens in cm before the
        // result is scaled back to pixels.
        const double dx = (p.x() - centre.x()) / scaleX, dy = (p.y() - centre.y()) / scaleY;
        const double x = centre.x() + (dx * c + dy * s) * scaleX;
        const double y = centre.y() + (dy * c - dx * s) * scaleY;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) ||
        !std::isfinite(maxY))
        return {};
    // Coordinates beyond 1e9 are refused before the int conversions below, which need values
    // within int range.
    if (std::max(std::abs(minX), std::abs(maxX)) > 1e9 ||
        std::max(std::abs(minY), std::abs(maxY)) > 1e9)
        return {};
    // Sines and cosines of right angles are not exact; a corner a hair beyond a pixel border
    // must not add a row or column of pixels.
    constexpr double eps = 1e-7;
    // Example: a box from (0, 0) to (10, 4) turned by 900 has corners from (3, -3) to (7, 7),
    // which gives 4 x 10 pixels: columns 3 to 6 and rows -3 to 6. Without eps, a corner computed
    // as 2.9999999 would add column 2.
    QRect bounds(QPoint(int(std::floor(minX + eps)), int(std::floor(minY + eps))),
                 QPoint(int(std::ceil(maxX - eps)) - 1, int(std::ceil(maxY - eps)) - 1));
    if (!clip.isNull()) bounds = bounds.intersected(clip);
    // The output is capped with the same limit as decoded pictures, so a huge box or scale cannot
    // demand unbounded memory.
    if (bounds.isEmpty() || !fitsDecodeLimit(bounds.width(), bounds.height())) return {};

    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return {};
    // Device pixels whose turned-back centre falls outside the box are skipped below and stay
    // transparent.
    out.fill(Qt::transparent);
    const double fx = src.width() / box.width(), fy = src.height() / box.height();
    for (int py = 0; py < out.height(); ++py) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(py));
        // Sampling at pixel centres (+0.5) keeps the result symmetric about the box centre.
        const double dy = (bounds.top() + py + 0.5 - centre.y()) / scaleY;
        for (int px = 0; px < out.width(); ++px) {
            const double dx = (bounds.left() + px + 0.5 - centre.x()) / scaleX;
            // Turning back by -angle: the rotation formula with sin(-theta) = -sin(theta).
            const double u = centre.x() + (dx * c - dy * s) * scaleX - box.left();
            const double v = centre.y() + (dy * c + dx * s) * scaleY - box.top();
            if (u < 0 || v < 0 || u >= box.width() || v >= box.height()) continue;
            // The half-open test above keeps u * fx below the width in exact arithmetic; std::min
            // catches floating rounding that would still reach it.
            const int sx = std::min(src.width() - 1, int(u * fx));
            const int sy = std::min(src.height() - 1, int(v * fy));
            row[px] = reinterpret_cast<const QRgb*>(src.constScanLine(sy))[sx];
        }
    }
    // topLeft can be negative when the turned picture reaches above or left of the device origin
    // and no clip cuts it off.
    return {out, bounds.topLeft()};
}

} // namespace papyrin
