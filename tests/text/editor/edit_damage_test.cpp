#include "text/editor/edit_damage.h"

#include "document/program_state.h"
#include "text/text.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

constexpr double Scale = 40; // pixels a cm

// Three paragraphs of several wrapped lines each, laid out.
std::unique_ptr<ttext> threeParagraphs() {
    auto t = std::make_unique<ttext>();
    t->SetBounds(1, 1, 6, 1);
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

TEST(EditDamage, AKeyRepaintsItsParagraphOrEverythingBelowWhenLinesMove) {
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

    // An edit that left nothing to lay out again cannot say what it changed.
    const EditDamage nothing(*t);
    EXPECT_EQ(nothing.changed(*t, Scale, whole), whole);
}

} // namespace papyrin
