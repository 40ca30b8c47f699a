#pragma once
// Renderings of a single object for the clipboard and for export.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace papyrin {

struct ClipboardContent;

class Tsimple;

// Record, vector and bitmap renderings of the object (no bitmap for pictures, which add
// themselves); nothing when the record cannot be written.
std::optional<ClipboardContent> objectClipboardContent(Tsimple& object);
// The same, put on the clipboard.
void copyObjectToClipboard(Tsimple& object);

// The object drawn as SVG at the screen's true size, its box 0.1 cm inside the picture.
QByteArray renderObjectSvg(Tsimple& object);
// The object drawn at the current scales with a 4-pixel margin on white.
QImage renderObjectBitmap(Tsimple& object);

} // namespace papyrin
