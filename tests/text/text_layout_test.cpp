#include "document/program_state.h"
#include "text/text.h"
#include "text/text_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace papyrin;

namespace {

// A plain text of the given width (no fitting yet).
std::unique_ptr<ttext> makeText(const QByteArray& text, double width = 20) {
    auto t = std::make_unique<ttext>();
    t->SetBounds(0, 0, width, 1);
    t->SetPlainText(text);
    return t;
}

double widthOf(const ttext& t, int from, int to) {
    double w = 0;
    for (int i = from; i < to; ++i)
        w += t.CharWidthCm(t.Chars[i]);
    return w;
}

std::vector<int> softBreaks(const ttext& t) {
    std::vector<int> out;
    for (size_t i = 0; i < t.Chars.size(); ++i)
        if (t.Chars[i].SoftBreak) out.push_back(static_cast<int>(i));
    return out;
}

} // namespace

TEST(TextLayout, MeasuresAtTheReferenceResolutionWhateverTheZoom) {
    auto t = makeText("Hallo Welt");
    t->FitBox();
    const double x = t->Chars[5].Cache.X;
    state().ScaleX = state().ScaleY = 73.3;
    auto u = makeText("Hallo Welt");
    u->FitBox();
    EXPECT_DOUBLE_EQ(u->Chars[5].Cache.X, x);
    // An Arial "H" at 12 pt: the em is round(12 x 0.035 x 118.11) = 50 measuring pixels.
    EXPECT_EQ(measurePixels(12), 50);
    EXPECT_NEAR(t->CharWidthCm(t->Chars[0]), 0.722 * 50 / MeasureScale, 0.01);
}

TEST(TextLayout, WordWrap) {
    // A word longer than the line breaks at the character that overflows.
    auto t = makeText("mmmmmmmmmmmmmmmmmmmm", 2);
    t->Relayout();
    const double avail = 2 - t->InnerLeft - t->InnerRight;
    int first = 0;
    while (widthOf(*t, 0, first + 1) <= avail)
        ++first;
    ASSERT_FALSE(softBreaks(*t).empty());
    EXPECT_EQ(softBreaks(*t).front(), first);

    // Words break at the last space or hyphen before the overflow.
    auto w = makeText("aaa bbb ccc", 0);
    const double upToSecond = widthOf(*w, 0, 7);
    w->SetWidth(upToSecond + w->InnerLeft + w->InnerRight + 0.01);
    w->Relayout();
    EXPECT_EQ(softBreaks(*w), std::vector<int>{7});
    auto h = makeText("aaa-bbb ccc", 0);
    h->SetWidth(widthOf(*h, 0, 5) + h->InnerLeft + h->InnerRight);
    h->Relayout();
    EXPECT_EQ(softBreaks(*h).front(), 3);
    // A paragraph break starts the count again.
    auto p = makeText("aaa\raaa", 0);
    p->SetWidth(widthOf(*p, 0, 3) + p->InnerLeft + p->InnerRight + 0.001);
    p->Relayout();
    EXPECT_TRUE(softBreaks(*p).empty());
}

TEST(TextLayout, CodeOneFortyFourBreaksOnlyInTheSchoolFaceDS) {
    for (const char* face : {"Norda DS", "Arial"}) {
        auto t = makeText("aaaa\x90"
                          "bbbb",
                          0);
        t->FontName = face;
        t->SetWidth(widthOf(*t, 0, 7) + t->InnerLeft + t->InnerRight);
        t->Relayout();
        EXPECT_EQ(softBreaks(*t).front(), QByteArray(face) == "Norda DS" ? 4 : 7) << face;
    }
}

TEST(TextLayout, LocalRewrapAgreesWithAFullRewrap) {
    // The edits include paragraph breaks, letters that give a paragraph another line and a
    // large letter that makes its line taller: the lines after such an edit move, and must
    // end where a full layout puts them, with every value of their layout.
    const QByteArray text = "Der Igel und der Hase laufen um die Wette, und der Igel gewinnt.\r"
                            "Ein zweiter Absatz mit ein paar Woertern mehr.\r"
                            "Und ein dritter, damit unter dem zweiten noch Zeilen stehen.";
    struct Edit {
        int at;
        char ch;
        double size = 0; // 0: the default
    };
    const std::vector<Edit> edits = {{3, 'x'},   {20, ' '}, {0, 'W'},  {40, 'm'},     {70, ' '},
                                     {30, '\r'}, {8, '\r'}, {75, 'M'}, {90, 'G', 30}, {5, 'k', 30}};
    for (const int32_t spacing : {120, 200})
        for (const uint8_t alignment : {0, 2}) {
            auto t = makeText(text, 4);
            t->FixedSize = 0;
            t->LineSpacing = spacing;
            t->Alignment = alignment;
            // Laid out again in the box its longest word widened.
            for (int pass = 0; pass < 2; ++pass) {
                t->Relayout();
                t->FitBox();
            }
            auto agreesWithFullRewrap = [&](const char* what, int at) {
                t->FitBox();
                auto fresh = makeText("", 4);
                fresh->LineSpacing = spacing;
                fresh->Alignment = alignment;
                fresh->Chars = t->Chars;
                fresh->AutoFit = false; // in the edited text's box
                fresh->SetWidth(t->Width());
                fresh->Relayout();
                fresh->FitBox();
                EXPECT_EQ(softBreaks(*t), softBreaks(*fresh)) << what << at;
                for (size_t i = 0; i < t->Chars.size(); ++i) {
                    const LayoutCache &k = t->Chars[i].Cache, &f = fresh->Chars[i].Cache;
                    const double kept[] = {k.X, k.Top, k.LineHeight, k.Ascent, k.Advance};
                    const double full[] = {f.X, f.Top, f.LineHeight, f.Ascent, f.Advance};
                    for (int v = 0; v < 5; ++v)
                        EXPECT_DOUBLE_EQ(kept[v], full[v])
                            << what << at << ": character " << i << ", value " << v;
                }
            };
            for (const Edit& e : edits) {
                TcharWithAttr c = newCharacter(static_cast<uint8_t>(e.ch));
                if (e.size > 0) c.Size = e.size;
                t->InsertChar(e.at, c);
                agreesWithFullRewrap("insert at ", e.at);
            }
            for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
                t->DeleteChar(it->at);
                agreesWithFullRewrap("delete at ", it->at);
            }
            EXPECT_EQ(t->PlainText(false), QByteArray(text).replace('\r', ""));
            EXPECT_EQ(t->PlainText(true), QByteArray(text).replace("\r", "\r\n"));
        }
}

// A text changed behind the editing operations' back (characters replaced or added
// without clearing a cache) is laid out from the start, not from where the last edit was.
TEST(TextLayout, ATextChangedWithoutAnEditIsLaidOutAnew) {
    auto t = makeText("eins zwei\rdrei vier", 20);
    t->FitBox();
    const double top = t->Chars.back().Cache.Top;
    t->SetPlainText("eins zwei drei\rvier"); // as many characters, one more line each way
    t->FitBox();
    EXPECT_GT(t->Chars.back().Cache.Top, 0);
    EXPECT_DOUBLE_EQ(t->Chars[5].Cache.Top, t->Chars[0].Cache.Top);
    EXPECT_DOUBLE_EQ(t->Chars.back().Cache.Top, top);
    TcharWithAttr extra = newCharacter('x');
    t->Chars.insert(t->Chars.begin(), extra); // invalid, and no cache cleared
    t->FitBox();
    EXPECT_TRUE(t->Chars.front().Cache.Valid);
    EXPECT_GT(t->Chars[1].Cache.X, t->Chars[0].Cache.X);
}

TEST(TextLayout, AlignmentOfLines) {
    auto t = makeText("abc", 6);
    const double d = widthOf(*t, 0, 3);
    struct Case {
        uint8_t alignment;
        double width;
        double x;
    } cases[] = {
        {0, 6, 0.1},
        {1, 6, 6 - d - 0.1},
        {2, 6, (6 - d) / 2},
        {2, d + 0.05, 0.1}, // a centred line wider than box minus right margin starts at the left
                            // margin
        {1, d + 0.1, 0.1},
    };
    for (const Case& c : cases) {
        t->Alignment = c.alignment;
        t->SetWidth(c.width);
        t->ClearCaches();
        t->LayoutAll();
        EXPECT_NEAR(t->Chars[0].Cache.X, c.x, 1e-12) << int(c.alignment) << " " << c.width;
    }
}

TEST(TextLayout, FittingPlacesAlignedLinesInTheFinalBox) {
    auto t = makeText("kurz\rein viel laengerer Satz", 0);
    t->Alignment = 2;
    t->AutoFit = true;
    t->FitBox();
    const double d = widthOf(*t, 0, 4);
    EXPECT_NEAR(t->Chars[0].Cache.X, (t->Width() - d) / 2, 1e-12);
    EXPECT_GT(t->Chars[0].Cache.X, 1.0);

    // Placed anew in the wider box, a centred line may end past its right margin: the next
    // fit looks at it and widens the box again, as it looks at every line end.
    t->InnerRight = 0.5;
    t->ClearCaches();
    t->FitBox();
    const double once = t->Width();
    const LayoutCache& end = t->Chars.back().Cache;
    const double needed = end.X + end.Advance + t->InnerRight;
    ASSERT_GT(needed, once + 1e-9);
    t->FitBox();
    EXPECT_NEAR(t->Width(), needed, 1e-12);
}

TEST(TextLayout, DigitsAndOperatorsGoIntoCells) {
    auto t = makeText("12 + 3", 10);
    t->Ruling = RulingDigitCells;
    t->LayoutAll();
    for (int i = 0; i < 6; ++i) {
        const double centre = t->Chars[i].Cache.X + t->CharWidthCm(t->Chars[i]) / 2;
        EXPECT_NEAR(centre, (i + 0.5) * 0.5, 1e-9) << i;
    }
    // Letters keep their width; a shifted digit is no cell character.
    auto l = makeText("ab1", 10);
    l->Ruling = RulingDigitCells;
    l->Chars[2].Shift = 0.1;
    l->LayoutAll();
    EXPECT_DOUBLE_EQ(l->Chars[1].Cache.X - l->Chars[0].Cache.X, l->CharWidthCm(l->Chars[0]));
    EXPECT_DOUBLE_EQ(l->Chars[2].Cache.X - l->Chars[1].Cache.X, l->CharWidthCm(l->Chars[1]));

    // "Alles in Karos": every character but some punctuation.
    auto a = makeText("ab,c", 10);
    a->Ruling = RulingAllCells;
    EXPECT_TRUE(a->IsCellChar(0));
    EXPECT_FALSE(a->IsCellChar(2));
    EXPECT_TRUE(a->IsCellChar(3));
}

TEST(TextLayout, LineTops) {
    // Plain: the next line is h x spacing below.
    auto t = makeText("A\rB", 10);
    t->LayoutAll();
    const double h = t->Chars[0].Cache.LineHeight;
    EXPECT_DOUBLE_EQ(t->Chars[0].Cache.Top, 0.1);
    EXPECT_NEAR(t->Chars[2].Cache.Top, 0.1 + h * 1.2, 1e-12);
    // School rulings step by the base size.
    t->Ruling = RulingSchoolBaseLine;
    t->ClearCaches();
    t->LayoutAll();
    EXPECT_NEAR(t->Chars[2].Cache.Top, 0.1 + 12 * 0.035 * 1.2, 1e-12);
    // Cells: every base line lies on a cell line.
    t->Ruling = RulingCells;
    t->ClearCaches();
    t->LayoutAll();
    for (int i : {0, 2}) {
        const double base = t->Chars[i].Cache.Top + t->Chars[i].Cache.Ascent;
        EXPECT_NEAR(std::remainder(base, 0.5), 0, 1e-9) << i;
    }
    EXPECT_GT(t->Chars[2].Cache.Top, t->Chars[0].Cache.Top);

    // A raised character in the first line pushes it down by 1.2 x its scaled size.
    auto r = makeText("x2", 10);
    r->Chars[1].Shift = 0.2;
    r->LayoutAll();
    EXPECT_NEAR(r->FirstLineExtra, 1.2 * 12 * 0.035 * 0.6, 1e-12);
    EXPECT_NEAR(r->Chars[0].Cache.Top, 0.1 + 1.2 * 12 * 0.035 * 0.6, 1e-12);
}

TEST(TextLayout, CellLinesStepWholeCellsRoundedHalfToEven) {
    // A line nine tenths of a cell high: k lines of it reach into the k-th cell below.
    auto t = makeText("A\rB", 10);
    t->Ruling = RulingCells;
    t->LayoutAll();
    t->CellHeight = t->Chars[0].Cache.LineHeight / 0.9;
    const struct {
        int32_t spacing;
        int cells;
    } cases[] = {{50, 1}, {100, 1}, {150, 2}, {250, 2}, {350, 4}};
    for (const auto& c : cases) {
        t->LineSpacing = c.spacing;
        t->ClearCaches();
        t->LayoutAll();
        const double step = t->Chars[2].Cache.Top - t->Chars[0].Cache.Top;
        EXPECT_NEAR(step / t->CellHeight, c.cells, 1e-9) << c.spacing;
    }
}

TEST(TextLayout, FitBoxGrowsOnlyAndRoundsCells) {
    auto t = makeText("Hallo", 0);
    t->AutoFit = true;
    t->FitBox();
    const double w = t->Chars[4].Cache.X + t->Chars[4].Cache.Advance + 0.1;
    EXPECT_NEAR(t->Width(), w, 1e-12);
    EXPECT_NEAR(t->Height(), 0.1 + t->Chars[0].Cache.LineHeight * 1.2 + 0.1, 1e-12);
    t->SetWidth(8);
    t->SetHeight(3);
    t->FitBox();
    EXPECT_EQ(t->Width(), 8); // never shrinks without AutoFit
    EXPECT_EQ(t->Height(), 3);
    t->Ruling = RulingCells;
    t->AutoFit = true;
    t->ClearCaches();
    t->FitBox();
    EXPECT_NEAR(std::remainder(t->Width(), 0.5), 0, 1e-9);
    EXPECT_GE(t->Width(), w);
}

TEST(TextLayout, CellFormatEntries) {
    EXPECT_FALSE(ApplyCellFormat("12"));
    // The last but one is so narrow that the digit decides the size.
    for (const char* entry : {"5x5", "5x7", "7x7", "2x10", "10x10"}) {
        ASSERT_TRUE(ApplyCellFormat(entry)) << entry;
        const TextDefaults& d = state().Text;
        const MeasuredFont& f = measuredFont(d.FontName, 0, d.FontSize);
        const double ascent = f.ascent() / MeasureScale, five = f.advance('5') / MeasureScale;
        // The ascent fills the cell unless the digit had to be narrowed into the width; then
        // the digit fills nine tenths of it. Measuring pixels are 0.0085 cm.
        EXPECT_LE(ascent, d.CellHeight + 0.01) << entry;
        EXPECT_LE(five, 0.9 * d.CellWidth + 0.01) << entry;
        EXPECT_TRUE(std::fabs(ascent - d.CellHeight) < 0.02 ||
                    std::fabs(five - 0.9 * d.CellWidth) < 0.02)
            << entry << ": ascent " << ascent << ", digit " << five;
    }
    EXPECT_DOUBLE_EQ(state().Text.CellWidth, 1.0);
}

TEST(TextLayout, QuotesAlternateByFaceClass) {
    auto t = makeText("\"a\" \"b\"");
    EXPECT_EQ(t->Chars[0].Glyph, 132);
    EXPECT_EQ(t->Chars[2].Glyph, 148);
    EXPECT_EQ(t->Chars[4].Glyph, 132);
    EXPECT_EQ(t->Chars[6].Glyph, 148);
    t->Chars[4].CharFont = TextCharFont{0, 0, "Norda LA"};
    t->Chars[6].CharFont = TextCharFont{0, 0, "Norda LA"};
    t->ApplySubstitution(0, -1);
    EXPECT_EQ(t->Chars[4].Glyph, 38);
    EXPECT_EQ(t->Chars[6].Glyph, 34);
    // Typing a quote in front flips every quote after it.
    t->InsertChar(0, newCharacter('"'));
    EXPECT_EQ(t->Chars[0].Glyph, 132);
    EXPECT_EQ(t->Chars[1].Glyph, 148);
    state().ConvertQuotes = false;
    auto off = makeText("\"a\"");
    EXPECT_EQ(off->Chars[0].Glyph, 34);
}

TEST(TextLayout, CaretAndHitsAgree) {
    state().ScaleX = state().ScaleY = 40;
    auto t = makeText("ab cd\refg", 10);
    t->FitBox();
    for (int i : {0, 1, 4, 6, 8}) {
        const CaretPlace p = t->CaretAt(i);
        EXPECT_EQ(t->HitPoint(p.x + 1, p.top + 2), i) << i;
    }
    EXPECT_EQ(t->HitPoint(10000, 1), 5); // right of the first line: before its break
    EXPECT_EQ(t->HitPoint(10000, 10000), 9);
    EXPECT_GT(t->CaretAt(6).top, t->CaretAt(0).top);
}

// Many edits in a row, at random places of a text that wraps: after each one the kept
// layout must be the one a full layout gives (a fixed seed, so that a failure repeats).
TEST(TextLayout, RandomEditsKeepTheLayoutAFullLayoutGives) {
    std::mt19937 random(2712);
    const char letters[] = "abcdeWi .,-\r";
    for (const uint8_t alignment : {0, 2}) {
        auto t = makeText("Ein Anfang mit ein paar Woertern.\rUnd ein zweiter Absatz.", 4);
        t->FixedSize = 0;
        t->Alignment = alignment;
        t->Relayout();
        t->FitBox();
        int moves = 0;
        for (int step = 0; step < 300; ++step) {
            const int n = static_cast<int>(t->Chars.size());
            const std::vector<TcharWithAttr> before = t->Chars;
            const bool insert = n < 20 || random() % 3 != 0;
            const int at = static_cast<int>(random() % uint32_t(n + (insert ? 1 : 0)));
            if (insert) {
                TcharWithAttr c = newCharacter(uint8_t(letters[random() % (sizeof letters - 1)]));
                if (random() % 10 == 0) c.Size = 24;
                t->InsertChar(at, c);
            } else {
                t->DeleteChar(at);
            }
            t->FitBox();
            // The same characters and breaks laid out from scratch in the same box.
            auto fresh = makeText("", 4);
            fresh->Alignment = alignment;
            fresh->Chars = t->Chars;
            fresh->SetWidth(t->Width());
            fresh->ClearCaches();
            fresh->LayoutAll();
            for (size_t i = 0; i < t->Chars.size(); ++i) {
                const LayoutCache &k = t->Chars[i].Cache, &f = fresh->Chars[i].Cache;
                ASSERT_TRUE(k.Valid) << "step " << step << ", character " << i;
                const double kept[] = {k.X, k.Top, k.LineHeight, k.Ascent, k.Advance};
                const double full[] = {f.X, f.Top, f.LineHeight, f.Ascent, f.Advance};
                for (int v = 0; v < 5; ++v)
                    ASSERT_DOUBLE_EQ(kept[v], full[v])
                        << "step " << step << ", character " << i << ", value " << v;
            }
            // Lines the layout says only moved kept their layout but the top.
            int from = 0;
            double by = 0;
            if (!t->LastMove(from, by)) continue;
            ++moves;
            ASSERT_TRUE(from > at || from == int(t->Chars.size())) << "step " << step;
            for (size_t i = size_t(from); i < t->Chars.size(); ++i) {
                const LayoutCache& k = t->Chars[i].Cache;
                const LayoutCache& was = before[insert ? i - 1 : i + 1].Cache;
                const double kept[] = {k.X, k.Top - by, k.LineHeight, k.Ascent, k.Advance};
                const double old[] = {was.X, was.Top, was.LineHeight, was.Ascent, was.Advance};
                for (int v = 0; v < 5; ++v)
                    ASSERT_NEAR(kept[v], old[v], 1e-9)
                        << "step " << step << ", character " << i << ", value " << v;
            }
        }
        EXPECT_GT(moves, 10);
    }
}

// Two edits laid out together: the lines between them moved, but the ones after the
// second were laid out anew, so the layout tells of no move.
TEST(TextLayout, EditsInTwoPlacesTellOfNoMove) {
    auto t = makeText("Ein Anfang mit ein paar Woertern.\rDazwischen.\rUnd ein zweiter Absatz.", 4);
    t->FixedSize = 0;
    t->Relayout();
    t->FitBox();
    const int second = static_cast<int>(t->Chars.size()) - 3;
    t->InsertChar(second, newCharacter('W'));
    t->InsertChar(3, newCharacter('\r'));
    t->FitBox();
    int from = 0;
    double by = 0;
    EXPECT_FALSE(t->LastMove(from, by));
    // One of them alone moves what follows it.
    t->DeleteChar(3);
    t->FitBox();
    ASSERT_TRUE(t->LastMove(from, by));
    EXPECT_LT(by, 0);
}
