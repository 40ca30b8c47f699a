#pragma once
// Operations on the pixels of bitmap pictures: mirroring, quarter turns, greyscale,
// transparency, cropping, size reduction and rotated drawing.
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace papyrin {

// The object's own pixel transforms, by kind:
//   0 mirror top-bottom: rows j and height-1-j change places;
//   1 mirror left-right: columns i and width-1-i change places;
//   2 a new height x width image where source pixel (i, j) goes to (height-1-j, width-1-i);
//   3 a new height x width image where source pixel (i, j) goes to (j, i).
// Any other kind gives the image unchanged.
QImage transformPixels(const QImage& image, int kind);

// The picture dialog's mirror: both directions, or one of them, or none.
QImage mirrorPixels(const QImage& image, bool topBottom, bool leftRight);

// A quarter turn anticlockwise: a height x width image with pixel (i, j) taken from source
// pixel (width-1-j, i).
QImage quarterTurn(const QImage& image);

// An 8-bit image with a 256-entry grey palette (entry k is grey k) in which each pixel is
// the grey (R + G + B) / 3, with integer division.
QImage toGreyscale(const QImage& image);

// The colour that counts as transparent in automatic mode: the bottom-left pixel's.
QRgb automaticTransparentColor(const QImage& image);

// A copy in which every pixel of the given colour (alpha ignored) is fully transparent.
QImage withTransparentColor(const QImage& image, QRgb colour);

// Pixel counts cut away at each side of a bitmap.
struct CropMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const CropMargins&, const CropMargins&) = default;
};

// Brings requested margins within a bitmap of the given size: negative counts become 0, a
// left (top) count reaching the width (height) becomes width - 1 (height - 1), and the
// right (bottom) count is cut so that at least one column (row) remains.
CropMargins clampCrop(QSize pixels, CropMargins requested);

// The part of the image that clamped margins leave.
QImage cropPixels(const QImage& image, CropMargins clamped);

// The object's box (x, y, width, height in cm) after cutting clamped margins from a bitmap of
// the given size, so that the remaining part keeps its scale and its place on the page. A
// bitmap without pixels leaves the box unchanged.
QRectF croppedBox(const QRectF& box, QSize pixels, CropMargins clamped);

// Bits per pixel that the size reduction counts: 1 for two-colour images, 4 for indexed
// images of up to 16 colours, 8 for other indexed images, 24 for everything else.
int reductionBitsPerPixel(const QImage& image);

// The size a bitmap is reduced to so that its data stays near limitBytes:
// d = sqrt(height * (width / 8) * bitsPerPixel / limit); when d > 1 the size becomes
// nearest(width / d) x nearest(height / d) (at least 1 x 1), otherwise it is unchanged.
QSize reducedBitmapSize(QSize pixels, int bitsPerPixel, qint64 limitBytes);

// The image scaled down to reducedBitmapSize (smoothly), or unchanged.
QImage reduceLargeBitmap(const QImage& image, qint64 limitBytes);

// A picture drawn turned by angleTenths (tenths of a degree, anticlockwise on the page) about
// the centre of box (device pixels): image covers the bounding box of the four turned
// corners, limited to clip when clip is not null, and is transparent outside the turned
// box; topLeft is where it goes on the device. Each device pixel takes the source pixel at
// the proportional position of its centre turned back into the box (nearest neighbour).
// scaleX/scaleY (device pixels per cm) make the turn happen in cm when they differ.
struct RotatedImage {
    QImage image;
    QPoint topLeft;
};
RotatedImage sampleRotated(const QImage& source, const QRectF& box, int angleTenths,
                           const QRect& clip = QRect(), double scaleX = 1.0, double scaleY = 1.0);

} // namespace papyrin
