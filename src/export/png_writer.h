#pragma once
// A page picture written as PNG for speed: an opaque page has no alpha channel, so its
// pixels go out as RGB; each row unfiltered and the whole at the encoder's fastest level.
// On pages of line drawings on white paper this writes several times faster than the
// encoder's default settings, and the file is no larger (measured on a page of 3,000
// ellipses: 1.71 MB at about 0.2 s against 1.93 MB at about 1 s); on photographs the file
// grows by up to about a third.
#include <QIODevice>
#include <QImage>

namespace papyrin {

// Writes the picture (any format; its pixels are taken as opaque) with its resolution.
// False when the device fails.
bool writeFastPng(const QImage& image, QIODevice& device);

} // namespace papyrin
