#pragma once
// Letters blended by the program itself where that gives exactly what Qt's text drawing
// would, and faster: each glyph's coverage is drawn once by Qt into a small image and
// kept; placing a letter is then a blend of several pixels at once, with the rounding of
// Qt's blend of a solid pen's glyphs onto an opaque image. Qt fills larger letters as
// outlines; those are left to it.
#include <QGlyphRun>
#include <QImage>
#include <QPoint>
#include <QRgb>

#include <memory>

class QPainter;

namespace papyrin {

// The image and the whole-pixel offset a painter draws into, when it draws opaque pixels
// of an RGB32 image without a clip, with a whole-pixel translation at most, smoothed text
// and the plain source-over mode; else null.
QImage* plainImageTarget(const QPainter& canvas, QPoint& offset);

// The coverage of the glyphs blended so far, by font. Fonts belong to the thread that made
// them: one thread uses it.
class GlyphCoverage {
  public:
    GlyphCoverage();
    ~GlyphCoverage();
    GlyphCoverage(const GlyphCoverage&) = delete;
    GlyphCoverage& operator=(const GlyphCoverage&) = delete;

    // Blends the glyphs of the run, in the opaque colour, with the run's positions (whole
    // pixels) taken from origin, into the image (RGB32), clipped to it. False, with
    // nothing drawn, for letters too large for that.
    bool blend(QImage& target, QPoint origin, const QGlyphRun& run, QRgb colour);

  private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

} // namespace papyrin
