#include "text/editor/edit_damage.h"

#include "document/program_state.h"
#include "text/text.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

constexpr double Scale = 40; // pixels a cm

// Three paragraphs of several wrapped lines each, laid out.
std::unique_ptr<ttext> threeParagraphs(double width = 6) {
    auto t = std::make_unique<ttext>();
    t->SetBounds(1, 1, width, 1);
    t->FixedSize = 0;
    t->AutoFit = false;
    QByteArray paragraph = "Der kleine Igel l\xE4uft \xFC"
                           "ber die Wiese und der Hase wartet schon am Ende des Feldes.";
    t->SetPlainText(paragraph + '\r' + paragraph + '\r' + paragraph);
    t->Relayout();
    t->FitBox();
    return t;
}

int rowOf(const ttext& t, int index) {
    return int(t.Chars[size_t(index)].Cache.Top * Scale);
}

// The damage of one edit: taken before the layout that follows it, read after.
QRect damageOf(ttext& t, const std::function<void()>& edit, const QRect& whole) {
    edit();
    const EditDamage damage(t);
    t.FitBox();
    return damage.changed(t, Scale, whole);
}

} // namespace

TEST(EditDamage, AKeyRepaintsTheLinesItChangedOrEverythingBelowWhenLinesMove) {
    auto t = threeParagraphs();
    const QRect whole(0, 0, 240, int(t->Height() * Scale) + 1);
    std::vector<int> breaks;
    for (size_t i = 0; i < t->Chars.size(); ++i)
        if (t->Chars[i].isParagraphBreak()) breaks.push_back(int(i));
    ASSERT_EQ(breaks.size(), 2u);
    const int second = breaks[0] + 1, third = breaks[1] + 1;
    const int middle = second + 20;

    // A letter that keeps the line count: the second paragraph, not the first, not the
    // third.
    QRect d = damageOf(
        *t, [&] { t->InsertChar(middle, newCharacter('x')); }, whole);
    EXPECT_LE(d.top(), rowOf(*t, second));
    EXPECT_GT(d.top(), rowOf(*t, 0) + 20);
    EXPECT_GE(d.bottom(), rowOf(*t, third - 1));
    EXPECT_LT(d.bottom(), whole.bottom());

    // A paragraph break adds a line: everything below the edit.
    d = damageOf(
        *t, [&] { t->InsertChar(middle, newCharacter('\r')); }, whole);
    EXPECT_LE(d.top(), rowOf(*t, second));
    EXPECT_EQ(d.bottom(), whole.bottom());

    // Taking it back removes the line again: everything below as well.
    d = damageOf(
        *t, [&] { t->DeleteChar(middle); }, whole);
    EXPECT_EQ(d.bottom(), whole.bottom());

    // A narrow letter in the first line of a paragraph that has room for it: that line
    // and its neighbours, not the lines of the paragraph below them.
    t = threeParagraphs(4);
    const QRect tall(0, 0, 160, int(t->Height() * Scale) + 1);
    int lineEnd = second;
    while (!t->Chars[size_t(lineEnd)].endsLine())
        ++lineEnd;
    const LayoutCache& end = t->Chars[size_t(lineEnd - 1)].Cache;
    const TcharWithAttr narrow = newCharacter('i');
    ASSERT_LT(end.X + end.Advance + t->CharWidthCm(narrow), t->Width() - t->InnerRight);
    const int pitch = int(t->BasePitch() * Scale);
    ASSERT_GT(rowOf(*t, third - 1), rowOf(*t, second) + 3 * pitch);
    d = damageOf(
        *t, [&] { t->InsertChar(second + 1, narrow); }, tall);
    EXPECT_LE(d.top(), rowOf(*t, second));
    EXPECT_GE(d.bottom(), rowOf(*t, second) + pitch);
    EXPECT_LT(d.bottom(), rowOf(*t, third - 1));

    // An edit that left nothing to lay out again cannot say what it changed.
    const EditDamage nothing(*t);
    EXPECT_EQ(nothing.changed(*t, Scale, whole), whole);
}

} // namespace papyrin
