#pragma once
// The text object: rich text in a box of the page, word-wrapped, laid out with margins,
// line spacing and alignment, optionally on a school ruling (handwriting bands or cells).
// The inherited pen colour is the text colour; pen style and width draw the ruling lines.
#include "document/simple_line.h"
#include "text/char_with_attr.h"
#include "text/text_metrics.h"

#include <QByteArray>

#include <climits>

#include "text/line_runs.h"
#include <memory>

#include <mutex>
#include <vector>

namespace papyrin {

// A cell format entry of the size boxes ("5x7": cell width and height in mm): sets the
// default cell size and a font size whose ascent fills the cell height and whose digits
// fit the cell width. False when the entry is not such a format.
bool ApplyCellFormat(const QString& entry);

// Ruling kinds.
enum RulingKind : uint8_t {
    RulingNone = 0,
    RulingPlain = 1,
    RulingSchoolTwoBands = 2,
    RulingSchoolLowerBand = 3,
    RulingSchoolBaseLine = 4,
    RulingSchoolTwoBandsDotted = 5,
    RulingSchoolLowerBandDotted = 6,
    RulingCells = 7,
    RulingDigitCells = 8,
    RulingAllCells = 9,
};

// Kinds of ApplyDefault that text objects understand (besides line width and style).
enum TextAttributeKind : uint8_t {
    ApplyLineWidth = 0,
    ApplyLineStyle = 1,
    ApplyLineColour = 2,
    ApplyFillColour = 3,
    ApplyAlignment = 9,
    ApplyTextStyle = 10,
    ApplySize = 11,
    ApplyRuling = 12,
    ApplyFace = 13,
    ApplyAll = 14,
    ApplyAllToText = 15,
    ApplyMargins = 17,
};

// A caret before a character: pixels relative to the object's pixel box.
struct CaretPlace {
    int32_t x = 0;
    int32_t top = 0;
    int32_t height = 0;
};

class ttext : public TSimpleLine {
  public:
    static constexpr uint8_t Code = 8;

    // A new object with the current text attributes.
    ttext();
    // Reads the record after the type code.
    explicit ttext(Stream& stream);

    double FontSize = 12; // points
    std::vector<TcharWithAttr> Chars;
    int32_t RulingColour = 0;
    int32_t VCenter = 0;   // 1: lines centred vertically in their cells
    uint8_t FontStyle = 0; // 1 bold, 2 italic, 4 underline
    bool OutlineDefault = false;
    bool LeftEdge = true;
    bool RightEdge = true;
    QByteArray FontName = "Arial";
    double CellWidth = 0.5;
    double CellHeight = 0.5;
    double SuperShift = 0.4;
    double SubShift = -0.3;
    double IndexScale = 0.6;
    double InnerLeft = 0.1, InnerRight = 0.1, InnerTop = 0.1, InnerBottom = 0.1;
    double FirstLineExtra = 0;      // room above the first line for raised characters
    int32_t LineSpacing = 120;      // per cent of the font height
    uint8_t Alignment = 0;          // 0 left, 1 right, 2 centred
    double Ascent = 0, Descent = 0; // of the base font, cm
    bool AutoFit = true;            // the next fit starts from an empty box
    uint8_t Ruling = RulingPlain;
    int32_t SelStart = 0, SelEnd = 0, CaretPos = 0; // while the object is edited
    uint8_t FixedSize = 3;                          // 0: re-wrap at the box width after every edit
    uint8_t ReservedByte = 3;
    bool Editing = false; // the editing control is bound to the object

    // Page object operations.
    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void EndTrack(uint8_t keys) override;
    void UpdatePixelsAt(double scaleX, double scaleY) override;
    std::unique_ptr<Tsimple> CopyForOutput() override;
    void CollectColours(QStringList& list, bool select) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;

    // Layout.
    void Relayout();
    // Re-wraps the word around index and onwards while the line breaks keep moving.
    void RelayoutAround(int index);
    // Lays out every character whose cache is not valid.
    void LayoutAll();
    // The characters an edit left to be laid out since the last layout: from the start of
    // the first such line to the end of the last, or false when there are none. The whole
    // text when it was changed behind the editing operations' back.
    bool UnlaidRange(int& first, int& last) const;
    // For drawing a part of the laid-out text: the start of the first line that may reach
    // into the pixel rows from `top` on, and whether a line that begins below `bottom`
    // (pixels relative to the text's corner, scaleY pixels per cm) ends the lines that
    // may. Without tops that grow line by line, every line may.
    int FirstLineReaching(double scaleY, int32_t top) const;
    bool BelowRows(const TcharWithAttr& lineStart, double scaleY, int32_t bottom) const;
    // How the last layout that had work left the lines after the ones it laid out anew:
    // every character from `from` on kept its layout but its top, which moved by `by` cm
    // (0: the lines stayed; `from` the character count: there are none). False when it
    // laid out anew or moved lines in more than one place.
    bool LastMove(int& from, double& by) const;
    // Counts the layouts that had work, so that a caller can tell which one it sees.
    uint64_t LayoutCount() const { return layoutCount_; }
    // Each line's top lies below the one before (so lines can be found by their tops).
    bool TopsGrow() const;
    // No line reaches farther above or below its top than this (cm).
    double ReachCap() const { return reachCap_; }
    // The first and the last character of the line that holds index.
    int LineBegin(int index) const;
    int LineEnd(int index) const;
    // The line from..last drawn for rc: its key (equal keys draw the same at the same top)
    // and the rows [top, end) it paints in, relative to the corner.
    QByteArray LineInk(const RenderContext& rc, int from, int last, int32_t& top,
                       int32_t& end) const {
        return runs_.lineInk(*this, rc, from, last, top, end);
    }
    void FitBox();
    // Invalidates the caches of a range, widened to whole lines.
    void ClearCaches(int from = 0, int to = -1);
    bool IsCellChar(int index) const;
    bool HasCellRuling() const;
    bool HasSchoolRuling() const { return Ruling >= 2 && Ruling <= 6; }
    // Typographic quotes for the characters from..to-1 (to -1: the end).
    void ApplySubstitution(int from, int to);

    // Text operations.
    void SetPlainText(const QByteArray& text);
    // The text of other programs: LF, CR LF and CR each end a paragraph, mathematical
    // characters keep their form in the Symbol face. Returns the characters left out.
    QString SetUnicodeText(const QString& text);
    QByteArray PlainText(bool lineBreaks) const;
    // The text of each run of gap characters, in order.
    QStringList GapTexts() const;
    bool HoldsSolution() const override;
    void InsertChar(int index, const TcharWithAttr& c);
    void DeleteChar(int index);
    void SetSize(double points);
    // Writes the object's attributes into the current text attributes.
    void PublishAttributes();
    // The character index nearest to a point (pixels relative to the pixel box).
    int HitPoint(int32_t x, int32_t y);
    CaretPlace CaretAt(int index);

    // The font a character is measured with.
    const MeasuredFont& FontOf(const TcharWithAttr& c) const;
    QByteArray FaceOf(const TcharWithAttr& c) const {
        return c.CharFont ? c.CharFont->Name : FontName;
    }
    uint8_t StyleOf(const TcharWithAttr& c) const {
        return c.CharFont ? c.CharFont->Style : FontStyle;
    }
    int32_t ColorOf(const TcharWithAttr& c) const {
        return c.CharFont ? c.CharFont->Color : PenColor;
    }
    // The writing line that stands for the gap of the characters from `at` on the task
    // sheet, from x = left to right, in pixels relative to the text's corner.
    QRect GapLine(const RenderContext& rc, int at, int32_t left, int32_t right) const;
    // Natural width of a character, cm.
    double CharWidthCm(const TcharWithAttr& c) const;
    // Width of a character for word wrap: a cell for cell characters.
    double WrapWidth(int index) const;
    // Line pitch of the base font, cm.
    double BasePitch() const { return FontSize * 0.035 * LineSpacing / 100.0; }

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    friend std::unique_ptr<ttext> readTextV20(Stream& stream);
    friend PreparedRun prepareRun(const ttext& text, const RenderContext& rc, int from, int to);
    friend std::unique_ptr<ttext> readKaroV20(Stream& stream);

    struct LayoutState {
        double x = 0, t = 0, h = 0, a = 0;
        bool lineStart = true;
        bool firstLine = true;
    };
    void LayoutStep(int index, LayoutState& s);
    void BeginLine(int index, LayoutState& s, bool probe);
    double LineTop(double a, const LayoutState& s) const;
    double LineStartX(int index) const;
    double LineWidth(int index) const;
    // Sets soft breaks from start on; a local wrap stops once a break past stopAfter falls
    // where one was before. Returns the last index it changed.
    int Wrap(int start, int stopAfter, bool local);
    bool IsBreakSpace(const TcharWithAttr& c) const;
    bool IsBreakOpportunity(const TcharWithAttr& c) const;
    void MeasureBaseFont();
    void ScaleContent(double f);
    void ApplyKind(uint8_t kind);
    bool HasSelection() const { return Editing && SelStart < SelEnd; }
    // Everything drawn for the text itself.
    void DrawRuling(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy);
    void DrawSchoolRuling(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy);
    void DrawCellGrid(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy);
    // The characters of the lines that reach into the rows [top, bottom) of the text
    // (every line when top > bottom).
    void DrawText(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy, int32_t top,
                  int32_t bottom);

    // What the next layout has to look at: every character before unlaidFrom_ and after
    // unlaidTo_ is laid out, as long as the text still has unlaidCount_ characters (every
    // edit clears the caches it touches, and that takes the count; a text changed behind
    // its back is laid out from the start). unlaidFrom_ > unlaidTo_: nothing to do.
    int unlaidFrom_ = 0, unlaidTo_ = INT_MAX, unlaidCount_ = -1;
    // The characters laid out anew since the box was last fitted (whose ends the fit
    // has not seen yet).
    int unfitFrom_ = 0, unfitTo_ = INT_MAX;
    double fitWidth_ = -1; // the box's width after that fit
    // No line of the text reaches farther above or below its top than this (cm): the
    // largest line height or character size laid out, so that drawing finds the lines of
    // a part of the text without looking at the others.
    double reachCap_ = 0;
    // What LastMove tells; lastMoveFrom_ < 0 for nothing.
    int lastMoveFrom_ = -1;
    double lastMoveBy_ = 0;
    uint64_t layoutCount_ = 0;
    void MarkUnlaid(int from, int to);
    // Moves the tops of the characters from `from` on (if by) and records it for LastMove.
    void NoteMove(int from, double by, bool& moves);

    // Held while drawing lays the text out, so that drawers in several threads share it.
    std::mutex layoutGuard_;
    // The lines made ready for the painter, kept for the next drawing.
    mutable LineRunCache runs_;
};

} // namespace papyrin
