#include "document/program_state.h"
#include "text/text.h"

#include <gtest/gtest.h>

using namespace papyrin;

namespace {

std::unique_ptr<ttext> makeText(const QByteArray& text) {
    auto t = std::make_unique<ttext>();
    t->SetPlainText(text);
    t->FitBox();
    return t;
}

} // namespace

TEST(TextOperations, PlainTextInAndOut) {
    auto t = makeText(QByteArray("a\tb\r\nc\x01", 7));
    EXPECT_EQ(t->Chars.size(), 4u); // tab, line feed and other control bytes are dropped
    EXPECT_EQ(t->PlainText(false), "abc");
    EXPECT_EQ(t->PlainText(true), "ab\r\nc");
    EXPECT_EQ(t->Chars[0].Size, t->FontSize);
}

TEST(TextOperations, SetBoundsScalesSizesShiftsAndCells) {
    auto t = makeText("ab");
    t->Chars[1].Shift = 0.1;
    t->PenWidth = 0.5;
    t->SetBounds(2, 3, t->Width() * 2, t->Height() * 2);
    EXPECT_DOUBLE_EQ(t->FontSize, 24);
    EXPECT_DOUBLE_EQ(t->Chars[0].Size, 24);
    EXPECT_DOUBLE_EQ(t->Chars[1].Shift, 0.2);
    EXPECT_DOUBLE_EQ(t->CellWidth, 1.0);
    EXPECT_DOUBLE_EQ(t->CellHeight, 1.0);
    EXPECT_DOUBLE_EQ(t->PenWidth, 1.0);
    EXPECT_FALSE(t->Chars[0].Cache.Valid);
    EXPECT_EQ(t->X(), 2);
    // An empty box has nothing to scale from, but takes the new box.
    ttext e;
    e.SetBounds(1, 1, 3, 2);
    EXPECT_EQ(e.FontSize, 12);
    EXPECT_EQ(e.Width(), 3);
}

TEST(TextOperations, ResizingByTheMarks) {
    state().ScaleX = state().ScaleY = 40;
    auto t = makeText("Hallo Welt");
    t->SetX(1);
    t->SetY(1);
    // The height never drops below one line: round(12 x 0.035 x 40 x 1.2) + 1 = 21 pixels.
    uint8_t zone = ZoneBottom;
    t->BeginTrack(zone, 0);
    t->TrackResize(zone, 0, 3, 1.05);
    EXPECT_EQ(t->PixelHeight(), 21);
    // Keeping proportions scales the content but not the ruling line width.
    t->PenWidth = 0.4;
    const double w = t->Width();
    zone = ZoneRight;
    t->BeginTrack(zone, 0);
    t->TrackResize(zone, KeepProportions, 1 + 2 * w, 1);
    EXPECT_NEAR(t->FontSize, 24, 0.5);
    EXPECT_EQ(t->PenWidth, 0.4);
}

TEST(TextOperations, EndTrackRewrapsWithCtrlAndShrinksToTheText) {
    state().ScaleX = state().ScaleY = 40;
    auto t = makeText("eins zwei drei vier");
    const double oneLine = t->Height();
    t->BeginTrack(ZoneRight, 0);
    t->SetWidth(t->Width() / 2);
    t->EndTrack(CtrlKey);
    EXPECT_FALSE(t->Tracking);
    EXPECT_GT(t->Height(), oneLine * 1.5);
    bool broken = false;
    for (const TcharWithAttr& c : t->Chars)
        broken |= c.SoftBreak;
    EXPECT_TRUE(broken);
    // Shift only drops the caches; the box grows to the text again.
    t->BeginTrack(ZoneRight, 0);
    t->SetWidth(0.5);
    t->EndTrack(ShiftKey);
    EXPECT_GT(t->Width(), 0.5);
}

TEST(TextOperations, SelectedPublishesAttributes) {
    auto t = makeText("ab");
    t->Ruling = RulingDigitCells;
    t->LineSpacing = 150;
    t->RulingColour = 0x123456;
    t->Chars[1].Size = 20;
    t->Chars[1].CharFont = TextCharFont{0x00FF00, 2, "Times New Roman"};
    bool notified = false;
    state().RefreshToolbar = [&] { notified = true; };
    t->Selected();
    const TextDefaults& d = state().Text;
    EXPECT_EQ(d.Ruling, RulingDigitCells);
    EXPECT_EQ(d.LineSpacing, 150);
    EXPECT_EQ(d.RulingColour, 0x123456);
    EXPECT_EQ(d.FontName, "Arial");
    EXPECT_EQ(d.FontSize, 12);
    EXPECT_TRUE(notified);
    // While editing, the character before the caret speaks.
    t->Editing = true;
    t->CaretPos = 2;
    t->Selected();
    EXPECT_EQ(d.FontSize, 20);
    EXPECT_EQ(d.FontName, "Times New Roman");
    EXPECT_EQ(d.Color, 0x00FF00);
    EXPECT_EQ(d.FontStyle, 2);
}

TEST(TextOperations, ApplyDefaultKinds) {
    auto t = makeText("ab\"c\"");
    TextDefaults& d = state().Text;
    // Size for the whole object rescales it; the box follows.
    const double w = t->Width();
    d.FontSize = 24;
    t->ApplyDefault(ApplySize);
    EXPECT_DOUBLE_EQ(t->Chars[0].Size, 24);
    EXPECT_NEAR(t->Width(), 2 * w, 0.3);
    // Colour while editing with a selection goes to the selected characters only.
    t->Editing = true;
    t->SelStart = 1;
    t->SelEnd = 2;
    d.Color = 0x0000FF;
    d.RulingColour = 0x00FF00;
    t->ApplyDefault(ApplyLineColour);
    EXPECT_FALSE(t->Chars[0].CharFont);
    ASSERT_TRUE(t->Chars[1].CharFont);
    EXPECT_EQ(t->Chars[1].CharFont->Color, 0x0000FF);
    EXPECT_EQ(t->RulingColour, 0x00FF00);
    EXPECT_EQ(t->PenColor, 0);
    // Not editing: the object and every character font take the colour.
    t->Editing = false;
    d.Color = 0x00AA00;
    t->ApplyDefault(ApplyLineColour);
    EXPECT_EQ(t->PenColor, 0x00AA00);
    EXPECT_EQ(t->Chars[1].CharFont->Color, 0x00AA00);
    // Style and outline follow the object when not editing.
    d.FontStyle = 1;
    d.Outline = true;
    t->ApplyDefault(ApplyTextStyle);
    EXPECT_EQ(t->FontStyle, 1);
    EXPECT_TRUE(t->Chars[0].Outline);
    EXPECT_EQ(t->Chars[1].CharFont->Style, 1);
    // A school face: quotes are substituted again.
    d.FontName = "Norda SA";
    t->ApplyDefault(ApplyFace);
    EXPECT_EQ(t->FontName, "Norda SA");
    EXPECT_EQ(t->Chars[2].Glyph, 38);
    // All attributes at once, edges included.
    d.LeftEdge = false;
    d.Ruling = RulingCells;
    d.LineSpacing = 200;
    d.InnerLeft = 0.3;
    t->ApplyDefault(ApplyAllToText);
    EXPECT_FALSE(t->LeftEdge);
    EXPECT_EQ(t->Ruling, RulingCells);
    EXPECT_EQ(t->LineSpacing, 200);
    EXPECT_EQ(t->InnerLeft, 0.3);
}

TEST(TextOperations, SizeColoursAndDeletion) {
    auto t = makeText("ab\rc");
    t->Chars[0].Shift = 0.1;
    t->SetSize(6);
    EXPECT_EQ(t->Chars[0].Size, 6);
    EXPECT_DOUBLE_EQ(t->Chars[0].Shift, 0.05);
    t->RulingColour = 0x00ABCDEF;
    t->PenColor = 0x000001;
    QStringList colours;
    t->CollectColours(colours, true);
    EXPECT_EQ(colours, QStringList({"ABCDEF", "000001"}));
    // Deleting a paragraph break joins the lines and shrinks the box by a line.
    t->SetHeight(3);
    t->DeleteChar(2);
    EXPECT_EQ(t->PlainText(true), "abc");
    EXPECT_NEAR(t->Height(), 3 - 6 * 0.035, 1e-12);
    t->DeleteChar(99); // out of range: nothing
    EXPECT_EQ(t->Chars.size(), 3u);
}
