#pragma once
// Pages rendered true to size for pictures and PDF files: export rendering, so no
// selection marks, no guide lines, no margin frame.
#include "document/render_context.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QIODevice;

namespace papyrin {

class Tsimple;

// The sheets of one output in order: the task sheet alone unless asked otherwise.
using SheetList = std::vector<SheetKind>;

// What the print and save dialogs offer: "Aufgabenblatt", "Lösungsblatt", "beides" (the
// task pages, then the solution pages).
enum class SheetChoice { Task, Solution, Both };
SheetList sheetsOf(SheetChoice choice);

// The page as a picture at the given resolution (dots per inch), on white paper, drawn in
// bands on that many threads (see drawInBands).
QImage renderPageImage(Tsimple& page, double dpi, SheetKind sheet = SheetKind::TaskSheet,
                       int threads = 1);

// The area (cm) of the page as a picture of the given pixel size: its top-left corner at
// pixel (0, 0). A null image when it cannot be made.
QImage renderPageArea(Tsimple& page, const QRectF& area, QSize pixels,
                      SheetKind sheet = SheetKind::TaskSheet);

// Every page, one PDF page each, at the paper size of the program state, as vectors; with
// several sheets, all pages of the first sheet, then all of the next. False when the file
// cannot be written; an existing file is then left as it was.
bool exportPdf(const std::vector<Tsimple*>& pages, const QString& fileName,
               const SheetList& sheets = {SheetKind::TaskSheet});
// The same onto any device.
bool writePdf(const std::vector<Tsimple*>& pages, QIODevice& device,
              const SheetList& sheets = {SheetKind::TaskSheet});

// Saves an opaque page picture as PNG, written for speed (see writeFastPng), so that a
// failure leaves an existing file as it was.
bool savePagePng(const QImage& image, const QString& fileName);

// Saves a picture in the given format (quality -1: the format's default) so that a
// failure leaves an existing file as it was.
bool saveImageFile(const QImage& image, const QString& fileName, const char* format,
                   int quality = -1);

} // namespace papyrin
