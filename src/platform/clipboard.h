#pragma once
// The system clipboard: the program's own object record, a vector rendering (SVG) and a
// bitmap rendering (PNG) of what was copied.
#include <QByteArray>
#include <QImage>

namespace papyrin {

inline constexpr const char* OwnClipboardFormat = "PapyrinFormat30";
inline constexpr const char* LegacyClipboardFormat = "AbecedarFormat30"; // read only
inline constexpr const char* SvgClipboardFormat = "image/svg+xml";

struct ClipboardContent {
    QByteArray record; // one object record, empty when none
    QByteArray svg;    // vector rendering, empty when none
    QImage bitmap;     // bitmap rendering, null when none
};

// Replaces the clipboard's content. Without an application object nothing happens.
void putOnClipboard(const ClipboardContent& content);
// The object record on the clipboard (own format first, then the older program's).
QByteArray clipboardRecord();
bool clipboardHasRecord();

} // namespace papyrin
