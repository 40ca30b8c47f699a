// What a new user trips over, tried through the real window: inserting a picture under a
// header, losing arrangements on quit, commands that cannot act.
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/scripted_dialogs.h"
#include "app/window_fixture.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "graphs/graf.h"
#include "platform/pixel_rect.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace papyrin {
namespace {

using test::shownMessages;

struct FirstUse : test::WindowFixture {
    // Refreshes the editor's edit state before reading the action, so the enabled flag reflects
    // the selection made just before. Without the refresh it could still show the state from an
    // earlier selection.
    bool enabled(const char* command) {
        window->editor().refreshEditState();
        return window->menus().action(command)->isEnabled();
    }
    // Two rectangles drawn with the tool, then saved, so that the document is unchanged.
    void drawTwoRectanglesAndSave() {
        // The sbrect tool draws one rectangle per drag. The two drags therefore give the two
        // children checked below, spanning 3..7 by 3..5 and 9..13 by 8..10.
        press("sbrect");
        drag(at(3, 3), at(7, 5));
        drag(at(9, 8), at(13, 10));
        // Switching back to sbpfeil ends drawing before the children are counted.
        press("sbpfeil");
        ASSERT_EQ(page().Children.size(), 2u);
        // The scripted dialog answers the save request with this path and kind, so Speichern1Click
        // saves without a real file dialog.
        dialogs->saveChoices = {SaveChoice{home.filePath("blatt.pyn"), SaveDocumentKind}};
        trigger("Speichern1Click");
        // A saved document is the starting point: every later check expects some action to make
        // isSaved false again.
        ASSERT_TRUE(document().isSaved());
    }
};

TEST_F(FirstUse, APictureGoesIntoADocumentWithAHeaderLine) {
    // The header lines are drawn as copies of the header prototype, made through a stream.
    ASSERT_FALSE(state().DefaultObjects.empty());
    // Filling two of the header and footer slots gives the page header lines to draw before any
    // picture goes in.
    document().HeaderFooter[1] = "Klasse 5a";
    document().HeaderFooter[4] = "Seite";
    // Redraws so the header copies already exist when the picture is inserted.
    window->RedrawPage();
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Each pass inserts one picture file, so after both passes the page holds exactly two
    // children.
    for (const char* name : {"bild.bmp", "bild.png"}) {
        ASSERT_TRUE(picture.save(home.filePath(name)));
        // The scripted dialogs answer the file choice and the point 4,6. asked is cleared so each
        // pass checks only its own prompts.
        dialogs->openNames = {home.filePath(name)};
        dialogs->points = {QPointF(4, 6)};
        dialogs->asked.clear();
        trigger("ausDatei1Click");
        // If a message appears, its texts are printed to explain the failure.
        EXPECT_TRUE(shownMessages().texts().isEmpty())
            << shownMessages().texts().join('\n').toStdString();
        EXPECT_EQ(dialogs->asked, QStringList({"Grafik einfügen", "Wo einfügen?"})) << name;
        ASSERT_FALSE(page().Children.empty()) << name;
        // The newest child is the picture, placed at the answered point.
        EXPECT_DOUBLE_EQ(page().Children.back()->X(), 4) << name;
        EXPECT_DOUBLE_EQ(page().Children.back()->Y(), 6) << name;
    }
    // Exactly the two pictures: the header copies must not end up among the page's children.
    EXPECT_EQ(page().Children.size(), 2u);
}

// Arranging changes what is saved: quitting afterwards asks about saving.
TEST_F(FirstUse, AligningAndReorderingAreChangesOfTheDocument) {
    drawTwoRectanglesAndSave();
    // Opens the alignment tool. Its SpeedButton1 is then found by object name, and both rectangles
    // are selected before it is clicked.
    trigger("Ausrichten1Click");
    auto* alignLeft = window->findChild<QToolButton*>("SpeedButton1");
    ASSERT_NE(alignLeft, nullptr);
    trigger("Allesmarkieren1Click");
    alignLeft->click();
    // The second rectangle was drawn from x 9. Aligned to the left edge of the first, it moves to
    // 3.
    EXPECT_NEAR(page().Children[1]->X(), 3, 0.05);
    EXPECT_FALSE(document().isSaved()) << "an linker Kante";

    // Saves again so the reordering below is judged from a saved state.
    trigger("Speichern1Click");
    // The click at 18,25 hits empty page and clears the selection. The click at 3,4 lies inside
    // the first rectangle (3..7 by 3..5), so exactly one object is selected.
    click(at(18, 25));
    click(at(3, 4));
    ASSERT_EQ(page().SelectedCount().count, 1);
    Tsimple* first = page().Children[0].get();
    // Bringing the first child to the front moves it from index 0 to the end, which is index 1 of
    // two.
    trigger("sbvorneClick");
    EXPECT_EQ(page().Children[1].get(), first);
    EXPECT_FALSE(document().isSaved()) << "Nach vorne stellen";

    // The unsaved-changes question is answered Cancel, so close() returns false and only that one
    // question is shown.
    shownMessages().answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"Die aktuelle Datei wurde noch nicht gespeichert. Speichern?"});
}

// The object commands of "Bearbeiten" are there only when they can act.
TEST_F(FirstUse, ObjectCommandsAreGreyedWithoutTheirSelection) {
    // In every case each command is checked. Those named in the case's on list must be enabled;
    // all others must be disabled.
    const char* const commands[] = {"sbgruppeClick", "sbgrupperClick", "Zerlegen1Click",
                                    "sbvorneClick",  "sbhintenClick",  "Duplizieren1Click",
                                    "Drehen1Click"};
    struct Case {
        const char* what;
        std::function<void()> select;
        QStringList on;
    };
    // The cases run in order on one page. The group case comes last because grouping changes the
    // page for any case after it.
    const Case cases[] = {
        {"nothing selected", [this] { click(at(18, 25)); }, {}},
        {"one rectangle",
         [this] {
             click(at(18, 25));
             click(at(3, 4));
         },
         {"sbvorneClick", "sbhintenClick", "Duplizieren1Click", "Drehen1Click"}},
        {"two rectangles",
         [this] { trigger("Allesmarkieren1Click"); },
         {"sbgruppeClick", "Duplizieren1Click", "Drehen1Click"}},
        {"one group",
         [this] {
             trigger("Allesmarkieren1Click");
             trigger("sbgruppeClick");
         },
         {"sbgrupperClick", "Zerlegen1Click", "sbvorneClick", "sbhintenClick", "Duplizieren1Click",
          "Drehen1Click"}},
    };
    drawTwoRectanglesAndSave();
    for (const Case& c : cases) {
        c.select();
        for (const char* command : commands)
            EXPECT_EQ(enabled(command), c.on.contains(command)) << c.what << ": " << command;
        // The sbhinten toolbar button must follow the enabled state of its menu command.
        const auto* back = window->findChild<QToolButton*>("sbhinten");
        EXPECT_EQ(back->isEnabled(), c.on.contains("sbhintenClick")) << c.what;
    }
}

// A graph made smaller in its dialog leaves the margin frame whole where it was, also after
// "Neu zeichnen".
TEST_F(FirstUse, TheMarginFrameShowsWhereAGraphShrank) {
    const ProgramState& st = state();
    auto graph = std::make_unique<TGraf>();
    // Placed 2 left of the left margin, so the graph's box covers the margin frame line.
    graph->SetX(document().MarginLeft - 2);
    graph->SetY(5);
    graph->RebuildGraph();
    graph->UpdatePixels();
    // The full-size graph's pixel box marks the rows where the frame must show again once the
    // graph has shrunk.
    const PixelRect before = graph->PixelBox();
    // Selected so that Eigenschaften1Click acts on this graph.
    graph->SetSelected(true);
    page().Add(std::move(graph));
    window->RedrawPage();
    // Stands in for the graph's property dialog: it shrinks the plot to 3 by 3, moves it 4 to the
    // right past the frame, rebuilds it and returns 1.
    setPropertyEditor(TGraf::Code, [](Tsimple& object) {
        auto& g = static_cast<TGraf&>(object);
        g.PlotWidth = g.PlotHeight = 3;
        g.SetX(g.X() + 4);
        g.RebuildGraph();
        g.UpdatePixels();
        return 1;
    });
    QImage& image = window->pageView()->canvas().image();
    const int frameX = st.PageFrame->PixelBox().left;
    // Counts the non-white pixels in the frame's column over the old graph's rows. The frame is
    // dotted, so more than a quarter counts as shown; for example, 40 rows need at least 11 inked
    // pixels.
    auto frameShown = [&] {
        int ink = 0;
        for (int y = before.top; y < before.bottom; ++y)
            ink += image.pixel(frameX, y) != qRgb(255, 255, 255) ? 1 : 0;
        return ink > (before.bottom - before.top) / 4; // a dotted line
    };
    trigger("Eigenschaften1Click");
    // Removes the replacement editor right after its one use.
    setPropertyEditor(TGraf::Code, nullptr);
    // The shrunk graph now starts right of the frame, so nothing of it covers the frame column.
    ASSERT_GT(page().Children.back()->PixelBox().left, frameX);
    EXPECT_TRUE(frameShown()) << "after the dialog";
    trigger("Neuzeichnen1Click");
    // Finishes the drawing before the pixels are read.
    window->pageView()->completeDrawing();
    EXPECT_TRUE(frameShown()) << "after Neu zeichnen";
}

} // namespace
} // namespace papyrin
