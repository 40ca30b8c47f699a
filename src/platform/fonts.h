#pragma once
// Font faces as documents name them, resolved to the faces installed here. The faces of
// the originating platform map onto metric-compatible ones; a face that is not installed
// falls back to a similar installed one. Objects keep the name they were given.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>

class QColor;
class QPainter;
class QPointF;

namespace papyrin {

// The installed family that draws the named face.
QString fontFamilyFor(const QByteArray& face);
// The faces offered for choice: those documents name (the older platform's faces and the
// school faces, drawn by their stand-ins when missing) and every installed family.
QStringList documentFaceChoices();

// True when the named face is neither installed nor replaced by a metric-compatible face,
// so that a fallback of other proportions draws it.
bool faceIsMissing(const QByteArray& face);

// A font of the face with style bits (1 bold, 2 italic, 4 underline) and an em height in
// pixels; unhinted so that widths scale with the size alone.
QFont makeFont(const QByteArray& face, uint8_t style, int pixelSize);

// The font's underline under a piece of text that starts at a point of its base line and
// is width pixels wide. Drawn as one whole-pixel bar, so that the pieces of neighbouring
// runs or cells join without a gap.
void drawUnderline(QPainter& canvas, const QFont& font, const QPointF& start, double width,
                   const QColor& colour);

} // namespace papyrin
