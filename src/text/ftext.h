#pragma once
// Formula text: a grid of fixed-width cells in rows of half the line height, so that
// super- and subscripts live in the rows above and below. Every cell holds a character and
// an attribute word. Made by the formula editor; on the page it is only drawn, stored,
// moved and scaled.
#include "document/simple.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace papyrin {

// Bits of a formula character's attribute word.
namespace FormulaAttr {
constexpr uint16_t Bold = 1;
constexpr uint16_t Italic = 2;
constexpr uint16_t Underline = 4;
constexpr uint16_t VectorArrow = 8;
constexpr uint16_t Small = 16;
// The special font set: bits 5-7 (0 the normal face).
inline int fontSet(uint16_t a) {
    return (a >> 5) & 7;
}
// Fine offsets in fourteenths of a cell, signed 4-bit.
inline int signedNibble(int v) {
    return v >= 8 ? v - 16 : v;
}
inline int fineX(uint16_t a) {
    return signedNibble((a >> 8) & 15);
}
inline int fineY(uint16_t a) {
    return signedNibble((a >> 12) & 15);
}
} // namespace FormulaAttr

struct TTextLine {
    static constexpr int MaxLength = 160;
    QByteArray Text;                  // column 1 first
    std::vector<uint16_t> Attributes; // one word per character
};

class TFText : public Tsimple {
  public:
    static constexpr uint8_t Code = 55;

    TFText();
    // Reads the record after the type code; the older layout has 6-byte reals in its base.
    TFText(Stream& stream, RecordFormat format);

    std::vector<TTextLine> Rows;
    int16_t CellPixelWidth = 0;  // trunc(CharWidth x scale) + 1
    int16_t FontPixelHeight = 0; // round(RowPitch x 2.4 x scale)
    // The last clip test: rows and columns touched (1-based).
    int16_t FirstRow = 0, LastRow = 0, FirstColumn = 0, LastColumn = 0;
    PixelRect VisibleRect;

    // The lengths are held as 6-byte reals in records; values are kept as such.
    double CharWidth() const { return CharWidth_; }
    double RowPitch() const { return RowPitch_; }
    void SetCharWidth(double cm);
    void SetRowPitch(double cm);

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void InvertHandles() override {}
    void UpdatePixelsAt(double scaleX, double scaleY) override;
    bool HitTest(int32_t, int32_t) override { return false; }
    uint8_t HitZone(int32_t, int32_t) override { return 0; }
    void SetBounds(double x, double y, double width, double height) override;

    // The rows and columns a pixel rectangle (page pixels, object drawn at dx, dy) touches;
    // true when a character lies there.
    bool ClipTest(const PixelRect& clip, int32_t dx, int32_t dy);
    // Box: the longest row's cells wide (never narrower than it is), the rows high.
    void FitToRows();

    // The rows and columns (1-based) a pixel rectangle touches at the given scales.
    struct Cells {
        int16_t firstRow, lastRow, firstColumn, lastColumn;
    };
    Cells CellsIn(const PixelRect& clip, double scaleX, double scaleY, int32_t dx,
                  int32_t dy) const;

    // Draws the characters of those rows and columns (clamped to the rows and their
    // lengths) without setting up the painter; the formula editor repaints changed cells so.
    void DrawCells(QPainter& canvas, const RenderContext& rc, const Cells& cells, int32_t dx,
                   int32_t dy);

    // A formula text from the editor's rows: trailing blanks and trailing empty rows are cut.
    static std::unique_ptr<TFText> FromRows(const std::vector<TTextLine>& rows, double charWidth,
                                            double rowPitch, double x, double y);

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    void ReadContent(Stream& stream);
    void DrawCharacter(QPainter& canvas, const RenderContext& rc, int row, int column, int32_t dx,
                       int32_t dy);
    double CharWidth_ = 0.254;
    double RowPitch_ = 0.177;
};

// The formula caption of a version-20 group record (base record in the older layout, then
// the formula content); null when every row is empty.
std::unique_ptr<TFText> readFTextV20(Stream& stream);

// The oldest format's formula text: a character block and an attribute block, each made of
// the marker 46, a word, the line count, the byte count, the line offsets and the bytes.
// Null when every row is empty. Throws ReadError.
std::unique_ptr<TFText> readFTextV10(Stream& stream);

// Ascent over height of the formula face ("Courier New"), measured once.
double formulaAscentRatio();

} // namespace papyrin
