/*
 * Tests the macro recorder against KeyCatcher views. Key events sent to the watched view are
 * recorded into a TMakroStack until stop(), and stacks are played back as key events into a second
 * view. SetUp calls watch before start, so every test begins recording. play() clears the second
 * view first, so it holds only the events of one playback. The tests cover entries from key
 * presses, from text without a key, and from held Ctrl, plus the times when nothing is recorded.
 */
#include "keyboard/key_catcher.h"
#include "keyboard/macro_recorder.h"
#include "support/fresh_state.h"
#include "text/text_macros.h"

#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace papyrin;
using test::KeyCatcher;

namespace {

struct MacroRecorderTest : ::testing::Test {
    void SetUp() override {
        recorder.watch(&view);
        recorder.start();
    }
    // Shift held around a letter key, reported as the keyboard does: the letter's text in
    // capitals.
    void shifted(Qt::Key key, const QString& text) {
        // The Shift press reports no modifier yet, while the letter and the Shift release report
        // ShiftModifier.
        send(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, {});
        send(QEvent::KeyPress, key, Qt::ShiftModifier, text);
        send(QEvent::KeyRelease, key, Qt::ShiftModifier, text);
        send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {});
    }
    // A key event as a keyboard of any layout may report it.
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers m, const QString& text) {
        QKeyEvent e(type, key, m, text);
        // sendEvent delivers synchronously, so the view has received the event when send returns.
        QCoreApplication::sendEvent(&view, &e);
    }
    // Plays the messages into a view of their own.
    const KeyCatcher& play(const TMakroStack& macro) {
        // The returned reference is to the fixture member and stays valid for the whole test.
        played.keys.clear();
        recorder.play(macro, &played);
        return played;
    }

    KeyCatcher view;
    KeyCatcher played;
    TMacroRecorder recorder;
};

} // namespace

TEST_F(MacroRecorderTest, ShiftIsRecordedAndPlaysCapitalsAgain) {
    QTest::keyClick(&view, Qt::Key_A);
    shifted(Qt::Key_A, "A");
    QTest::keyClick(&view, Qt::Key_B);
    const TMakroStack macro = recorder.stop();
    // Eight entries: a click of A gives two, the shifted A gives four, and a click of B gives two.
    ASSERT_EQ(macro.size(), 8u);
    const int32_t expected[][2] = {{256, 'A'}, {257, 'A'},  {256, 0x10}, {256, 'A'},
                                   {257, 'A'}, {257, 0x10}, {256, 'B'},  {257, 'B'}};
    for (size_t i = 0; i < macro.size(); ++i) {
        EXPECT_EQ(macro[i].Message, expected[i][0]) << i;
        EXPECT_EQ(macro[i].Key, expected[i][1]) << i;
        EXPECT_EQ(macro[i].Data & 0xFFFF, 1) << i; // repeat count
        // The low 16 bits of Data hold a repeat count of 1, and bit 31 is set exactly for entries
        // with Message 257.
        EXPECT_EQ(bool(macro[i].Data & (1u << 31)), macro[i].Message == 257) << i;
    }
    // Through the file and back, then typed as key events.
    QTemporaryDir dir;
    // The file lives in a temporary directory that is removed at the end of the test; the reload
    // goes through the same path.
    TextMacroFile file(dir.filePath("TextMakros.dat"));
    file.macros().insert("x", macro);
    ASSERT_TRUE(file.save());
    TextMacroFile reread(file.path());
    reread.load();
    const KeyCatcher& typed = play(reread.macros().stack(0));
    EXPECT_EQ(typed.typed(), "aAb");
    ASSERT_EQ(typed.keys.size(), 8u);
    EXPECT_EQ(typed.keys[3].key, Qt::Key_A);
    EXPECT_EQ(typed.keys[3].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(typed.keys[6].modifiers, Qt::NoModifier);
}

TEST_F(MacroRecorderTest, CharactersWithoutAKeyAreRecordedAsCharacters) {
    // A dead key followed by the key it composes with, an input method's character, and
    // keys of other layouts.
    send(QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::NoModifier, {});
    send(QEvent::KeyRelease, Qt::Key_Dead_Acute, Qt::NoModifier, {});
    send(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xC3\xB1"));
    QCoreApplication::sendEvent(&view, &composed);
    send(QEvent::KeyPress, Qt::Key_At, Qt::NoModifier, "@");
    send(QEvent::KeyRelease, Qt::Key_At, Qt::NoModifier, "@");
    // Shift+7 reports the slash: the key that types it shifted is recorded.
    send(QEvent::KeyPress, Qt::Key_Slash, Qt::ShiftModifier, "/");
    // A character the Windows-1252 code page lacks is left out.
    send(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x2603)));
    const TMakroStack macro = recorder.stop();
    // The dead key and the release of @ add no entries, and the snowman is dropped, leaving four.
    const TMakroStack expected{{258, 0xE9, 1}, {258, 0xF1, 1}, {258, '@', 1}, {256, '7', 1}};
    ASSERT_EQ(macro.size(), expected.size());
    for (size_t i = 0; i < macro.size(); ++i) {
        EXPECT_EQ(macro[i].Message, expected[i].Message) << i;
        EXPECT_EQ(macro[i].Key, expected[i].Key) << i;
    }
    // Entries with Message 258 play as events with key 0 and the character as text; the entry
    // recorded for the Shift press in the first test, followed by '7', types "/".
    const KeyCatcher& typed = play({{258, 0xE9, 1}, {258, '@', 1}, {256, 0x10, 1}, {256, '7', 1}});
    EXPECT_EQ(typed.typed(), QString::fromUtf8("\xC3\xA9@/"));
    EXPECT_EQ(typed.keys[0].key, 0);
}

TEST_F(MacroRecorderTest, CtrlCombinationsPlayWithCtrlHeld) {
    // The entries with 0x11 enclose the first Q, so that Q plays with Ctrl held and the text 0x11;
    // the later Q plays plain as "q".
    const KeyCatcher& typed = play({{256, 0x11, 1},
                                    {256, 'Q', 1},
                                    {257, 'Q', 1},
                                    {257, 0x11, 1},
                                    {256, 'Q', 1},
                                    {256, 0x71, 1},
                                    {256, 0x6B, 1}});
    ASSERT_EQ(typed.keys.size(), 7u);
    EXPECT_EQ(typed.keys[1].key, Qt::Key_Q);
    EXPECT_EQ(typed.keys[1].modifiers, Qt::ControlModifier);
    EXPECT_EQ(typed.keys[1].text, QString(QChar(0x11)));
    EXPECT_EQ(typed.keys[4].modifiers, Qt::NoModifier);
    EXPECT_EQ(typed.keys[4].text, "q");
    EXPECT_EQ(typed.keys[5].key, Qt::Key_F2);
    EXPECT_EQ(typed.keys[5].text, "");
    EXPECT_EQ(typed.keys[6].key, Qt::Key_Plus); // the keypad's plus
    EXPECT_EQ(typed.keys[6].text, "+");
}

TEST_F(MacroRecorderTest, NothingIsRecordedOutsideFormulaModeOrWhilePlaying) {
    // With formula mode off the click on A is not recorded, though it still reaches the view.
    recorder.formulaModeActive = [] { return false; };
    QTest::keyClick(&view, Qt::Key_A);
    recorder.formulaModeActive = [] { return true; };
    // Events played back are not recorded either, even with formula mode on.
    recorder.play({{256, 'B', 1}}, &view);
    EXPECT_TRUE(recorder.recorded().empty());
    EXPECT_EQ(view.typed(), "ab");
    QTest::keyClick(&view, Qt::Key_C);
    // The click on C is a press and a release; after stop(), the click on D is not recorded.
    EXPECT_EQ(recorder.stop().size(), 2u);
    QTest::keyClick(&view, Qt::Key_D);
    EXPECT_TRUE(recorder.recorded().empty());
}
