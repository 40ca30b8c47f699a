// A text written through the real window: the text tool, a click on the page, typing on a
// "Karos" ruling, a word selected by keys and made bold, undo, plain text pasted, editing
// left, the worksheet saved and read back as --dump shows it.
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/scripted_dialogs.h"
#include "app/tools/in_place_text.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/directories.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QAction>
#include <QClipboard>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct TextEndToEnd : ::testing::Test {
    void SetUp() override {
        setProgramDirectory(home.path());
        window = std::make_unique<TMain>();
        window->resize(1100, 900);
        window->show();
        ASSERT_TRUE(window->FormActivate());
        auto scripted = std::make_unique<test::ScriptedDialogs>();
        dialogs = scripted.get();
        window->setFileDialogs(std::move(scripted));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void press(const char* button) {
        auto* b = window->findChild<QToolButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    void trigger(const char* command) {
        QAction* a = window->menus().action(command);
        window->editor().refreshEditState();
        ASSERT_TRUE(a->isEnabled()) << command;
        a->trigger();
    }
    Tschooledit& control() { return window->editor().text().control(); }
    QByteArray typed() { return control().Bound()->PlainText(true); }

    QTemporaryDir home;
    std::unique_ptr<TMain> window;
    test::ScriptedDialogs* dialogs = nullptr;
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

    const QString name = home.filePath("text.pyn");
    dialogs->saveChoices = {SaveChoice{name, SaveDocumentKind}};
    trigger("Speichern1Click");
    QProcess dump;
    dump.start(PAPYRIN_EXECUTABLE, {"--dump", name});
    ASSERT_TRUE(dump.waitForFinished(30000));
    EXPECT_EQ(dump.exitCode(), 0);
    const QString out = QString::fromUtf8(dump.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith("version 30")) << out.toStdString();
    EXPECT_EQ(out.count("Text"), 1) << out.toStdString();
}

} // namespace
} // namespace papyrin
