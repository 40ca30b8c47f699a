#include "document/program_state.h"
#include "text/text.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;

bool dark(QRgb c) { return qGray(c) < 100; }

// 40 pixels per cm; the object's box starts at 1 cm, 1 cm = pixel 40, 40.
std::unique_ptr<ttext> makeText(const QByteArray& text, uint8_t ruling, double w = 4, double h = 3) {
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
    t.Draw(p, 0, 0, nullptr);
    p.end();
    return image;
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
    // Grid lines turn with the object.
    t->Angle = 900;
    const QImage turned = render(*t);
    EXPECT_NE(turned, image);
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
        if (ink[i] == best)
            stem.push_back(box.left() + static_cast<int>(i));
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
