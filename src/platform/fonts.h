#pragma once
// Font faces as documents name them, resolved to the faces installed here. The faces of
// the originating platform map onto metric-compatible ones; a face that is not installed
// falls back to a similar installed one. Objects keep the name they were given.
#include <QByteArray>
#include <QFont>
#include <QString>

#include <cstdint>

namespace papyrin {

// The installed family that draws the named face.
QString fontFamilyFor(const QByteArray& face);

// A font of the face with style bits (1 bold, 2 italic, 4 underline) and an em height in
// pixels; unhinted so that widths scale with the size alone.
QFont makeFont(const QByteArray& face, uint8_t style, int pixelSize);

} // namespace papyrin
