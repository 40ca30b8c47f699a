/*
 * Tests for the on-page text editing control. The fixture shows an 800×600 page, places a text at
 * (1, 1) with both scales at 40 pixels per unit, starts editing it and waits until the control has
 * focus. Each test then drives the control with key clicks, committed input-method text or
 * hand-built mouse events. It checks the text's characters, the caret place and the control's
 * geometry against the text's pixel box.
 */
#include "document/program_state.h"
#include "text/char_mapping.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace papyrin;

namespace {

struct SchooleditTest : ::testing::Test {
    void SetUp() override {
        // Both scales are 40, so the caret expectations below multiply page units by 40, and a
        // drag of 40 pixels is one unit.
        state().ScaleX = state().ScaleY = 40;
        page.resize(800, 600);
        page.show();
        // SetUp stops here if the window is never exposed, rather than failing later in the focus
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QApplication::setActiveWindow(&page);
        text.SetX(1);
        text.SetY(1);
        // Pixel coordinates are recomputed after moving the text, so PixelX and PixelY in the
        // first test describe the new position.
        text.UpdatePixels();
        edit.BeginEditing(&text);
        ASSERT_TRUE(QTest::qWaitFor([this] { return edit.hasFocus(); }, 5000));
    }
    // Sends an input-method event that carries only a commit string, which is how a dead key or a
    // compose sequence delivers finished text.
    void commit(const QString& s) {
        QInputMethodEvent e;
        e.setCommitString(s);
        QApplication::sendEvent(&edit, &e);
    }

    QWidget page;
    // Members are built in declaration order, so page exists before edit takes it as parent, and
    // edit is destroyed first.
    Tschooledit edit{&page};
    ttext text;
};

} // namespace

TEST_F(SchooleditTest, LiesOverTheTextWithTheCaretAtTheInnerMarginsOfAnEmptyText) {
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(edit.pos(), QPoint(text.PixelX(), text.PixelY()));
    // The caret's left edge is the text's inner left margin times the scale, rounded to whole
    // pixels.
    EXPECT_EQ(edit.caretRect().x(), std::lround(text.InnerLeft * 40));
    EXPECT_EQ(edit.caretRect().y(), std::lround((text.InnerTop + text.FirstLineExtra) * 40));
    EXPECT_GT(edit.caretRect().height(), 5);
}

TEST_F(SchooleditTest, KeysAndInputMethodsType) {
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Return);
    // A dead key and a compose sequence arrive as committed text.
    commit(QString::fromUtf8("\xC3\xA4"));
    // The callback is installed only after the first commit, so it records just what the second
    // commit could not place.
    QString leftOut;
    edit.onLeftOut = [&](const QString& s) { leftOut = s; };
    commit(QString::fromUtf8("\xCF\x80\xE2\x98\x83"));
    EXPECT_EQ(text.PlainText(false), "ab\xE4p");
    ASSERT_TRUE(text.Chars.back().CharFont);
    EXPECT_EQ(text.Chars.back().CharFont->Name, SymbolFace);
    EXPECT_EQ(leftOut, QString::fromUtf8("\xE2\x98\x83"));
    // The box grew with the text and the control with the box.
    EXPECT_EQ(edit.width(), text.PixelWidth() + 1);
    EXPECT_EQ(edit.height(), text.PixelHeight() + 1);
    // Ctrl with a letter is the window's shortcut, Tab stays in the text.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Tab);
    // The count stays at five, so neither Ctrl+V nor Tab added a character, and the focus check
    // shows Tab did not move the focus away.
    EXPECT_EQ(text.Chars.size(), 5u);
    EXPECT_TRUE(edit.hasFocus());
}

TEST_F(SchooleditTest, ThePointerPlacesTheCaretAndSelects) {
    QTest::keyClicks(&edit, "Hallo Welt");
    // Each click lands one pixel right of a caret place, at the vertical middle of its row.
    const CaretPlace three = text.CaretAt(3), eight = text.CaretAt(8);
    const int y = three.top + three.height / 2;
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(three.x + 1, y));
    EXPECT_EQ(edit.editing().cpos(), 3);
    // The move is built by hand with the left button held, so the control sees a drag from place 3
    // to place 8.
    QMouseEvent move(QEvent::MouseMove, QPointF(eight.x + 1, y),
                     edit.mapToGlobal(QPointF(eight.x + 1, y)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&edit, &move);
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(eight.x + 1, y));
    EXPECT_EQ(edit.editing().blkbegin(), 3);
    EXPECT_EQ(edit.editing().blkend(), 8);
}

TEST_F(SchooleditTest, EdgesResizeTheTextAndCtrlRewrapsIt) {
    QTest::keyClicks(&edit, "Hallo Welt");
    const double width = text.Width();
    auto dragEdge = [this](QPoint from, QPoint to, Qt::KeyboardModifiers keys) {
        QTest::mousePress(&edit, Qt::LeftButton, keys, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), edit.mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(&edit, &move);
        QTest::mouseRelease(&edit, Qt::LeftButton, keys, to);
    };
    const int y = edit.height() / 2;
    // The drag starts two pixels inside the right edge and ends 40 pixels, one unit, further
    // right, so the width grows by 1.
    dragEdge(QPoint(edit.width() - 2, y), QPoint(edit.width() + 38, y), {});
    EXPECT_NEAR(text.Width(), width + 1, 0.05);
    EXPECT_EQ(edit.width(), text.PixelWidth() + 1);
    // Narrower than a word with Ctrl: the text is wrapped and the box fits the lines.
    const double height = text.Height();
    // The target is 60 percent of the old width in pixels, which is narrower than "Hallo Welt".
    // The line breaks at character 5, the space, and the text roughly doubles in height.
    dragEdge(QPoint(edit.width() - 2, y), QPoint(int(width * 40 * 0.6), y), Qt::ControlModifier);
    EXPECT_TRUE(text.Chars[5].SoftBreak);
    EXPECT_GT(text.Height(), height * 1.5);
    EXPECT_LT(text.Width(), width);
}
