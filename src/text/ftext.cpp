/*
 * Holds a formula text as rows of Windows-1252 characters with a 16-bit attribute word per
 * character, laid on a cell grid of CharWidth_ by RowPitch_ cm. The content is read and written as
 * two 6-byte reals and a counted list of rows, each a sized short string followed by attribute
 * words; the version 1.0 format is read as two blocks, one of character lines and one of attribute
 * bytes. UpdatePixelsAt derives the cell width and font height in pixels, which Draw passes
 * through DrawCells to DrawCharacter per cell. A character whose attribute names a font set is
 * drawn with the face and code that fontSets() gives for its key.
 */
#include "text/ftext.h"

#include "document/program_state.h"
#include "document/stream.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windows1252.h"
#include "text/font_set.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <mutex>

namespace papyrin {
namespace {

const QByteArray FormulaFace = "Courier New";
// Small characters are drawn at this share of the cell's width and height.
constexpr double SmallFactor = 0.8;

// A value as a 6-byte real holds it.
double asReal48(double v) {
    // Rounding through the 6-byte real makes a set pitch equal what a write and a later read would
    // give.
    uint8_t b[6];
    doubleToReal48(v, b);
    return real48ToDouble(b);
}

int16_t toInt16(double v) {
    // Checked before the cast, so an out-of-range size throws ArithmeticError instead of
    // converting; UpdatePixelsAt catches it.
    if (!std::isfinite(v) || v > 32767 || v < -32768)
        throw ArithmeticError("pixel size out of range");
    return static_cast<int16_t>(v);
}

// Em height for a font whose cell (ascent + descent) is the given pixel height.
int emForCellHeight(const QByteArray& face, int cellHeight) {
    // The ratio is measured once per face at a 1000-pixel em: if ascent plus descent were 1250, a
    // 20-pixel cell asks for an em of 16.
    static QHash<QByteArray, double> ratio;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard); // drawers in several threads ask
    auto it = ratio.constFind(face);
    if (it == ratio.constEnd()) {
        const QFontMetricsF fm(makeFont(face, 0, 1000));
        it = ratio.insert(face, 1000.0 / (fm.ascent() + fm.descent()));
    }
    return std::max(1, nearest(cellHeight * *it));
}

bool isLetter(uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

} // namespace

double formulaAscentRatio() {
    // Measured once: the share of the formula face's cell that lies above its base line.
    static const double b = [] {
        const QFontMetricsF fm(makeFont(FormulaFace, 0, 1000));
        return fm.ascent() / (fm.ascent() + fm.descent());
    }();
    return b;
}

TFText::TFText() {
    TypeTag = Code;
    UpdatePixels();
}

TFText::TFText(Stream& s, RecordFormat format) {
    TypeTag = Code;
    ReadBase(s, format);
    ReadContent(s);
}

void TFText::SetCharWidth(double cm) {
    CharWidth_ = asReal48(cm);
}
void TFText::SetRowPitch(double cm) {
    RowPitch_ = asReal48(cm);
}

void TFText::ReadContent(Stream& s) {
    CharWidth_ = s.readReal48();
    RowPitch_ = s.readReal48();
    const int count = std::max<int>(s.readInt16(), 0);
    s.requireItems(count, 2);
    Rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        // m counts the string's bytes including its length byte; zero or less marks an empty row
        // with no count word or attribute words after it.
        const int m = s.readInt16();
        TTextLine row;
        if (m > 0) {
            s.requireItems(m, 3);
            const QByteArray bytes = s.readBytes(m);
            // The characters kept are capped by the length byte, by m - 1 and by the row limit.
            const int length = std::min(
                {static_cast<int>(static_cast<uint8_t>(bytes[0])), m - 1, TTextLine::MaxLength});
            row.Text = bytes.mid(1, length);
            s.readInt16(); // the attribute count word: one word per character follows
            // All m - 1 attribute words are read even when fewer characters are kept, so the
            // stream stays aligned with the next row.
            for (int i = 1; i < m; ++i) {
                const uint16_t word = static_cast<uint16_t>(s.readInt16());
                if (i <= length) row.Attributes.push_back(word);
            }
        }
        Rows.push_back(std::move(row));
    }
    UpdatePixels();
}

void TFText::WriteRecord(Stream& s) const {
    Tsimple::WriteRecord(s);
    s.writeReal48(CharWidth_);
    s.writeReal48(RowPitch_);
    s.writeInt16(static_cast<int16_t>(Rows.size()));
    for (const TTextLine& row : Rows) {
        const QByteArray text = row.Text.left(TTextLine::MaxLength);
        const int length = static_cast<int>(text.size());
        // Written as length + 1, which ReadContent reads back as m.
        s.writeInt16(static_cast<int16_t>(length + 1));
        s.writeShortString(text);
        s.writeInt16(static_cast<int16_t>(length));
        for (int i = 0; i < length; ++i)
            s.writeInt16(static_cast<int16_t>(
                i < static_cast<int>(row.Attributes.size()) ? row.Attributes[i] : 0));
    }
}

void TFText::UpdatePixelsAt(double scaleX, double scaleY) {
    Tsimple::UpdatePixelsAt(scaleX, scaleY);
    try {
        // Width is truncated and one added, height is rounded from 2.4 row pitches: at 40 pixels
        // per cm, 0.254 cm gives 10 + 1 = 11 and 0.177 cm gives 17.
        const int16_t w = toInt16(std::trunc(CharWidth_ * scaleX) + 1);
        const int16_t h = toInt16(nearest(RowPitch_ * 2.4 * scaleY));
        // Both are assigned only after both conversions succeeded, so an overflow leaves the
        // earlier pair unchanged.
        CellPixelWidth = w;
        FontPixelHeight = h;
    } catch (const ArithmeticError&) {
    }
}

void TFText::SetBounds(double x, double y, double width, double height) {
    // The mean of the two scale ratios: doubling the width and keeping the height gives 1.5. A
    // zero width or height makes it infinite or NaN.
    const double f = (width / Width() + height / Height()) / 2;
    // No scale from an empty box (or to an endless one): the pitches would not match the
    // box, so the object stays as it was.
    if (!std::isfinite(f)) return;
    // A zero or negative ratio still moves and sizes the box but leaves the pitches as they were.
    if (f > 0) {
        SetCharWidth(CharWidth_ * f);
        SetRowPitch(RowPitch_ * f);
    }
    Tsimple::SetBounds(x, y, width, height);
    UpdatePixels();
}

void TFText::FitToRows() {
    size_t longest = 0;
    for (const TTextLine& row : Rows)
        longest = std::max<size_t>(longest, row.Text.size());
    // The width grows to the longest row but never shrinks below the current width.
    SetWidth(std::max(Width(), CharWidth_ * longest));
    SetHeight(RowPitch_ * Rows.size());
    UpdatePixels();
}

std::unique_ptr<TFText> TFText::FromRows(const std::vector<TTextLine>& rows, double charWidth,
                                         double rowPitch, double x, double y) {
    auto f = std::make_unique<TFText>();
    f->SetCharWidth(charWidth);
    f->SetRowPitch(rowPitch);
    for (const TTextLine& source : rows) {
        TTextLine row;
        row.Text = source.Text.left(TTextLine::MaxLength);
        // Trailing blanks are cut, and the attributes are cut to the same length and padded with
        // 0.
        while (row.Text.endsWith(' '))
            row.Text.chop(1);
        row.Attributes.assign(source.Attributes.begin(),
                              source.Attributes.begin() +
                                  std::min(source.Attributes.size(), size_t(row.Text.size())));
        row.Attributes.resize(row.Text.size(), 0);
        f->Rows.push_back(std::move(row));
    }
    // Trailing empty rows are dropped; a text with only empty rows ends with none.
    while (!f->Rows.empty() && f->Rows.back().Text.isEmpty())
        f->Rows.pop_back();
    f->SetX(x);
    f->SetY(y);
    f->FitToRows();
    return f;
}

TFText::Cells TFText::CellsIn(const PixelRect& clip, double scaleX, double scaleY, int32_t dx,
                              int32_t dy) const {
    const int rows = static_cast<int>(Rows.size());
    auto cell = [](double p, double origin, double pitch, int upper) {
        // The 1-based cell holding p: with the origin at 0 and a pitch of 10, p = 25 gives 3.
        // Results are clamped to 1..upper, and a non-finite or huge one gives 1.
        const double v = std::trunc((p - origin) / pitch) + 1;
        if (!std::isfinite(v) || v > 32766) return int16_t(1);
        return static_cast<int16_t>(std::clamp(static_cast<int>(v), 1, std::max(upper, 1)));
    };
    const double ox = X() * scaleX + dx, oy = Y() * scaleY + dy;
    const double cw = CharWidth_ * scaleX, rp = RowPitch_ * scaleY;
    // Rows come from the clip's top and bottom, columns from its left and right, in the order
    // Cells holds them.
    return {cell(clip.top, oy, rp, rows), cell(clip.bottom, oy, rp, rows),
            cell(clip.left, ox, cw, TTextLine::MaxLength),
            cell(clip.right, ox, cw, TTextLine::MaxLength)};
}

bool TFText::ClipTest(const PixelRect& clip, int32_t dx, int32_t dy) {
    const int rows = static_cast<int>(Rows.size());
    const Cells cells = CellsIn(clip, state().ScaleX, state().ScaleY, dx, dy);
    FirstColumn = cells.firstColumn;
    LastColumn = cells.lastColumn;
    FirstRow = cells.firstRow;
    LastRow = cells.lastRow;
    VisibleRect = clip;
    // Records the visible cell range as a side effect and reports whether any non-blank character
    // lies inside the clip.
    for (int r = FirstRow; r <= std::min(static_cast<int>(LastRow), rows); ++r) {
        const QByteArray& text = Rows[r - 1].Text;
        for (int c = FirstColumn;
             c <= std::min(static_cast<int>(LastColumn), static_cast<int>(text.size())); ++c) {
            if (text[c - 1] != ' ') return true;
        }
    }
    return false;
}

void TFText::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                  PixelRect* clip) {
    if (Tracking) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (Rows.empty()) return;
    const int rows = static_cast<int>(Rows.size());
    int first = 1, last = rows;
    if (clip) {
        const Cells cells = CellsIn(*clip, rc.ScaleX, rc.ScaleY, dx, dy);
        // Two extra rows on each side: the font is 2.4 row pitches tall and fine positions shift
        // glyphs, so rows just outside the clip can reach into it.
        first = std::max(1, cells.firstRow - 2);
        last = std::min(rows, cells.lastRow + 2);
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setBackgroundMode(Qt::TransparentMode);
    // Angle is in tenths of a degree; the rotation turns about the box's centre, negated for Qt's
    // direction.
    if (Angle != 0) {
        const QPointF centre((X() + Width() / 2) * rc.ScaleX + dx,
                             (Y() + Height() / 2) * rc.ScaleY + dy);
        canvas.translate(centre);
        canvas.rotate(-double(Angle) / 10.0); // any stored angle, INT_MIN too
        canvas.translate(-centre);
    }
    // Every column is passed; DrawCells limits each row to its own length.
    DrawCells(canvas, rc, {int16_t(first), int16_t(last), 1, TTextLine::MaxLength}, dx, dy);
    canvas.restore();
}

void TFText::DrawCells(QPainter& canvas, const RenderContext& rc, const Cells& cells, int32_t dx,
                       int32_t dy) {
    const int rows = static_cast<int>(Rows.size());
    // An ArithmeticError while drawing ends the loop, leaving the remaining cells undrawn.
    try {
        for (int r = std::max<int>(cells.firstRow, 1); r <= std::min<int>(cells.lastRow, rows);
             ++r) {
            const int length = static_cast<int>(Rows[r - 1].Text.size());
            for (int c = std::max<int>(cells.firstColumn, 1);
                 c <= std::min<int>(cells.lastColumn, length); ++c)
                DrawCharacter(canvas, rc, r, c, dx, dy);
        }
    } catch (const ArithmeticError&) {
    }
}

void TFText::DrawCharacter(QPainter& canvas, const RenderContext& rc, int row, int column,
                           int32_t dx, int32_t dy) {
    // A cell far beyond any device shows nothing; leaving it out also keeps the pixel
    // sums below within Int32 for whatever sizes a file held.
    constexpr double Far = 1e8;
    const double left = (X() + (column - 1) * CharWidth_) * rc.ScaleX + dx;
    const double top = (Y() + (row - 1) * RowPitch_) * rc.ScaleY + dy;
    const auto within = [](double v, double limit) { return std::fabs(v) < limit; };
    if (!within(left, Far) || !within(top, Far) || !within(CharWidth_ * rc.ScaleX, Far / 100) ||
        !within(RowPitch_ * rc.ScaleY, Far / 100) || !within(CellPixelWidth, Far / 100) ||
        !within(FontPixelHeight, Far / 100))
        return;
    const TTextLine& line = Rows[row - 1];
    const uint8_t ch = static_cast<uint8_t>(line.Text[column - 1]);
    const uint16_t attr =
        column <= static_cast<int>(line.Attributes.size()) ? line.Attributes[column - 1] : 0;
    const bool small = attr & FormulaAttr::Small;
    const double factor = small ? SmallFactor : 1.0;

    // Face and code: a font set draws the glyph its key stands for.
    QByteArray face = FormulaFace;
    uint8_t code = ch;
    if (const int set = FormulaAttr::fontSet(attr)) {
        // The set number stored in the attribute is one below the FontSets number looked up; a key
        // without a record keeps the formula face and the character's own code.
        if (auto glyph = fontSets().lookup(set + 1, keyForCharacter(ch))) {
            face = glyph->Face;
            code = glyph->Code;
        }
    }
    // The cell height is at least one pixel even for a small character.
    const int cellHeight = std::max(1, nearest(FontPixelHeight * factor));
    const double cellWidth = CellPixelWidth * factor;
    // The underline is drawn per cell below, so that it runs on without gaps.
    QFont font = makeFont(face, attr & (FormulaAttr::Bold | FormulaAttr::Italic),
                          emForCellHeight(face, cellHeight));
    const QString text(charFromWindows1252(code));
    // The font is as wide as the cell; a glyph wider than the cell is narrowed to fit.
    const QFontMetricsF natural(font);
    double width = cellWidth;
    const double average = natural.averageCharWidth();
    // The glyph's width once the average character is scaled to the cell; when wider, the target
    // width is cut so the glyph fits: a cell of 10 and a glyph of 12.5 give a width of 8, and the
    // glyph then draws 12.5 * 8 / 10 = 10 pixels wide.
    const double drawn = natural.horizontalAdvance(text) * width / average;
    if (drawn > cellWidth) width = nearest(cellWidth * cellWidth / drawn);
    // The horizontal scale that makes the font's average character width equal the target width.
    const double scaleX = average > 0 ? width / average : 1.0;

    const int32_t column0 = nearest((X() + (column - 1) * CharWidth_) * rc.ScaleX) + dx;
    const int32_t row0 = nearest((Y() + (row - 1) * RowPitch_) * rc.ScaleY) + dy;
    int32_t x = column0, y = row0;
    // Only attributes above the low byte carry fine offsets, which move the glyph in fourteenths
    // of a cell.
    if (attr >= 256) {
        x += nearest(FormulaAttr::fineX(attr) * CharWidth_ / 14 * rc.ScaleX);
        y += nearest(FormulaAttr::fineY(attr) * RowPitch_ / 14 * rc.ScaleY);
    }
    const double b = formulaAscentRatio();
    // The row's base line lies the ascent share of the font height below the cell's top; the
    // underline keeps using it for small characters.
    const int32_t cellLeft = x, rowBaseline = y + nearest(FontPixelHeight * b);
    int32_t baseline = rowBaseline;
    if (small) {
        // A small glyph is centred in the cell, and its base line is 0.1 font heights higher: with
        // a ratio of 0.8 and a height of 20, 14 instead of 16.
        x += nearest((1 - SmallFactor) * CellPixelWidth / 2);
        baseline = y + nearest(((SmallFactor - 1) / 2 + b) * FontPixelHeight);
    }
    canvas.save();
    canvas.setPen(Qt::black);
    canvas.setFont(font);
    canvas.translate(x, baseline);
    canvas.scale(scaleX, 1);
    if (cellHeight < 4 || scaleX > 8 || scaleX < 0.125) {
        // Qt's glyph cache cannot rasterise a glyph this tiny or this distorted (it reads
        // from a missing bitmap); its outline can always be filled.
        QPainterPath outline;
        outline.addText(QPointF(0, 0), font, text);
        canvas.fillPath(outline, Qt::black);
    } else {
        canvas.drawText(QPointF(0, 0), text);
    }
    canvas.restore();

    if (attr & FormulaAttr::Underline) {
        // Under the whole cell at the row's base line, whatever the size of the letter.
        const int32_t next = nearest((X() + column * CharWidth_) * rc.ScaleX) + dx;
        const QFont rowFont = makeFont(FormulaFace, attr & FormulaAttr::Bold,
                                       emForCellHeight(FormulaFace, FontPixelHeight));
        drawUnderline(canvas, rowFont, QPointF(cellLeft, rowBaseline), next - column0, Qt::black);
    }

    if ((attr & FormulaAttr::VectorArrow) && isLetter(ch)) {
        const int32_t h = FontPixelHeight / 6;
        // Lower-case letters get the shaft at the cell's top, capitals half an arrowhead height
        // higher.
        const int32_t shaftY = (ch >= 'a' && ch <= 'z') ? y : y - h / 2;
        int32_t end = column0 + CellPixelWidth - 1;
        bool continues = false;
        if (column < static_cast<int>(line.Text.size())) {
            const uint8_t next = static_cast<uint8_t>(line.Text[column]);
            const uint16_t nextAttr =
                column < static_cast<int>(line.Attributes.size()) ? line.Attributes[column] : 0;
            // The arrow runs on into the next cell only when that character is a capital with the
            // arrow attribute; then the shaft is 3 pixels longer and gets no head.
            continues = (nextAttr & FormulaAttr::VectorArrow) && next >= 'A' && next <= 'Z';
        }
        if (continues) end += 3;
        canvas.save();
        canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        canvas.drawLine(x - 1, shaftY, end, shaftY);
        if (!continues) {
            // The head's strokes reach back a third of the shaft's length from its end.
            const int32_t back = end - (end - (x - 1)) / 3;
            canvas.drawLine(end, shaftY, back, shaftY - h);
            canvas.drawLine(end, shaftY, back, shaftY + h);
        }
        canvas.restore();
    }
}

// ---- Older formats ---------------------------------------------------------------------

namespace {

bool allEmpty(const TFText& f) {
    for (const TTextLine& row : f.Rows) {
        if (!row.Text.isEmpty()) return false;
    }
    return true;
}

struct V10Block {
    std::vector<QByteArray> lines;
};

V10Block readV10Block(Stream& s) {
    // The first word of a version 1.0 block must be 46; the second is skipped.
    if (s.readInt16() != 46)
        throw ReadError(QStringLiteral("Die Datei ist keine Papyrin-Datei der Version 1.0!"));
    s.readInt16();
    const int lines = std::max<int>(s.readInt16(), 0);
    const int bytes = std::max<int>(s.readInt16(), 0);
    s.requireItems(lines, 2);
    std::vector<int> offsets(lines);
    // Offsets are clamped into the data; each line runs from its offset to the next one, and a
    // next offset that is smaller gives an empty line.
    for (int& o : offsets)
        o = std::clamp<int>(s.readInt16(), 0, bytes);
    const QByteArray data = s.readBytes(bytes);
    V10Block block;
    for (int k = 0; k < lines; ++k) {
        const int end = k + 1 < lines ? std::max(offsets[k + 1], offsets[k]) : bytes;
        block.lines.push_back(data.mid(offsets[k], end - offsets[k]));
    }
    return block;
}

} // namespace

std::unique_ptr<TFText> readFTextV20(Stream& s) {
    auto f = std::make_unique<TFText>(s, RecordFormat::V20);
    // A text without any character yields null.
    if (allEmpty(*f)) return nullptr;
    return f;
}

std::unique_ptr<TFText> readFTextV10(Stream& s) {
    const V10Block chars = readV10Block(s);
    const V10Block attrs = readV10Block(s);
    auto f = std::make_unique<TFText>();
    size_t longest = 0;
    for (size_t k = 0; k < chars.lines.size(); ++k) {
        TTextLine row;
        row.Text = chars.lines[k].left(TTextLine::MaxLength);
        const QByteArray a = k < attrs.lines.size() ? attrs.lines[k] : QByteArray();
        for (int i = 0; i < row.Text.size(); ++i)
            row.Attributes.push_back(i < a.size() ? static_cast<uint8_t>(a[i]) : 0);
        longest = std::max<size_t>(longest, row.Text.size());
        f->Rows.push_back(std::move(row));
    }
    if (allEmpty(*f)) return nullptr;
    f->SetWidth(longest * f->CharWidth());
    // The height is one row pitch more than the rows take.
    f->SetHeight((f->Rows.size() + 1) * f->RowPitch());
    f->UpdatePixels();
    return f;
}

} // namespace papyrin
