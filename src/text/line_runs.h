#pragma once
// The characters of a text's lines made ready for the painter: per line, runs of equal
// attributes with their font, glyphs and pixel positions relative to the text's pixel
// corner. Shaping a run (font, raw font, glyph indexes, the outlines of a school face) is
// the costly part of drawing a text, so the prepared lines are kept, keyed by everything
// that changes them but the line's top: the line's characters and their places across,
// the text's own attributes,
// the selection inside the line while it is edited, the drawing's scales, target and
// sheet kind, and the drawing thread (fonts belong to the thread that made them). A line
// that did not change is painted again without being shaped again.
#include "document/render_context.h"
#include "text/glyph_blend.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QPainter;

namespace papyrin {

class ttext;

// One run of a line, ready to paint at the text's pixel corner. A line that only moved up
// or down (a line break above it came or went) keeps its runs: they are painted shifted
// by the rows their top moved, computed as for a run prepared anew.
struct PreparedRun {
    int32_t top = 0; // rows of the run's top when it was prepared
    // The rows [inkTop, inkEnd) it paints in, when it was prepared.
    int32_t inkTop = 0, inkEnd = 0;
    // What the top is computed from besides the line's top (cm): the run's baseline
    // shift, the line's ascent and the run font's own ascent.
    double shift = 0, lineAscent = 0, ownAscent = 0;
    bool fitted = false; // a school face drawn by its fitted stand-in (ink), else run
    QGlyphRun run;       // positions relative to the corner
    QPainterPath ink;    // likewise
    QFont font;          // for the underline
    QColor colour;
    uint8_t style = 0;      // 1 bold, 4 underline
    bool outline = false;   // letters drawn as a rim
    QPointF underlineStart; // relative to the corner
    double underlineWidth = 0;
    bool selected = false; // inverted while the text is edited
    QRect selection;       // relative to the corner
    // A gap on the task sheet: only its writing line, no letters.
    bool blank = false;
    QRect gapLine; // relative to the corner
    // A gap on the screen: a light tint under its letters.
    QRect tintArea; // relative to the corner; empty for no tint
    QColor tint;
};

using PreparedLine = std::vector<PreparedRun>;

class LineRunCache {
  public:
    LineRunCache() = default;
    // A copy of a text starts with an empty cache.
    LineRunCache(const LineRunCache&) {}
    LineRunCache& operator=(const LineRunCache&) { return *this; }

    // Paints the characters of the text's lines that reach into the rows [top, bottom)
    // (relative to the corner; all lines when top > bottom), the corner at (ox, oy).
    void paint(QPainter& canvas, const ttext& text, const RenderContext& rc, int32_t ox, int32_t oy,
               int32_t top, int32_t bottom);
    // Forgets every prepared line.
    void clear();
    // The line from..last of the text drawn for rc: its key (equal keys draw the same at
    // the same top) and the rows [top, end) it paints in, relative to the corner (empty
    // when it paints nothing). A line not prepared yet is prepared for the next paint.
    QByteArray lineInk(const ttext& text, const RenderContext& rc, int from, int last, int32_t& top,
                       int32_t& end);

  private:
    struct Entry {
        PreparedLine line;
        uint64_t used = 0;
    };
    QHash<QByteArray, Entry> lines_;
    // The glyphs the drawing thread of the program's window blended itself.
    std::unique_ptr<GlyphCoverage> coverage_;
    uint64_t generation_ = 0;
    std::mutex guard_;
};

// Shapes the characters from..to (one run of equal attributes) of the text.
PreparedRun prepareRun(const ttext& text, const RenderContext& rc, int from, int to);
// Rows of the top of a run in a line whose top is lineTop (cm).
int32_t runTop(const PreparedRun& run, double lineTop, double scaleY);
// Paints a prepared run with the text's corner at (ox, oy); plain letters through the
// glyph coverage, when given, where that draws what Qt would.
void paintRun(QPainter& canvas, const PreparedRun& run, int32_t ox, int32_t oy,
              GlyphCoverage* coverage = nullptr);

} // namespace papyrin
