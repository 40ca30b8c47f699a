/*
 * Builds a TTastatur over a font-set folder that holds one set file, F3.pyf. It checks the
 * on-screen keys: their count, size and place, the key events a click sends to the catcher, the
 * glyphs a shown set puts on the keys with and without shift, the warning for a set with no file,
 * and the popup menu. SetUp writes the set file first, loads the folder, then builds the keyboard
 * from the loaded sets and points it at the catcher, so each test starts after that order of
 * calls.
 */
#include "document/stream.h"
#include "keyboard/key_catcher.h"
#include "keyboard/tastatur.h"
#include "platform/fonts.h"
#include "support/fresh_state.h"
#include "text/font_set.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

using namespace papyrin;
using test::KeyCatcher;

namespace {

// F3 with two records on the A key (the later one counts), one shifted record and a
// record on the digit row; F2 and the others are missing.
struct TastaturTest : ::testing::Test {
    void SetUp() override {
        // The records are serialised into memory first and then copied to a real file, because the
        // sets are loaded from a folder path and not from a stream.
        MemoryStream s;
        writeFontSet(s, {{"Ka", 'x', "Symbol"},
                         {"Ka", 'a', "Symbol"},
                         {"Ga", 'A', "Symbol"},
                         {"K1", 0xB1, "Arial"}});
        QFile f(dir.filePath("F3.pyf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(s.data());
        f.close();
        // The keyboard is built only after load, from the sets as they stand then; setTarget gives
        // it the catcher whose key list each test inspects.
        sets.load(dir.path());
        keyboard = std::make_unique<TTastatur>(sets);
        keyboard->setTarget(&target);
    }
    // A blank key shows a single space, which is what the tests compare against for keys without a
    // record.
    QString shown(const char* label) const { return keyboard->label(label)->text(); }

    QTemporaryDir dir;
    FontSets sets;
    KeyCatcher target;
    std::unique_ptr<TTastatur> keyboard;
};

} // namespace

TEST_F(TastaturTest, FortySevenKeysWhereTheKeyboardHasThem) {
    const auto& labels = keyboard->labels();
    // The positions below fit 12 keys on each of the first three rows and 11 on the fourth: Eins
    // to Akut, Q to Plus, A to Raute, Kleiner to Minus, 47 in all.
    EXPECT_EQ(labels.size(), 47u);
    std::set<QString> names;
    for (const QLabel* l : labels) {
        names.insert(l->objectName());
        EXPECT_EQ(l->size(), QSize(24, 24)) << qPrintable(l->objectName());
    }
    // Collecting the object names into a set catches two labels sharing a name, which the count of
    // labels alone would miss.
    EXPECT_EQ(names.size(), 47u);
    // left = row offset + column * 33 + 3, top = row * 32 + 3.
    const struct {
        const char* name;
        int left, top;
    } cases[] = {{"Eins", 9, 3},      {"Akut", 6 + 11 * 33 + 3, 3},
                 {"Q", 23, 35},       {"Plus", 386, 35},
                 {"A", 32, 67},       {"Raute", 395, 67},
                 {"Kleiner", 21, 99}, {"Minus", 18 + 10 * 33 + 3, 99}};
    for (const auto& c : cases) {
        QLabel* l = keyboard->label(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_EQ(l->pos(), QPoint(c.left, c.top)) << c.name;
    }
    // With no set shown, the window carries the plain title, and the tool tip asks for the Shift
    // key.
    EXPECT_EQ(keyboard->windowTitle(), "Tastatur");
    EXPECT_EQ(keyboard->toolTip(), "Use Shift-Key");
}

TEST_F(TastaturTest, AClickTypesTheKeyIntoTheTarget) {
    const struct {
        const char* label;
        bool shift;
        int key;
        const char* text;
    } cases[] = {
        {"A", false, Qt::Key_A, "a"},
        {"A", true, Qt::Key_A, "A"},
        {"Eins", true, Qt::Key_1, "!"},
        {"Ae", false, Qt::Key_Adiaeresis, "\xC3\xA4"},
        {"Sz", false, Qt::Key_ssharp, "\xC3\x9F"},
        {"Kleiner", false, Qt::Key_Less, "<"},
        {"Raute", true, Qt::Key_NumberSign, "'"},
        {"Minus", false, Qt::Key_Minus, "-"},
    };
    keyboard->showSet(0); // blank keys type the plain key
    for (const auto& c : cases) {
        target.keys.clear();
        // Shift is set on the keyboard itself, not sent with the mouse click, and must come out as
        // the modifier of the event.
        keyboard->setShift(c.shift);
        QTest::mouseClick(keyboard->label(c.label), Qt::LeftButton);
        // Exactly one event per click, because a blank key sends no set key before it, unlike the
        // next test.
        ASSERT_EQ(target.keys.size(), 1u) << c.label;
        const test::CaughtKey& k = target.keys[0];
        EXPECT_EQ(k.type, QEvent::KeyPress) << c.label;
        EXPECT_EQ(k.key, c.key) << c.label;
        EXPECT_EQ(k.text, QString::fromUtf8(c.text)) << c.label;
        EXPECT_EQ(k.modifiers, c.shift ? Qt::ShiftModifier : Qt::NoModifier) << c.label;
    }
}

TEST_F(TastaturTest, AClickOnAShownSetChoosesThatSetForTheKey) {
    // With set 3 shown, the catcher must see F3 with no modifiers ahead of the A, so two events
    // arrive for one click.
    keyboard->showSet(3);
    QTest::mouseClick(keyboard->label("A"), Qt::LeftButton);
    ASSERT_EQ(target.keys.size(), 2u);
    EXPECT_EQ(target.keys[0].key, Qt::Key_F3);
    EXPECT_EQ(target.keys[0].modifiers, Qt::NoModifier);
    EXPECT_EQ(target.keys[1].key, Qt::Key_A);
}

TEST_F(TastaturTest, ASetShowsItsGlyphsAndShiftSwitchesThem) {
    keyboard->showSet(3);
    EXPECT_EQ(keyboard->windowTitle(), "Zeichensatz F3");
    EXPECT_EQ(shown("A"), "a"); // the later of the two records on the key
    // Only the start of the family name is compared, so a family that has more after the mapped
    // Symbol family still passes.
    EXPECT_TRUE(keyboard->label("A")->font().family().startsWith(fontFamilyFor("Symbol")));
    // The digit-row record holds 0xB1 in the Arial font, and the key shows that character.
    EXPECT_EQ(shown("Eins"), QString(QChar(0xB1)));
    EXPECT_EQ(shown("B"), " ");

    keyboard->setShift(true);
    EXPECT_EQ(shown("A"), "A");
    // Eins has no shifted record, so the shifted layer leaves it blank even though its unshifted
    // slot had a glyph.
    EXPECT_EQ(shown("Eins"), " ");
    keyboard->setShift(false);
    EXPECT_EQ(shown("A"), "a");

    keyboard->showSet(0);
    EXPECT_EQ(shown("A"), " ");
    EXPECT_EQ(keyboard->windowTitle(), "Tastatur");
    // Showing an existing set and going back to 0 must raise no message.
    EXPECT_TRUE(test::shownMessages().shown.empty());
}

TEST_F(TastaturTest, AMissingSetIsReportedAndLeavesTheKeysBlank) {
    // Set 3 is shown first, so the blank labels afterwards prove that the missing set clears the
    // glyphs set 3 had put on the keys.
    keyboard->showSet(3);
    keyboard->showSet(2);
    ASSERT_EQ(test::shownMessages().texts(), QStringList{"Font existiert nicht!"});
    EXPECT_EQ(test::shownMessages().shown[0].icon, MsgIcon::Warning);
    // The keyboard still takes 2 as its current set although no file was found for it.
    EXPECT_EQ(keyboard->currentSet(), 2);
    for (const QLabel* l : keyboard->labels())
        EXPECT_EQ(l->text(), " ") << qPrintable(l->objectName());
    // Without any set file every set is missing.
    FontSets none;
    // Loading a folder that does not exist leaves the sets empty, so F3 is missing there as well.
    none.load(dir.filePath("nothing"));
    TTastatur empty(none);
    // The fixture's own messages are cleared first, so only the warning of the empty keyboard is
    // compared.
    test::shownMessages().shown.clear();
    empty.showSet(3);
    EXPECT_EQ(test::shownMessages().texts(), QStringList{"Font existiert nicht!"});
}

TEST_F(TastaturTest, ThePopupMenuKeepsItOnTopOrClosesIt) {
    // Shown first so that the visibility checks mean something; in Qt, changing the window flags
    // hides a widget until it is shown again.
    keyboard->show();
    QMenu* menu = keyboard->popupMenu();
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Immer im Vordergrund", "Schließen"}));
    // The first action toggles: one trigger sets the stay-on-top flag and the second clears it
    // again.
    menu->actions()[0]->trigger();
    EXPECT_TRUE(keyboard->stayOnTop());
    EXPECT_TRUE(keyboard->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(keyboard->isVisible());
    menu->actions()[0]->trigger();
    EXPECT_FALSE(keyboard->windowFlags() & Qt::WindowStaysOnTopHint);

    // The spy is attached before the close action, so the single emission it sees comes from that
    // trigger.
    QSignalSpy closed(keyboard.get(), &TTastatur::closed);
    menu->actions()[1]->trigger();
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(closed.count(), 1);
}
