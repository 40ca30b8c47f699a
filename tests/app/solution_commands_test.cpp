// Solution objects through the real window: marking as one undo step, the check items,
// hidden solutions passed by every way of selecting, a group carrying its solution along,
// the choice to show them remembered beside the configuration, the mark in the saved file.
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/solution_commands.h"
#include "app/tools/in_place_text.h"
#include "app/window_fixture.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "text/editor/schooledit.h"
#include "text/text.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct Solutions : test::WindowFixture {
    Tsimple& object(size_t i) { return *page().Children[i]; }
    QAction* action(const char* name) { return window->menus().action(name); }
    // Two rectangles: the task at 3..7 cm, the answer at 9..13 cm.
    void drawTwo() {
        press("sbrect");
        drag(at(3, 3), at(7, 5));
        drag(at(9, 3), at(13, 5));
        press("sbpfeil");
        ASSERT_EQ(page().Children.size(), 2u);
    }
    // The left edges: an unfilled rectangle is hit on its outline.
    QPoint taskEdge() { return at(3, 4); }
    QPoint answerEdge() { return at(9, 4); }
    void markAnswer() {
        click(answerEdge());
        ASSERT_TRUE(object(1).IsSelected);
        trigger("AlsLoesungMarkieren1Click");
    }
};

TEST_F(Solutions, MarkingIsOneUndoStepAndTheItemShowsTheMark) {
    EXPECT_EQ(action("AlsLoesungMarkieren1Click")->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(action("Luecke1Click")->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_NE(action("AlsLoesungMarkieren1Click_2"), nullptr); // the pop-up menu's
    drawTwo();
    markAnswer();
    EXPECT_TRUE(object(1).IsSolution);
    EXPECT_FALSE(object(0).IsSolution);
    window->editor().refreshEditState();
    EXPECT_TRUE(action("AlsLoesungMarkieren1Click")->isChecked());
    EXPECT_TRUE(action("Rueckgaengig1Click")->text().contains("Lösung"));
    trigger("Rueckgaengig1Click");
    EXPECT_FALSE(object(1).IsSolution);
    trigger("Widerrufen1Click");
    EXPECT_TRUE(object(1).IsSolution);
    // Both selected, one marked: marking marks both; again, it takes both marks off.
    drag(at(2, 2), at(14, 6));
    trigger("AlsLoesungMarkieren1Click");
    EXPECT_TRUE(object(0).IsSolution && object(1).IsSolution);
    trigger("AlsLoesungMarkieren1Click");
    EXPECT_FALSE(object(0).IsSolution || object(1).IsSolution);
}

TEST_F(Solutions, HiddenSolutionsCannotBeSelectedButMoveWithTheirGroup) {
    drawTwo();
    markAnswer();
    EXPECT_TRUE(action("LoesungenAnzeigen1Click")->isChecked());
    trigger("LoesungenAnzeigen1Click");
    EXPECT_FALSE(state().ShowSolutions);
    EXPECT_FALSE(action("LoesungenAnzeigen1Click")->isChecked());
    EXPECT_FALSE(object(1).IsSelected); // it left the selection
    click(answerEdge());
    EXPECT_FALSE(object(1).IsSelected);
    drag(at(2, 2), at(14, 6));
    EXPECT_TRUE(object(0).IsSelected);
    EXPECT_FALSE(object(1).IsSelected);
    page().DeselectAll();
    trigger("Allesmarkieren1Click");
    EXPECT_TRUE(object(0).IsSelected);
    EXPECT_FALSE(object(1).IsSelected);

    // Shown again, both go into a group; hidden, the group moves its answer along.
    trigger("LoesungenAnzeigen1Click");
    trigger("Allesmarkieren1Click");
    trigger("sbgruppeClick");
    trigger("LoesungenAnzeigen1Click");
    ASSERT_EQ(page().Children.size(), 1u);
    auto& group = dynamic_cast<TKomplex&>(object(0));
    const double before = group.Children[1]->X() + group.X();
    click(taskEdge());
    ASSERT_TRUE(group.IsSelected);
    drag(at(8, 4), at(10, 4)); // by the group's centre mark
    EXPECT_NEAR(group.Children[1]->X() + group.X(), before + 2, 0.1);
    EXPECT_TRUE(group.Children[1]->IsSolution);
}

// The text tool writes into a hidden solution text no more than the arrow selects it:
// a click there starts a text of its own.
TEST_F(Solutions, TheTextToolPassesHiddenSolutionTextsBy) {
    auto answer = std::make_unique<ttext>();
    answer->SetBounds(3, 8, 6, 1);
    answer->SetPlainText("Antwort");
    answer->IsSolution = true;
    ttext* hidden = answer.get();
    page().Add(std::move(answer));
    page().UpdatePixels();
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        if (state().ShowSolutions != shown) trigger("LoesungenAnzeigen1Click");
        press("sbtext");
        click(at(4, 8.5));
        ASSERT_TRUE(window->editor().text().editing());
        EXPECT_EQ(window->editor().text().control().Bound() == hidden, shown);
        press("sbpfeil");
    }
}

TEST_F(Solutions, TheChoiceToShowIsRememberedOutsideTheConfiguration) {
    trigger("LoesungenAnzeigen1Click");
    QFile view(home.filePath("ANSICHT.INI"));
    ASSERT_TRUE(view.open(QIODevice::ReadOnly));
    EXPECT_EQ(view.readAll(), "Loesungen=0\n");
    EXPECT_FALSE(readShowSolutions(home.path()));
    // A new window starts with them hidden.
    window.reset();
    state().ShowSolutions = true;
    window = std::make_unique<TMain>();
    EXPECT_FALSE(state().ShowSolutions);
    EXPECT_FALSE(window->menus().action("LoesungenAnzeigen1Click")->isChecked());
    EXPECT_TRUE(readShowSolutions(home.filePath("nirgends")));
}

TEST_F(Solutions, TheSavedFileShowsTheMark) {
    drawTwo();
    markAnswer();
    const QString dump = saveAndDump("loesung.pyn");
    EXPECT_EQ(dump.count("[Lösung]"), 1) << dump.toStdString();
    // The second rectangle, the answer.
    EXPECT_TRUE(QRegularExpression(R"(\n  Rechteck[^\n]*\n  Rechteck[^\n]*\) \[Lösung\]\n)")
                    .match(dump)
                    .hasMatch())
        << dump.toStdString();
}

} // namespace
} // namespace papyrin
