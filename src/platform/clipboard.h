#pragma once
// The system clipboard: the program's own object record, a vector rendering (SVG) and a
// bitmap rendering (PNG) of what was copied.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace papyrin {

inline constexpr const char* OwnClipboardFormat = "PapyrinFormat30";
inline constexpr const char* LegacyClipboardFormat = "AbecedarFormat30"; // read only
inline constexpr const char* SvgClipboardFormat = "image/svg+xml";
// Enhanced and old-style metafiles as other programs on this desktop offer them.
inline constexpr const char* EmfClipboardFormat = "image/x-emf";
inline constexpr const char* WmfClipboardFormat = "image/x-wmf";

struct ClipboardContent {
    QByteArray record; // one object record, empty when none
    QByteArray svg;    // vector rendering, empty when none
    QImage bitmap;     // bitmap rendering, null when none
    QByteArray emf;    // an enhanced metafile, empty when none
    QString text;      // plain text, empty when none
};

// The pictures the clipboard offers, each empty when it has none of that kind.
struct ClipboardPictures {
    QImage bitmap;
    QByteArray emf;
    QByteArray wmf;
    QByteArray svg;

    bool isEmpty() const {
        return bitmap.isNull() && emf.isEmpty() && wmf.isEmpty() && svg.isEmpty();
    }
};
ClipboardPictures clipboardPictures();

// Replaces the clipboard's content. Without an application object nothing happens.
void putOnClipboard(const ClipboardContent& content);
// The object record on the clipboard ("PapyrinFormat30" first, then the record of the
// same version under its earlier format name "AbecedarFormat30").
QByteArray clipboardRecord();
bool clipboardHasRecord();
// The bytes the clipboard holds in that format; empty when it holds none.
QByteArray clipboardData(const char* format);
// Plain text on the clipboard; empty when there is none.
QString clipboardText();
// Something paste can take: an object record, a picture or text.
bool clipboardHasPastable();

// What the clipboard offers, as the menus' states need it. Asking the clipboard costs a
// round trip to the display server when another program owns it, so the answer is kept
// until the clipboard changes: menus refreshed after every typed key stay cheap.
struct ClipboardOffer {
    bool pastable = false; // as clipboardHasPastable
    bool record = false;   // as clipboardHasRecord
    bool text = false;     // plain text that is not empty
};
ClipboardOffer clipboardOffer();

} // namespace papyrin
