/*
 * Tests for TTextdlg on a two-character text. They cover refusing out-of-bounds fields, enabling
 * the ruling controls by kind, keeping a ruling the list lacks, applying attributes to the whole
 * text, and replacing the text through the editPlainText hook. Questions are answered from the
 * scripted message queue installed for each test, and what the dialog showed is read back from
 * shownMessages.
 */
#include "document/program_state.h"
#include "support/fresh_state.h"
#include "text/dialogs/text_dialog.h"
#include "text/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// The first character gets its own font and size 30, and the second is shifted by 0.1 with size 7,
// so the whole-text case can tell which attributes were changed.
struct TextDialogTest : ::testing::Test {
    void SetUp() override {
        text.SetPlainText("ab");
        text.Chars[0].CharFont = TextCharFont{0xFF, 1, "Arial"};
        text.Chars[0].Size = 30;
        text.Chars[1].Shift = 0.1;
        text.Chars[1].Size = 7;
        text.FitBox();
    }
    // Looks up a child by object name; a missing control fails the test and the message names it.
    template <typename T> T* find(TTextdlg& d, const char* name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ttext text;
};

} // namespace

TEST_F(TextDialogTest, RefusesTheFirstFieldOutOfItsBounds) {
    struct Case {
        const char* field;
        const char* value;
    };
    // One out-of-bounds value per field, written with a decimal comma, for example 41 for Hoehe
    // and 10001 for Zeilenabstand.
    const Case cases[] = {{"x", "-20,5"},       {"Hoehe", "41"},           {"Karobreite", "0,5"},
                          {"Karohoehe", "201"}, {"Dicke", "-1"},           {"links", "20,1"},
                          {"unten", "-0,1"},    {"Zeilenabstand", "10001"}};
    for (const Case& c : cases) {
        // A fresh dialog is used for each case and shown so that focus can be checked. Focus is
        // only required on the refused field when the offscreen window is active.
        TTextdlg d(text, true);
        d.show();
        find<QLineEdit>(d, c.field)->setText(c.value);
        d.accept();
        EXPECT_FALSE(d.result() == QDialog::Accepted) << c.field;
        EXPECT_TRUE(find<QLineEdit>(d, c.field)->hasFocus() || !d.isActiveWindow()) << c.field;
        // This is an ASSERT so that back() is never called on an empty list.
        ASSERT_FALSE(test::shownMessages().shown.empty());
        EXPECT_TRUE(test::shownMessages().shown.back().text.startsWith("Wert nicht in den Grenzen"))
            << c.field;
    }
    // The size "1" in Groesse makes accept show exactly one message; this part does not check
    // whether the dialog closes.
    TTextdlg d(text, true);
    find<QComboBox>(d, "Groesse")->setCurrentText("1");
    const size_t before = test::shownMessages().shown.size();
    d.accept();
    EXPECT_EQ(test::shownMessages().shown.size(), before + 1);
}

TEST_F(TextDialogTest, RulingFieldsAreEnabledOnlyWithARuling) {
    TTextdlg d(text, true);
    auto* art = find<QComboBox>(d, "Art");
    EXPECT_EQ(art->currentIndex(), 0); // kind 1
    for (const char* name : {"Stil", "Dicke", "KaroFarbe", "Karobreite", "Karohoehe"})
        EXPECT_FALSE(find<QWidget>(d, name)->isEnabled()) << name;
    // Index 2 enables all five ruling controls, and accepting stores RulingDigitCells into the
    // text.
    art->setCurrentIndex(2);
    for (const char* name : {"Stil", "Dicke", "KaroFarbe", "Karobreite", "Karohoehe"})
        EXPECT_TRUE(find<QWidget>(d, name)->isEnabled()) << name;
    d.accept();
    EXPECT_EQ(text.Ruling, RulingDigitCells);
}

TEST_F(TextDialogTest, ASchoolRulingTheListDoesNotOfferIsKept) {
    // Because this ruling has no list entry, Art shows index -1, and accepting must leave the
    // ruling as it was rather than overwrite it.
    text.Ruling = RulingSchoolTwoBands;
    TTextdlg d(text, true);
    EXPECT_EQ(find<QComboBox>(d, "Art")->currentIndex(), -1);
    d.accept();
    EXPECT_EQ(text.Ruling, RulingSchoolTwoBands);
}

TEST_F(TextDialogTest, SameAttributesForTheWholeText) {
    TTextdlg d(text, true);
    find<QComboBox>(d, "Groesse")->setCurrentText("12"); // the rounded size: not applied
    // The checkbox is found by its visible caption. With it checked, accept clears the first
    // character's own font and sets its size to 12.
    for (QCheckBox* b : d.findChildren<QCheckBox*>())
        if (b->text() == "Attribute des ganzen Textes gleich") b->setChecked(true);
    d.accept();
    EXPECT_FALSE(text.Chars[0].CharFont);
    EXPECT_EQ(text.Chars[0].Size, 12);
    EXPECT_EQ(text.Chars[1].Size, 7); // shifted characters keep their size
}

TEST_F(TextDialogTest, EditingTheTextAsksFirstAndReplacesItOnOkOnly) {
    // The hook is answered Yes and then the dialog is rejected, so the text stays "ab": the
    // replacement only takes effect on accept.
    TTextdlg cancelled(text, true);
    cancelled.editPlainText = [](const QString&) -> std::optional<QString> { return "weg"; };
    test::shownMessages().answers = {MsgAnswer::Yes};
    find<QPushButton>(cancelled, "TextBearbeiten")->click();
    cancelled.reject();
    EXPECT_EQ(text.PlainText(false), "ab");
    // Clearing the list makes front() below refer to the first message of the next dialog.
    test::shownMessages().shown.clear();

    TTextdlg d(text, true);
    QString shown;
    d.editPlainText = [&](const QString& s) -> std::optional<QString> {
        shown = s;
        return QString::fromUtf8("neu\n\xCF\x80");
    };
    // The first click is answered No and leaves the text alone. The second, answered Yes, passes
    // the current text "ab" to the hook.
    test::shownMessages().answers = {MsgAnswer::No, MsgAnswer::Yes};
    find<QPushButton>(d, "TextBearbeiten")->click();
    EXPECT_EQ(text.PlainText(false), "ab");
    find<QPushButton>(d, "TextBearbeiten")->click();
    EXPECT_EQ(shown, "ab");
    EXPECT_EQ(text.PlainText(false), "ab"); // until OK
    d.accept();
    // After accept, "neu\n" plus π reads back as "neu\r\np", and the last character, the one that
    // came from π, carries the Symbol font.
    EXPECT_EQ(text.PlainText(true), "neu\r\np");
    ASSERT_TRUE(text.Chars.back().CharFont);
    EXPECT_EQ(text.Chars.back().CharFont->Name, "Symbol");
    // The first message of this dialog is the warning that is given before the text is edited.
    EXPECT_TRUE(test::shownMessages().shown.front().text.startsWith("Beachten Sie: Der Text wird"));
    // Prototypes hold no text of their own.
    TTextdlg prototype(text, false);
    EXPECT_FALSE(find<QPushButton>(prototype, "TextBearbeiten")->isEnabled());
}
