#include "document/program_state.h"
#include "platform/numbers.h"
#include "support/ink.h"
#include "text/text.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>

using namespace papyrin;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;

bool dark(QRgb c) {
    return qGray(c) < 100;
}

// 40 pixels per cm; the object's box starts at 1 cm, 1 cm = pixel 40, 40.
std::unique_ptr<ttext> makeText(const QByteArray& text, uint8_t ruling, double w = 4,
                                double h = 3) {
    state().ScaleX = state().ScaleY = 40;
    auto t = std::make_unique<ttext>();
    t->Ruling = ruling;
    t->RulingColour = 0x0000FF; // red
    t->PenWidth = 0;
    t->SetBounds(1, 1, w, h);
    t->SetPlainText(text);
    t->AutoFit = false;
    t->FitBox();
    return t;
}

QImage render(ttext& t) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    t.Draw(p, screenContext(), 0, 0, nullptr);
    p.end();
    return image;
}

// The first row below y whose pixels from x0 to x1 are all dark, -1 when there is none
// within the given number of rows.
int solidRowBelow(const QImage& image, int y, int x0, int x1, int rows) {
    for (int row = y + 1; row <= y + rows; ++row) {
        bool solid = true;
        for (int x = x0; x <= x1 && solid; ++x)
            solid = dark(image.pixel(x, row));
        if (solid) return row;
    }
    return -1;
}

// The bounding box of the black pixels (the letters, not the red ruling).
QRect blackInk(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) box |= QRect(x, y, 1, 1);
        }
    return box;
}

bool redNear(const QImage& image, int x, int y) {
    for (int v = y - 1; v <= y + 1; ++v)
        for (int u = x - 1; u <= x + 1; ++u)
            if (image.pixel(u, v) == Red) return true;
    return false;
}

int countInk(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) != White;
    return n;
}

} // namespace

TEST(TextDrawing, NothingForAnEmptyTextNorForKindsZeroAndOne) {
    auto empty = makeText("", RulingCells);
    EXPECT_EQ(countInk(render(*empty), QRect(0, 0, 300, 300)), 0);
    for (uint8_t kind : {RulingNone, RulingPlain}) {
        auto t = makeText(" ", kind);
        EXPECT_EQ(countInk(render(*t), QRect(0, 0, 300, 300)), 0) << int(kind);
    }
}

TEST(TextDrawing, CellGrid) {
    auto t = makeText(" ", RulingCells);
    const QImage image = render(*t);
    // Cells of 0.5 cm are 20 pixels: lines at 40, 60, 80 ... up to the last whole cell.
    EXPECT_EQ(image.pixel(60, 70), Red);
    EXPECT_EQ(image.pixel(70, 60), Red);
    EXPECT_EQ(image.pixel(70, 70), White);
    EXPECT_EQ(image.pixel(200, 70), Red); // the right edge at 4 cm
    EXPECT_EQ(image.pixel(201, 70), White);
}

TEST(TextDrawing, TurnedTextAndGridTurnAboutTheCentre) {
    // A quarter turn about the centre (120, 100) takes page pixel (x, y) to
    // (20 + y, 220 - x).
    auto t = makeText("I", RulingCells);
    const QRect letter = blackInk(render(*t));
    ASSERT_FALSE(letter.isEmpty());
    t->Angle = 900;
    const QImage turned = render(*t);
    const QRect moved = blackInk(turned);
    EXPECT_NEAR(moved.left(), 20 + letter.top(), 2);
    EXPECT_NEAR(moved.right(), 20 + letter.bottom(), 2);
    EXPECT_NEAR(moved.top(), 220 - letter.right(), 2);
    EXPECT_NEAR(moved.bottom(), 220 - letter.left(), 2);
    // The right edge of the grid (x = 200, y 40 ... 160) now runs along y = 20, the line
    // x = 80 runs down to y = 180, and nothing is left at the old right edge.
    EXPECT_TRUE(redNear(turned, 100, 20));
    EXPECT_TRUE(redNear(turned, 80, 175));
    EXPECT_FALSE(redNear(turned, 200, 70));
}

TEST(TextDrawing, SchoolRulings) {
    auto t = makeText("a", RulingSchoolBaseLine, 4, 2);
    const double base = t->Chars[0].Cache.Top + t->Chars[0].Cache.Ascent;
    const int y = qRound((1 + base) * 40);
    const QImage line = render(*t);
    EXPECT_EQ(line.pixel(150, y), Red);
    EXPECT_EQ(line.pixel(150, y + 3), White);
    EXPECT_EQ(line.pixel(40, y - 3), White); // no edges with the base line alone

    // Two bands: the left edge closes them, unless LeftEdge is off.
    auto bands = makeText("a", RulingSchoolTwoBands, 4, 2);
    EXPECT_EQ(render(*bands).pixel(40, y - 2), Red);
    bands->LeftEdge = false;
    EXPECT_EQ(render(*bands).pixel(40, y - 2), White);
    // The dotted kind leaves gaps in its upper and lower lines, the solid one does not.
    const int lower = qRound((1 + bands->Chars[0].Cache.Top + 12 * 0.035) * 40);
    auto gaps = [&](ttext& o) {
        const QImage img = render(o);
        int white = 0;
        for (int x = 100; x < 140; ++x)
            white += img.pixel(x, lower) == White;
        return white;
    };
    EXPECT_EQ(gaps(*bands), 0);
    bands->Ruling = RulingSchoolTwoBandsDotted;
    EXPECT_GT(gaps(*bands), 5);
}

TEST(TextDrawing, LettersOutlinesAndSelection) {
    auto t = makeText("I", RulingPlain);
    t->SetSize(72); // a stem some pixels wide
    t->FontStyle = 1;
    t->ClearCaches();
    t->FitBox();
    const QImage plain = render(*t);
    const QRect box(40, 40, t->PixelWidth(), t->PixelHeight());
    ASSERT_GT(countInk(plain, box), 50);
    // The middle of the stem: the darkest column of the glyph.
    std::vector<int> ink;
    for (int x = box.left(); x < box.right(); ++x)
        ink.push_back(countInk(plain, QRect(x, box.top(), 1, box.height())));
    const int best = *std::max_element(ink.begin(), ink.end());
    std::vector<int> stem;
    for (size_t i = 0; i < ink.size(); ++i)
        if (ink[i] == best) stem.push_back(box.left() + static_cast<int>(i));
    const int stemX = stem[stem.size() / 2];
    int stemY = box.top();
    while (plain.pixel(stemX, stemY) == White)
        ++stemY;
    stemY += best / 2;
    EXPECT_TRUE(dark(plain.pixel(stemX, stemY)));
    t->Chars[0].Outline = true;
    const QImage hollow = render(*t);
    EXPECT_FALSE(dark(hollow.pixel(stemX, stemY)));
    EXPECT_GT(countInk(hollow, box), 20);

    // While editing, the selected run is inverted over its width and text height.
    auto s = makeText("  ", RulingPlain);
    s->Editing = true;
    s->SelStart = 0;
    s->SelEnd = 1;
    const QImage selected = render(*s);
    const int x = qRound((1 + s->Chars[0].Cache.X + 0.01) * 40);
    const int y = qRound((1 + s->Chars[0].Cache.Top + 0.1) * 40);
    EXPECT_NE(selected.pixel(x, y), White);
    const int x2 = qRound((1 + s->Chars[1].Cache.X + 0.01) * 40);
    EXPECT_EQ(selected.pixel(x2, y), White);
}

TEST(TextDrawing, UnderlineRunsUnderTheLettersOnly) {
    // "mm" has no descender: any ink below its base line is the underline.
    auto t = makeText("mm", RulingPlain);
    t->SetX(3);
    t->FontStyle = 4;
    t->ClearCaches();
    t->FitBox();
    const QImage image = render(*t);
    const LayoutCache& first = t->Chars[0].Cache;
    const LayoutCache& last = t->Chars[1].Cache;
    const int left = qRound((3 + first.X) * 40),
              right = qRound((3 + last.X + last.Advance) * 40) - 1;
    const int base = qRound((1 + first.Top + first.Ascent) * 40);
    const int line = solidRowBelow(image, base - 1, left + 1, right - 1, 4);
    ASSERT_GE(line, 0) << "no line under the letters";
    EXPECT_EQ(image.pixel(left - 3, line), White);
    EXPECT_EQ(image.pixel(right + 3, line), White);
    EXPECT_EQ(countInk(image, QRect(0, 0, left - 2, 300)), 0); // nothing from the page edge
    // Without the style the same row stays blank.
    t->FontStyle = 0;
    EXPECT_EQ(countInk(render(*t), QRect(left, line, right - left, 1)), 0);
}

namespace {

// The school faces with their upper and middle line above the base line in descents.
struct SchoolClass {
    const char* face;
    double upper, middle;
};
const SchoolClass SchoolClasses[] = {{"Norda LA", 2.15, 1.15},  {"Norda VA", 2, 1},
                                     {"Norda SA", 2.15, 1.2},   {"Norda DS", 3.5, 2.5},
                                     {"Norda HDS", 2.25, 1.25}, {"Norda HDS By", 2.25, 1.25}};

// A 36-point text on the two-band ruling: an em of 50.4 pixels.
std::unique_ptr<ttext> schoolText(const QByteArray& face, const QByteArray& text) {
    auto t = makeText("", RulingSchoolTwoBands);
    t->FontName = face;
    t->FontSize = 36;
    t->UpdatePixels(); // measures the base font
    t->SetPlainText(text);
    t->ClearCaches();
    t->FitBox();
    return t;
}

// Rows of the upper, middle, base and lower line of the first line set when the four lines
// fill the em of a face whose own lines are not known (it is not installed).
std::array<int, 4> expectedLines(const ttext& t, const SchoolClass& c) {
    const double top = 1 + t.Chars[0].Cache.Top, em = 36 * 0.035, d = em / (c.upper + 1);
    const double base = top + c.upper * d;
    return {qRound(top * 40), qRound((base - c.middle * d) * 40), qRound(base * 40),
            qRound((top + em) * 40)};
}

std::vector<int> redRows(const QImage& image, int x, int from, int to) {
    std::vector<int> rows;
    for (int y = from; y <= to; ++y)
        if (image.pixel(x, y) == Red) rows.push_back(y);
    return rows;
}

} // namespace

TEST(TextDrawing, SchoolBandsFillTheEmOfAMissingSchoolFace) {
    for (const SchoolClass& c : SchoolClasses) {
        auto t = schoolText(c.face, "x");
        const std::array<int, 4> lines = expectedLines(*t, c);
        const std::vector<int> rows = redRows(render(*t), 150, 30, lines[3] + 2);
        ASSERT_EQ(rows.size(), 4u) << c.face;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(rows[k], lines[k], 1) << c.face << " line " << k;
    }
    // Other faces keep their own measures: upper line at the top, middle at A - 2.5 D.
    auto arial = schoolText("Arial", "x");
    const double top = 1 + arial->Chars[0].Cache.Top;
    const std::vector<int> rows = redRows(render(*arial), 150, 30, qRound((top + 1.26) * 40) + 2);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], qRound(top * 40));
    EXPECT_EQ(rows[1], qRound((top + arial->Ascent - 2.5 * arial->Descent) * 40));
}

TEST(TextDrawing, StandInSchoolLettersFillTheirBands) {
    const struct {
        const char* text;
        int topLine, bottomLine; // indexes of expectedLines, -1 for a free end
    } letters[] = {{"x", 1, 2}, {"H", 0, 2}, {"l", 0, 2}, {"p", -1, 3}};
    for (const SchoolClass& c : {SchoolClasses[0], SchoolClasses[3]}) {
        for (const auto& l : letters) {
            auto t = schoolText(c.face, l.text);
            const std::array<int, 4> lines = expectedLines(*t, c);
            const QRect ink = blackInk(render(*t));
            ASSERT_FALSE(ink.isEmpty()) << c.face << " " << l.text;
            if (l.topLine >= 0) {
                EXPECT_NEAR(ink.top(), lines[l.topLine], 2) << c.face << " " << l.text;
            }
            EXPECT_NEAR(ink.bottom() + 1, lines[l.bottomLine], 2) << c.face << " " << l.text;
        }
    }
}

TEST(TextDrawing, TheWordBreakOfAMissingSchoolFaceDrawsNothing) {
    auto plain = schoolText("Norda DS", "ab");
    auto broken = schoolText("Norda DS", "a\x90"
                                         "b");
    const QImage expected = render(*plain);
    EXPECT_TRUE(test::hasInk(expected));
    EXPECT_EQ(render(*broken), expected);
}

// On the task sheet a gap is blank space with a writing line exactly as wide as its
// characters, on the base line of their line; on the solution sheet the letters stand
// there and everything else is the same. Every ruling alike.
TEST(TextDrawing, GapIsAWritingLineAsWideAsItsCharacters) {
    for (uint8_t ruling = RulingNone; ruling <= RulingAllCells; ++ruling) {
        SCOPED_TRACE(int(ruling));
        auto t = makeText("ab cd ef", ruling, 6, 2);
        t->Chars[3].Gap = t->Chars[4].Gap = true;
        auto sheet = [&t](SheetKind kind) {
            QImage image(300, 300, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            RenderContext rc = outputContext(RenderTarget::Export, 40, 40);
            rc.Sheet = kind;
            t->Draw(p, rc, 0, 0, nullptr);
            return image;
        };
        const QImage task = sheet(SheetKind::TaskSheet);
        const QImage solution = sheet(SheetKind::SolutionSheet);
        const LayoutCache& c = t->Chars[3].Cache;
        const LayoutCache& d = t->Chars[4].Cache;
        const int left = nearest(c.X * 40) + 40, right = nearest((d.X + d.Advance) * 40) + 40;
        const bool school = ruling > RulingPlain && ruling < RulingCells;
        const double base = c.Top + (school ? t->Chars[0].Cache.Ascent : c.Ascent);
        const int y = nearest(base * 40) + 40;
        auto black = [](const QImage& image, int x, int row) {
            return qGray(image.pixel(x, row)) < 60 && qRed(image.pixel(x, row)) < 60;
        };
        int line = 0;
        for (int x = left - 3; x < right + 3; ++x)
            line += black(task, x, y);
        EXPECT_EQ(line, right - left);
        EXPECT_TRUE(black(task, left, y));
        EXPECT_TRUE(black(task, right - 1, y));
        // No letter above the line on the task sheet, letters there on the solution sheet.
        const QRect above(left, y - 12, right - left, 10);
        int letters = 0, blank = 0;
        for (int row = above.top(); row <= above.bottom(); ++row)
            for (int x = above.left(); x <= above.right(); ++x) {
                letters += black(solution, x, row);
                blank += black(task, x, row);
            }
        EXPECT_GT(letters, 10);
        EXPECT_EQ(blank, 0);
        // Left and right of the gap both sheets are the same.
        for (int row = 0; row < 300; ++row)
            for (int x : {left - 20, left - 5, right + 5, right + 20})
                ASSERT_EQ(task.pixel(x, row), solution.pixel(x, row)) << x << "," << row;
    }
}

// A text keeps its lines made ready for the painter. Lines that only moved (a paragraph
// break came above them) and a part of the text drawn alone must show exactly what a copy
// of the text drawn afresh shows, at a scale where rounding each line's top matters.
TEST(TextDrawing, KeptLinesAndPartsDrawAsAFreshTextDoes) {
    auto t = makeText("Erste Zeile mit Text\rzweite Zeile\rdritte Zeile hoch\rvierte, die "
                      "umbricht und noch weiter geht\rletzte",
                      RulingNone, 4, 6);
    const double scale = 37.79;
    state().ScaleX = state().ScaleY = scale;
    t->Chars[40].Shift = 0.12; // a raised letter in the third line
    t->Chars[45].Outline = true;
    t->Chars[50].Gap = t->Chars[51].Gap = true;
    t->ClearCaches();
    t->FitBox();
    t->UpdatePixels();
    for (const SheetKind sheet : {SheetKind::SolutionSheet, SheetKind::TaskSheet}) {
        SCOPED_TRACE(int(sheet));
        RenderContext rc = outputContext(RenderTarget::Export, scale, scale);
        rc.Sheet = sheet;
        // The rows given, with only the lines that reach them drawn, or every line.
        auto draw = [&rc](ttext& text, const QRect& rows, bool linesInRows = true) {
            QImage image(300, 400, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setClipRect(rows);
            PixelRect clip{rows.left(), rows.top(), rows.right() + 1, rows.bottom() + 1};
            text.Draw(p, rc, 0, 0, linesInRows ? &clip : nullptr);
            return image;
        };
        const QRect whole(0, 0, 300, 400);
        draw(*t, whole); // the lines are made ready
        for (const int at : {5, 0, 30}) {
            SCOPED_TRACE(at);
            TcharWithAttr brk = newCharacter('\r');
            t->InsertChar(at, brk);
            t->FitBox();
            std::unique_ptr<Tsimple> fresh = t->CopyForOutput();
            fresh->UpdatePixels();
            auto& copy = static_cast<ttext&>(*fresh);
            EXPECT_EQ(draw(*t, whole), draw(copy, whole));
            // Bands of rows, each drawn alone, as a repaint of a part draws them.
            for (int top = 40; top < 300; top += 23) {
                const QRect band(0, top, 300, 23);
                EXPECT_EQ(draw(*t, band), draw(copy, band, false)) << top;
            }
        }
    }
}

// Plain letters of a text drawn again and again (the one being edited) onto an opaque image
// without a clip are blended by the program itself; they must give exactly the pixels Qt's own text
// drawing gives (which draws them when a clip is set), over any background, at small and large
// sizes, in colour, bold and raised, and where the image cuts letters off.
TEST(TextDrawing, LettersBlendedByTheProgramEqualQtsOwn) {
    auto t = makeText("Wiese und Hase, Agfy 12 + 3 = 15\rkleine Schrift\rGROSS ganz\rbunt",
                      RulingNone, 6, 5);
    for (int i = 15; i < 29; ++i)
        t->Chars[size_t(i)].Size = 7;
    for (int i = 30; i < 40; ++i)
        t->Chars[size_t(i)].Size = 30;
    t->Chars[5].Shift = 0.1;  // raised
    t->Chars[7].Shift = -0.1; // lowered
    for (int i = 41; i < 45; ++i)
        t->Chars[size_t(i)].CharFont = TextCharFont{0x2080E0, 1, QByteArray()};
    t->ClearCaches();
    t->FitBox();
    for (const double scale : {37.79, 136.66}) {
        SCOPED_TRACE(scale);
        state().ScaleX = state().ScaleY = scale;
        t->UpdatePixels();
        RenderContext rc = screenContext();
        rc.KeepLetters = true;
        // A background of all sorts of colours, the text placed so that the image cuts the
        // first letters off at the left and the top.
        QImage background(700, 600, QImage::Format_RGB32);
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x + y) & 255));
        auto draw = [&](bool qtAlone) {
            QImage image = background.copy();
            QPainter p(&image);
            if (qtAlone) p.setClipRect(image.rect());
            t->Draw(p, rc, -t->PixelX() - 3, -t->PixelY() - 4, nullptr);
            return image;
        };
        const QImage ours = draw(false), qts = draw(true);
        int differing = 0, letters = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x) {
                differing += ours.pixel(x, y) != qts.pixel(x, y);
                letters += ours.pixel(x, y) != background.pixel(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(letters, 1000);
    }
}
