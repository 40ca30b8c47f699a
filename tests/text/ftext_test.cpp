/*
 * Tests for TFText, a formula's stored and drawn form: rows with one attribute word per character,
 * a cell width and row pitch in cm, and a position. They check its record layout and the round
 * trip through ObjectFactory, trimming of rows taken from the editor, clip tests, scaling by
 * SetBounds, pixels drawn into a QImage, and reading two older record layouts. Helpers build raw
 * little-endian values, Real48 bytes, padded rows and rendered images.
 */
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/numbers.h"
#include "support/records.h"
#include "text/ftext.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <limits>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Copies the value's bytes in host order; the expected records assume a little-endian host.
template <typename T> QByteArray le(T v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

QByteArray real48(double v) {
    uint8_t b[6];
    doubleToReal48(v, b);
    return QByteArray(reinterpret_cast<const char*>(b), 6);
}

// Pads the attributes with zeros to the text length, or cuts them to it.
TTextLine row(const QByteArray& text, std::vector<uint16_t> attrs = {}) {
    attrs.resize(text.size(), 0);
    return TTextLine{text, attrs};
}

// Draws the text at offset 0 into a white 200×100 image with the screen context.
QImage render(TFText& f) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    f.Draw(p, screenContext(), 0, 0, nullptr);
    return image;
}

// Leftmost and topmost dark pixel.
QPoint firstInk(const QImage& image) {
    // (1000, 1000) means no dark pixel was found. x and y are minimised separately, so they may
    // come from different pixels.
    QPoint p(1000, 1000);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) p = QPoint(std::min(p.x(), x), std::min(p.y(), y));
    return p;
}

} // namespace

TEST(FormulaText, RecordLayoutAndRoundTrip) {
    state().ScaleX = state().ScaleY = 100;
    auto f = TFText::FromRows({row("x2", {0, 0x10}), row("a+b")}, 0.254, 0.177, 2, 3);
    EXPECT_EQ(f->TypeTag, 55);
    // Type byte 55, then X, Y, width and height as doubles, an int32 0, the two pitches as Real48
    // and the row count. Each row follows as the byte size of its short string, the string, the
    // attribute count and the attributes.
    const QByteArray expected = QByteArray::fromHex("37") + le(2.0) + le(3.0) + le(f->Width()) +
                                le(f->Height()) + le<int32_t>(0) + real48(0.254) + real48(0.177) +
                                le<int16_t>(2) + le<int16_t>(3) + QByteArray("\x02x2", 3) +
                                le<int16_t>(2) + le<int16_t>(0) + le<int16_t>(0x10) +
                                le<int16_t>(4) +
                                QByteArray("\x03"
                                           "a+b") +
                                le<int16_t>(3) + QByteArray(6, '\0');
    EXPECT_EQ(record(*f), expected);
    MemoryStream in(expected);
    // The type byte is skipped because ObjectFactory is given the type as its argument.
    in.readByte();
    auto back = ObjectFactory(in, 55);
    EXPECT_TRUE(in.atEnd());
    auto* g = dynamic_cast<TFText*>(back.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(record(*g), expected);
    EXPECT_EQ(g->Rows[0].Attributes[1], 0x10);
    EXPECT_EQ(g->CellPixelWidth, 26);  // trunc(0.254 x 100) + 1
    EXPECT_EQ(g->FontPixelHeight, 42); // round(0.177 x 2.4 x 100)
    // The box is three cells wide, the longest row, and two row pitches high.
    EXPECT_NEAR(g->Width(), 3 * 0.254, 1e-9);
    EXPECT_NEAR(g->Height(), 2 * 0.177, 1e-9);
}

TEST(FormulaText, RowsFromTheEditor) {
    // Trailing blanks and their attributes go, and so do trailing empty rows.
    auto f = TFText::FromRows({row("a  ", {1, 2, 3}), row("   "), row(" b "), row(""), row("  ")},
                              0.254, 0.177, 0, 0);
    ASSERT_EQ(f->Rows.size(), 3u);
    EXPECT_EQ(f->Rows[0].Text, "a");
    EXPECT_EQ(f->Rows[0].Attributes, std::vector<uint16_t>{1});
    EXPECT_EQ(f->Rows[1].Text, "");
    EXPECT_EQ(f->Rows[2].Text, " b");
    // Only blanks: no rows, nothing drawn, never hit.
    auto blank = TFText::FromRows({row("   "), row(" ")}, 0.254, 0.177, 0, 0);
    EXPECT_TRUE(blank->Rows.empty());
    EXPECT_EQ(firstInk(render(*blank)), QPoint(1000, 1000));
    EXPECT_EQ(f->HitZone(f->PixelX() + 1, f->PixelY() + 1), 0);
}

TEST(FormulaText, ClipTestFindsRowsColumnsAndCharacters) {
    state().ScaleX = state().ScaleY = 100;
    // At 100 pixels per cm, 0.2 cm columns and 0.1 cm rows start at pixel 100. ClipTest leaves the
    // row and column it reached in FirstRow and LastColumn.
    auto f = TFText::FromRows({row("ab"), row("   c")}, 0.2, 0.1, 1, 1);
    // Page pixels: columns of 20 pixels from 100, rows of 10 from 100.
    EXPECT_TRUE(f->ClipTest(PixelRect{100, 100, 115, 105}, 0, 0));
    EXPECT_EQ(f->FirstRow, 1);
    EXPECT_EQ(f->LastColumn, 1);
    // x 150 falls in column 3, so the rectangle covers only row 2's leading blanks and hits
    // nothing.
    EXPECT_FALSE(f->ClipTest(PixelRect{100, 112, 150, 118}, 0, 0)); // only blanks of row 2
    EXPECT_EQ(f->FirstRow, 2);
    EXPECT_EQ(f->LastColumn, 3);
    // Reaching to x 170 takes in column 4, where c is.
    EXPECT_TRUE(f->ClipTest(PixelRect{150, 112, 170, 118}, 0, 0));
    EXPECT_EQ(f->ClipTest(PixelRect{0, 0, 5, 5}, 0, 0), true); // clamped to row 1, column 1
}

TEST(FormulaText, ScalingDoublesBothPitchesAndTheFont) {
    state().ScaleX = state().ScaleY = 100;
    auto f = TFText::FromRows({row("ab")}, 0.254, 0.177, 1, 1);
    const int16_t font = f->FontPixelHeight;
    // Doubling the box doubles the cell width to 0.508 and the row pitch to 0.354 cm, and the font
    // height to within one pixel.
    f->SetBounds(1, 1, f->Width() * 2, f->Height() * 2);
    EXPECT_NEAR(f->CharWidth(), 0.508, 1e-9);
    EXPECT_NEAR(f->RowPitch(), 0.354, 1e-9);
    EXPECT_NEAR(f->FontPixelHeight, 2 * font, 1);
}

TEST(FormulaText, ScalingWithoutAFiniteFactorChangesNothing) {
    state().ScaleX = state().ScaleY = 100;
    auto empty = TFText::FromRows({row("ab")}, 0.254, 0.177, 1, 1);
    empty->SetWidth(0);
    empty->SetHeight(0);
    auto sized = TFText::FromRows({row("ab")}, 0.254, 0.177, 1, 1);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        TFText* object;
        double width, height;
    } cases[] = {
        {empty.get(), 2, 1}, {empty.get(), 0, 0}, {sized.get(), inf, 1}, {sized.get(), nan, 1}};
    for (const auto& c : cases) {
        const QByteArray before = record(*c.object);
        c.object->SetBounds(3, 4, c.width, c.height);
        EXPECT_EQ(record(*c.object), before) << c.width << " x " << c.height;
    }
}

TEST(FormulaText, DrawingRowsOffsetsAndArrows) {
    // 110.236 pixels per cm: a cell of 0.254 cm is 28 pixels, a fourteenth is 2.
    state().ScaleX = state().ScaleY = 110.23622047244095;
    auto plain = TFText::FromRows({row(""), row("I")}, 0.254, 0.177, 0.2, 0.1);
    const QPoint at = firstInk(render(*plain));
    ASSERT_LT(at.x(), 1000);
    EXPECT_GE(at.x(), nearest(0.2 * 110.236));
    // The first row is empty, so the first ink belongs to the second row, one pitch lower.
    EXPECT_GE(at.y(), nearest((0.1 + 0.177) * 110.236) - 2); // the second row
    // Nibble 15 is -1: one fourteenth of a cell to the left.
    auto left = TFText::FromRows({row(""), row("I", {0x0F00})}, 0.254, 0.177, 0.2, 0.1);
    EXPECT_EQ(firstInk(render(*left)), at - QPoint(2, 0));
    // Value 14 in the top nibble moves the character up without moving it across.
    auto up = TFText::FromRows({row(""), row("I", {0x1000 * 14})}, 0.254, 0.177, 0.2, 0.1);
    EXPECT_EQ(firstInk(render(*up)).x(), at.x());
    EXPECT_LT(firstInk(render(*up)).y(), at.y());

    // A vector arrow over a lower-case letter runs along the row's top.
    auto arrow = TFText::FromRows({row("a", {FormulaAttr::VectorArrow})}, 0.254, 0.177, 0.2, 0.1);
    const QImage img = render(*arrow);
    const int y = nearest(0.1 * 110.23622047244095);
    const int x0 = nearest(0.2 * 110.23622047244095);
    // The row's top pixel line is dark near both ends of the cell and the line below is light, so
    // the arrow is one pixel thick there.
    EXPECT_LT(qGray(img.pixel(x0 + 5, y)), 128);
    EXPECT_LT(qGray(img.pixel(x0 + 26, y)), 128);
    EXPECT_GE(qGray(img.pixel(x0 + 5, y + 1)), 128);
}

TEST(FormulaText, UnderlineIsOneLineUnderTheCells) {
    // 100 pixels per cm: cells of 0.254 cm start at 100, 125, 151 and end at 176.
    state().ScaleX = state().ScaleY = 100;
    const uint16_t u = FormulaAttr::Underline;
    for (const uint16_t extra : {uint16_t(0), FormulaAttr::Bold, FormulaAttr::Small}) {
        const uint16_t a = u | extra;
        auto f = TFText::FromRows({row("aca", {a, a, a})}, 0.254, 0.177, 1, 0.2);
        const QImage image = render(*f);
        // 20 is the text's top at 0.2 cm. The search starts below the baseline and ends at the
        // bottom of the font height.
        const int base = 20 + nearest(f->FontPixelHeight * formulaAscentRatio());
        int line = -1;
        for (int y = base + 1; y < 20 + f->FontPixelHeight && line < 0; ++y) {
            bool solid = true;
            // The line must be dark across all three cells without a gap.
            for (int x = 101; x <= 174 && solid; ++x)
                solid = qGray(image.pixel(x, y)) < 128;
            if (solid) line = y;
        }
        ASSERT_GE(line, 0) << "no continuous line, attributes " << extra;
        // The line stops at the cells' outer edges, and four pixels lower the image is light
        // again.
        EXPECT_GE(qGray(image.pixel(97, line)), 128);
        EXPECT_GE(qGray(image.pixel(179, line)), 128);
        EXPECT_GE(qGray(image.pixel(150, line + 4)), 128); // a line, not a bar
    }
}

TEST(FormulaText, OlderCaptionsAndRows) {
    state().ScaleX = state().ScaleY = 10;
    auto caption = [](const QByteArray& text) {
        // The caption layout: 24 zero bytes, an int16 0, the two pitches as Real48, a row count of
        // 1, then the row as in the current record.
        return QByteArray(24, '\0') + le<int16_t>(0) + real48(0.254) + real48(0.177) +
               le<int16_t>(1) + le<int16_t>(text.size() + 1) + char(text.size()) + text +
               le<int16_t>(text.size()) + QByteArray(2 * text.size(), '\0');
    };
    MemoryStream empty(caption(""));
    // An empty caption gives no object but is still read to its end.
    EXPECT_EQ(readFTextV20(empty), nullptr);
    EXPECT_TRUE(empty.atEnd());
    MemoryStream full(caption("x"));
    auto f = readFTextV20(full);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Rows[0].Text, "x");

    auto block = [](const std::vector<QByteArray>& lines) {
        QByteArray data, offsets;
        for (const QByteArray& l : lines) {
            offsets += le<int16_t>(data.size());
            data += l;
        }
        // Each block is the word 46, a 0, the line count, the data size, one offset per line and
        // then the data. The second block holds the attributes, one byte per character.
        return le<int16_t>(46) + le<int16_t>(0) + le<int16_t>(lines.size()) +
               le<int16_t>(data.size()) + offsets + data;
    };
    MemoryStream v10(block({"ab", "", "c"}) + block({QByteArray("\x01\x00", 2), "", "\x02"}));
    auto g = readFTextV10(v10);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Rows.size(), 3u);
    EXPECT_EQ(g->Rows[2].Text, "c");
    EXPECT_EQ(g->Rows[0].Attributes, (std::vector<uint16_t>{1, 0}));
    // The height read is checked as four row pitches.
    EXPECT_NEAR(g->Height(), 4 * g->RowPitch(), 1e-9);
    // A block that starts with 45 instead of 46 makes readFTextV10 throw ReadError.
    MemoryStream bad(le<int16_t>(45) + QByteArray(10, '\0'));
    EXPECT_THROW(readFTextV10(bad), ReadError);
}
