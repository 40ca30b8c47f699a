#include "app/keyboard_commands.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/tools/formula_editing.h"
#include "app/window_fixture.h"
#include "document/program_state.h"
#include "document/tool_mode.h"
#include "keyboard/macro_recorder.h"
#include "keyboard/macro_selection_dialog.h"
#include "keyboard/sonderzeichen_dialog.h"
#include "keyboard/tastatur.h"
#include "platform/fonts.h"
#include "support/fresh_state.h"
#include "text/editor/schooledit.h"
#include "text/fedit.h"
#include "text/font_set.h"
#include "text/ftext.h"
#include "text/text.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

using namespace papyrin;

namespace {

const char* const FormulaItems[] = {"ZeichensatzF2Click", "ZeichensatzF3Click",
                                    "MakroAufnehmen1Click", "MakroWiedergeben1Click",
                                    "MakroLoeschen1Click"};

struct KeyboardCommandsTest : test::WindowFixture {
    void SetUp() override {
        reloadFontSets(); // the shipped sets, whatever an earlier test loaded
        WindowFixture::SetUp();
        commands = &window->keyboardCommands();
        commands->askName = [this]() -> std::optional<QString> {
            if (names.isEmpty()) return std::nullopt;
            return names.takeFirst();
        };
        commands->chooseMacro = [this](const QString& caption, const QStringList& list) {
            captions << caption;
            listed = list;
            const int i = list.indexOf(choice);
            return i >= 0 ? std::optional<int>(i) : std::nullopt;
        };
        state().ToolMode = FormulaTool;
        openFormatMenu();
    }
    void TearDown() override { reloadFontSets(); }
    void openFormatMenu() { emit window->menus().menu("Format1Click")->aboutToShow(); }
    // Keys as they reach the page in formula mode: its scroll box has the focus.
    void type(const QString& keys) { QTest::keyClicks(window->scroller(), keys); }
    QStringList macrosInFile() const {
        TextMacroFile file;
        file.load();
        return file.macros().names();
    }

    KeyboardCommands* commands = nullptr;
    QStringList names;
    QString choice;
    QStringList captions, listed;
};

// Catches the key presses sent to a widget, before the window's own filter takes them.
struct PressedText : QObject {
    explicit PressedText(QObject* target) : target(target) { qApp->installEventFilter(this); }
    QObject* target;
    QString text;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == target && e->type() == QEvent::KeyPress)
            text += static_cast<QKeyEvent*>(e)->text();
        return false;
    }
};

} // namespace

TEST_F(KeyboardCommandsTest, TheItemsWorkInFormulaModeOnly) {
    MenuDefinition& m = window->menus();
    for (const char* item : FormulaItems)
        EXPECT_TRUE(m.action(item)->isEnabled()) << item;
    EXPECT_TRUE(m.action("ZeichensatzF2Click_2")->isEnabled());
    state().ToolMode = ArrowTool;
    openFormatMenu();
    for (const char* item : FormulaItems)
        EXPECT_FALSE(m.action(item)->isEnabled()) << item;
}

TEST_F(KeyboardCommandsTest, TheSetItemsShowTheKeyboardWithTheirSet) {
    TTastatur& keyboard = commands->keyboard();
    EXPECT_FALSE(keyboard.isVisible());
    trigger("ZeichensatzF3Click");
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_TRUE(commands->keyboardVisible());
    EXPECT_EQ(keyboard.windowTitle(), "Zeichensatz F3");
    EXPECT_EQ(keyboard.currentSet(), 3);
    // First shown in the bottom right corner of the page's view.
    const QWidget* viewport = window->scroller()->viewport();
    EXPECT_EQ(keyboard.frameGeometry().bottomRight(),
              viewport->mapToGlobal(viewport->rect().bottomRight()));
    // The shipped F3 puts "less or equal" (Symbol 0xA3) on the less-than key.
    EXPECT_EQ(keyboard.label("Kleiner")->text(), QString(QChar(0xA3)));
    trigger("ZeichensatzF2Click_2"); // the formula pop-up menu's item
    EXPECT_EQ(keyboard.windowTitle(), "Zeichensatz F2");
    EXPECT_EQ(keyboard.label("A")->text(), "a"); // alpha in the Symbol face
    EXPECT_TRUE(test::shownMessages().shown.empty());
    // A click types into the page, where the formula editor takes its keys.
    PressedText pressed(window->scroller());
    QTest::mouseClick(keyboard.label("B"), Qt::LeftButton);
    EXPECT_EQ(pressed.text, "b");
    keyboard.popupMenu()->actions().back()->trigger();
    EXPECT_FALSE(commands->keyboardVisible());
}

TEST_F(KeyboardCommandsTest, RecordNamePlayAndDeleteThroughTheMenu) {
    QAction* record = window->menus().action("MakroAufnehmen1Click");
    EXPECT_EQ(record->text(), "Makro auf&nehmen");
    trigger("MakroAufnehmen1Click");
    EXPECT_EQ(record->text(), "Makroaufnahme bee&nden");
    EXPECT_TRUE(commands->recorder().recording());
    type("ab");
    names = {"Bruch"};
    trigger("MakroAufnehmen1Click");
    EXPECT_EQ(record->text(), "Makro auf&nehmen");
    EXPECT_EQ(macrosInFile(), QStringList{"Bruch"});

    PressedText pressed(window->scroller());
    choice = "Bruch";
    trigger("MakroWiedergeben1Click");
    EXPECT_EQ(pressed.text, "ab");
    trigger("MakroLoeschen1Click");
    EXPECT_EQ(captions, (QStringList{"Makro wiedergeben", "Makro löschen"}));
    EXPECT_EQ(listed, QStringList{"Bruch"});
    // Gone from the file at once, not only at the next recording.
    EXPECT_TRUE(macrosInFile().isEmpty());

    // Cancel on the name discards the recording.
    trigger("MakroAufnehmen1Click");
    type("c");
    trigger("MakroAufnehmen1Click");
    EXPECT_TRUE(commands->macroFile().macros().empty());
}

TEST_F(KeyboardCommandsTest, TheChoiceDialogListsTheNamesAndGivesTheChosenIndex) {
    TMakroAuswahldlg dialog("Makro wiedergeben", {"a", "Bruch", "c"});
    EXPECT_EQ(dialog.windowTitle(), "Makro wiedergeben");
    EXPECT_EQ(dialog.list()->count(), 3);
    dialog.list()->setCurrentRow(1);
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("OKBtn")->click(); });
    dialog.exec();
    EXPECT_EQ(dialog.chosen(), 1);
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("CancelBtn")->click(); });
    dialog.exec();
    EXPECT_FALSE(dialog.chosen());
    EXPECT_EQ(TMakroAuswahldlg("", {}).windowTitle(), "Makro");
}

TEST_F(KeyboardCommandsTest, TheCharacterTableInsertsInItsFaceAtTheCaret) {
    TSonderzeichendlg& table = commands->characterTable();
    table.show();
    EXPECT_EQ(table.windowTitle(), "Sonderzeichen");
    EXPECT_EQ(table.fontBox()->currentText(), "Symbol");
    ASSERT_EQ(table.characters()->count(), 224);
    EXPECT_EQ(table.characters()->item(0)->text(), " ");
    EXPECT_TRUE(table.characters()->font().family().startsWith(fontFamilyFor("Symbol")));

    // A text being edited, "xy" with the caret between the letters.
    auto text = std::make_unique<ttext>();
    text->SetX(2);
    text->SetY(2);
    text->UpdatePixels();
    Tschooledit edit(window->pageView());
    edit.BeginEditing(text.get());
    edit.editing().KeyPress('x');
    edit.editing().KeyPress('y');
    edit.editing().PointerDown(1);
    QAction* item = window->menus().action("Zeichentabelle1Click");
    EXPECT_FALSE(item->isEnabled()) << "no text is being edited yet";
    commands->textEditor = [&edit] { return &edit; };
    openFormatMenu();
    EXPECT_TRUE(item->isEnabled());
    const QByteArray face = state().Text.FontName;
    table.characters()->itemClicked(table.characters()->item('a' - 32));
    EXPECT_EQ(text->PlainText(false), "xay");
    EXPECT_EQ(text->FaceOf(text->Chars[1]), "Symbol");
    EXPECT_EQ(text->FaceOf(text->Chars[0]), face);
    EXPECT_EQ(edit.editing().cpos(), 2);
    EXPECT_FALSE(edit.editing().HasSelection());
    EXPECT_EQ(state().Text.FontName, face); // the default face is back
    edit.EndEditing();
}

// The keyboard and the macros working with the formula editor of the window: the set
// chosen with a function key shows on the keyboard and marks the next character only; a
// click on the keyboard types into the grid; a macro recorded while typing plays back the
// same characters, capitals included.
TEST_F(KeyboardCommandsTest, KeyboardAndMacrosTypeIntoTheFormulaEditor) {
    state().ToolMode = ArrowTool;
    press("sbedit");
    FormulaEditing& formula = window->editor().formula();
    ASSERT_TRUE(formula.active());
    TFedit& grid = formula.editor();
    trigger("ZeichensatzF3Click");
    TTastatur& keyboard = commands->keyboard();

    QTest::keyClick(window->scroller(), Qt::Key_F2);
    EXPECT_EQ(keyboard.windowTitle(), "Zeichensatz F2");
    EXPECT_EQ(keyboard.currentSet(), 2);
    QTest::mouseClick(keyboard.label("A"), Qt::LeftButton);
    EXPECT_EQ(keyboard.currentSet(), 0) << "the set lasts for one character";
    QTest::mouseClick(keyboard.label("B"), Qt::LeftButton);
    // A key of the keyboard showing a set types in that set.
    trigger("ZeichensatzF3Click");
    QTest::mouseClick(keyboard.label("C"), Qt::LeftButton);
    const TTextLine& row = grid.row(grid.cursor().row);
    ASSERT_EQ(row.Text, "abc");
    EXPECT_EQ(FormulaAttr::fontSet(row.Attributes[0]), 1);
    EXPECT_EQ(FormulaAttr::fontSet(row.Attributes[1]), 0);
    EXPECT_EQ(FormulaAttr::fontSet(row.Attributes[2]), 2);

    QTest::keyClick(window->scroller(), Qt::Key_Return);
    trigger("MakroAufnehmen1Click");
    QTest::keyClicks(window->scroller(), "x");
    QTest::keyClick(window->scroller(), 'Y', Qt::ShiftModifier); // with Shift down and up
    names << "xy";
    trigger("MakroAufnehmen1Click");
    const int recorded = grid.cursor().row;
    EXPECT_EQ(grid.rowText(recorded), "xY");
    choice = "xy";
    trigger("MakroWiedergeben1Click");
    EXPECT_EQ(grid.rowText(recorded), "xYxY");
    EXPECT_EQ(macrosInFile(), QStringList{"xy"});
    EXPECT_TRUE(test::shownMessages().shown.empty());
}
