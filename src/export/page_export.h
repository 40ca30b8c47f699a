#pragma once
// Pages rendered true to size for pictures and PDF files: export rendering, so no
// selection marks, no guide lines, no margin frame.
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QIODevice;

namespace papyrin {

class Tsimple;

// The page as a picture at the given resolution (dots per inch), on white paper, drawn in
// bands on that many threads (see drawInBands).
QImage renderPageImage(Tsimple& page, double dpi, int threads = 1);

// The area (cm) of the page as a picture of the given pixel size: its top-left corner at
// pixel (0, 0). A null image when it cannot be made.
QImage renderPageArea(Tsimple& page, const QRectF& area, QSize pixels);

// Every page, one PDF page each, at the paper size of the program state, as vectors.
// False when the file cannot be written; an existing file is then left as it was.
bool exportPdf(const std::vector<Tsimple*>& pages, const QString& fileName);
// The same onto any device.
bool writePdf(const std::vector<Tsimple*>& pages, QIODevice& device);

// Saves an opaque page picture as PNG, written for speed (see writeFastPng), so that a
// failure leaves an existing file as it was.
bool savePagePng(const QImage& image, const QString& fileName);

// Saves a picture in the given format (quality -1: the format's default) so that a
// failure leaves an existing file as it was.
bool saveImageFile(const QImage& image, const QString& fileName, const char* format,
                   int quality = -1);

} // namespace papyrin
