// A text written through the real window: the text tool, a click on the page, typing on a
// "Karos" ruling, a word selected by keys and made bold, undo, plain text pasted, editing
// left, the worksheet saved and read back as --dump shows it.
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/tools/in_place_text.h"
#include "app/window_fixture.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct TextEndToEnd : test::WindowFixture {
    Tschooledit& control() { return window->editor().text().control(); }
    QByteArray typed() { return control().Bound()->PlainText(true); }
};

TEST_F(TextEndToEnd, ATextIsTypedFormattedUndonePastedAndSaved) {
    press("sbtext");
    const QPoint at(int(3 * state().ScaleX), int(3 * state().ScaleY));
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(control().isVisible());
    ttext* text = control().Bound();
    ASSERT_NE(text, nullptr);
    window->findChild<QToolButton*>("sbgitternone")->click(); // "Karos"
    EXPECT_EQ(text->Ruling, RulingCells);
    QTest::keyClicks(&control(), "Hallo Welt");
    QTest::keyClick(&control(), Qt::Key_Return);
    QTest::keyClicks(&control(), "zweite Zeile");
    EXPECT_EQ(typed(), "Hallo Welt\r\nzweite Zeile");
    // The "Text-Element" palette sets the line spacing of the edited text.
    auto* spacing = window->findChild<QSpinBox*>("Zeilenabstand");
    ASSERT_NE(spacing, nullptr);
    EXPECT_TRUE(spacing->window()->isVisible());
    spacing->setValue(150);
    EXPECT_EQ(text->LineSpacing, 150);
    QTest::keyClick(&control(), Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(control().editing().SelText(), "Zeile");
    press("SbFett");
    ASSERT_TRUE(text->Chars[18].CharFont);
    EXPECT_EQ(text->Chars[18].CharFont->Style & 1, 1);
    EXPECT_FALSE(text->Chars[17].CharFont);
    trigger("Rueckgaengig1Click");
    EXPECT_FALSE(text->Chars[18].CharFont);
    EXPECT_EQ(control().editing().SelText(), "Zeile");
    QTest::keyClick(&control(), Qt::Key_End, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText("!\r\nDrei \xE2\x88\x92 2");
    trigger("sbpasteClick");
    EXPECT_EQ(typed(), "Hallo Welt\r\nzweite Zeile!\r\nDrei - 2");
    press("sbpfeil");
    EXPECT_FALSE(control().isVisible());
    EXPECT_EQ(control().Bound(), nullptr);
    ASSERT_EQ(state().CurrentPage->Children.size(), 1u);

    // An empty text is removed when its editing ends.
    press("sbtext");
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {},
                      QPoint(int(3 * state().ScaleX), int(15 * state().ScaleY)));
    ASSERT_TRUE(control().isVisible());
    EXPECT_EQ(state().CurrentPage->Children.size(), 2u);
    press("sbpfeil");
    EXPECT_EQ(state().CurrentPage->Children.size(), 1u);

    const QString out = saveAndDump("text.pyn");
    EXPECT_EQ(out.count("\n  Text("), 1) << out.toStdString();
}

// The "Voreinstellung" items end the editing of a text first, as every command that does
// not act on the text itself does.
TEST_F(TextEndToEnd, ADefaultItemEndsTheEditingFirst) {
    press("sbtext");
    QTest::mouseClick(window->pageView(), Qt::LeftButton, {},
                      QPoint(int(3 * state().ScaleX), int(3 * state().ScaleY)));
    QTest::keyClicks(&control(), "Hallo");
    ASSERT_NE(control().Bound(), nullptr);
    // Whatever dialog the item opens is cancelled.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(0);
    trigger("Text2Click_3"); // the rectangle's defaults
    closer.stop();
    EXPECT_EQ(control().Bound(), nullptr);
    ASSERT_EQ(state().CurrentPage->Children.size(), 1u);
}

} // namespace
} // namespace papyrin
