/*
 * Scans an image row by row for the first pixel that differs from the paper colour.
 */
#include "support/ink.h"

#include <QImage>

namespace papyrin::test {

bool hasInk(const QImage& image, QColor paper) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb background = paper.rgb();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Alpha is forced to opaque on both sides, so only the RGB values take part in the
        // comparison.
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] | 0xFF000000u) != (background | 0xFF000000u)) return true;
    }
    return false;
}

} // namespace papyrin::test
