// The construction editor as a teacher works it: the tools with their gestures, the
// invisible pen, the choice window at a crossing, dragging with what follows, deleting,
// "Eigenschaften", its own undo, and OK and Cancel.
#include "constructions/editor/geo_form.h"

#include "constructions/circle_ab.h"
#include "constructions/editor/geo_auswahl.h"
#include "constructions/editor/macro_dialogs.h"
#include "constructions/editor/punkt_tool.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/macro.h"
#include "constructions/punkt_ab.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/directories.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/punkt.h"
#include "support/fresh_state.h"
#include "support/records.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

// Each test gets a fresh TGeoForm on a construction placed at (2, 3) on its own page, at 20 pixels
// per unit. The editor's dialog hooks are static, so the fixture keeps their originals and puts
// them back after every test.
struct Editor : ::testing::Test {
    TSeite page;
    TGeoKomplex* geo = nullptr;
    std::unique_ptr<TGeoForm> form;

    void SetUp() override {
        state().ScaleX = state().ScaleY = 20;
        // The page is made current before the editor opens, so the tests can check that opening
        // switches to the construction and closing switches back.
        state().CurrentPage = &page;
        auto made = std::make_unique<TGeoKomplex>();
        made->SetX(2);
        made->SetY(3);
        geo = made.get();
        page.Add(std::move(made));
        open();
    }
    void TearDown() override {
        form.reset();
        // Restores the hooks a test replaced, so a lambda that captured that test's locals never
        // runs in a later test.
        TGeoauswahllist::run = choice;
        runMacroDialog = macroDialog;
    }
    // Member initializers run before SetUp and any test body, so these copies hold the hooks as
    // they were on entry.
    const std::function<int(TGeoauswahllist&)> choice = TGeoauswahllist::run;
    const std::function<int(QDialog&)> macroDialog = runMacroDialog;
    void open() { form = std::make_unique<TGeoForm>(*geo); }

    // Turns a sheet position into a sheet pixel and sends the event straight to the sheet. The
    // changed button is the left one for press and release and none for a move; held is the set
    // still down after the event, so a release passes Qt::NoButton.
    void send(QEvent::Type type, QPointF cm, Qt::MouseButtons held) {
        const QPointF p = form->sheetPixel(cm);
        QMouseEvent e(type, p, form->sheet()->mapToGlobal(p),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(form->sheet(), &e);
    }
    void drag(QPointF from, QPointF to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Two moves, halfway and then at the end, so the form sees a real drag before the release;
        // a click is the same sequence on one spot.
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void click(QPointF at) { drag(at, at); }
    Tsimple& child(size_t i) { return *geo->Children.at(i); }
    // Three points of a triangle and its sides.
    void triangle() {
        // Children 0 to 2 become A(1, 1), B(9, 1) and C(5, 7); each side starts and ends on two of
        // them, so children 3 to 5 are AB, BC and CA.
        form->chooseTool(GeoTool::Point);
        for (QPointF p : {QPointF(1, 1), QPointF(9, 1), QPointF(5, 7)})
            click(p);
        form->chooseTool(GeoTool::LineAB);
        drag({1, 1}, {9, 1});
        drag({9, 1}, {5, 7});
        drag({5, 7}, {1, 1});
    }
};

QPointF centre(const Tsimple& o) {
    return {o.X() + o.Width() / 2, o.Y() + o.Height() / 2};
}

TEST_F(Editor, TheToolsBuildATriangleWithItsCircumcircle) {
    EXPECT_EQ(state().CurrentPage, geo);
    triangle();
    ASSERT_EQ(geo->Children.size(), 6u);
    for (size_t i : {3u, 4u, 5u})
        EXPECT_EQ(child(i).TypeTag, TLineAB::Code);
    form->chooseTool(GeoTool::CircleAB);
    // Pressing on C and releasing on A makes C the centre and A the circle point, so the radius is
    // hypot(4, 6) ≈ 7.21.
    drag({5, 7}, {1, 1});
    ASSERT_EQ(geo->Children.size(), 7u);
    auto& circle = static_cast<TCircleAB&>(child(6));
    EXPECT_EQ(&circle.M(), &child(2));
    EXPECT_NEAR(circle.Radius(), std::hypot(4, 6), 1e-9);
    // Every created object is one step of the editor's own stack.
    EXPECT_EQ(form->undoStack().Count(), 7u);
    EXPECT_EQ(form->undoStack().TopCaption(), "Objekt einfügen");
    // After the undo the CircleAB tool is still chosen, so the status line shows its instruction.
    form->undo();
    EXPECT_EQ(geo->Children.size(), 6u);
    EXPECT_EQ(form->statusText(), "Kreis aus Mittelpunkt und Kreispunkt: Maustaste auf "
                                  "Mittelpunkt drücken und auf Kreispunkt loslassen.");
}

TEST_F(Editor, TheInvisiblePenRefusesEveryDrawingToolButNotEditing) {
    form->chooseTool(GeoTool::Point);
    click({4, 4});
    // With PenStyle 5 as the default, each tool below must refuse the drag with exactly one
    // warning and add nothing.
    state().Line.PenStyle = 5;
    const GeoTool drawing[] = {GeoTool::Point,         GeoTool::Line,    GeoTool::Circle,
                               GeoTool::PointOnObject, GeoTool::LineAB,  GeoTool::CircleAB,
                               GeoTool::Intersection,  GeoTool::FreeLeg, GeoTool::Arc,
                               GeoTool::Label,         GeoTool::Measure};
    for (GeoTool tool : drawing) {
        test::shownMessages().shown.clear();
        form->chooseTool(tool);
        drag({4, 4}, {8, 8});
        ASSERT_EQ(test::shownMessages().texts(),
                  QStringList{"Zeichnen von unsichtbaren Elementen ist nicht erlaubt. Ändern Sie "
                              "bitte den Stil des Stifts."})
            << int(tool);
        EXPECT_EQ(test::shownMessages().shown[0].icon, MsgIcon::Warning);
    }
    // Only the point drawn before the pen changed remains, and the refused drags left no undo
    // steps.
    EXPECT_EQ(geo->Children.size(), 1u);
    EXPECT_EQ(form->undoStack().Count(), 1u);
    // Editing draws nothing, so selecting and dragging still work: the drag from (4, 4) to (6, 5)
    // puts the point's centre at x = 6.
    form->chooseTool(GeoTool::Edit);
    click({4, 4});
    EXPECT_TRUE(child(0).IsSelected);
    drag({4, 4}, {6, 5});
    EXPECT_NEAR(centre(child(0)).x(), 6, 1e-9);
}

TEST_F(Editor, DraggingABasePointTakesWhatIsBuiltOnItAlong) {
    triangle();
    form->chooseTool(GeoTool::CircleAB);
    // A circle with centre A(1, 1) through B(9, 1), radius 8, becomes child 6.
    drag({1, 1}, {9, 1});
    auto& side = static_cast<TLineAB&>(child(3));
    form->chooseTool(GeoTool::Edit);
    click({1, 1});
    ASSERT_TRUE(child(0).IsSelected);
    drag({1, 1}, {2, 3});
    EXPECT_EQ(form->undoStack().TopCaption(), "Position");
    EXPECT_NEAR(centre(child(0)).x(), 2, 1e-9);
    // The side follows its point: both ends of the triangle's side lie on it.
    for (QPointF end : {QPointF(2, 3), QPointF(9, 1)})
        EXPECT_NEAR((end.x() - side.X()) * side.Height() - (end.y() - side.Y()) * side.Width(), 0,
                    1e-9);
    // The centre moved with A to (2, 3) while B stayed at (9, 1), so the radius is hypot(7, 2) ≈
    // 7.28.
    EXPECT_NEAR(static_cast<TCircle&>(child(6)).Radius(), std::hypot(7, 2), 1e-9);
    EXPECT_FALSE(child(0).Tracking);
    // One undo takes back the whole drag: A returns to y = 1 and the radius to 8.
    form->undo();
    EXPECT_NEAR(centre(child(0)).y(), 1, 1e-9);
    EXPECT_NEAR(static_cast<TCircle&>(child(6)).Radius(), 8, 1e-9);
}

TEST_F(Editor, ThreeCrossingLinesAskWhichTwoToCut) {
    form->chooseTool(GeoTool::Line);
    // Three lines all through (5, 5), horizontal, vertical and diagonal, as children 0, 1 and 2.
    drag({0, 5}, {10, 5});
    drag({5, 0}, {5, 10});
    drag({0, 0}, {10, 10});
    const struct {
        std::vector<int> keep; // entries left selected
        bool made;
    } cases[] = {{{0, 2}, true}, {{0, 1, 2}, false}};
    for (const auto& c : cases) {
        QStringList listed;
        // Replaces the modal run with a script that records the listed entries, leaves only the
        // current case's rows selected and accepts; listed is fresh for each case.
        TGeoauswahllist::run = [&](TGeoauswahllist& w) {
            for (int i = 0; i < w.list()->count(); ++i)
                listed << w.list()->item(i)->text();
            EXPECT_EQ(w.windowTitle(), "Auswahl");
            // All three start selected; the user keeps the given entries.
            w.list()->clearSelection();
            for (int row : c.keep)
                w.list()->item(row)->setSelected(true);
            return int(QDialog::Accepted);
        };
        form->chooseTool(GeoTool::Intersection);
        const size_t before = geo->Children.size();
        click({5, 5});
        EXPECT_EQ(listed.size(), 3);
        EXPECT_EQ(geo->Children.size(), before + (c.made ? 1 : 0));
        if (c.made) {
            auto& cut = static_cast<TPunktAB&>(*geo->Children.back());
            // Rows 0 and 2 stand for the horizontal and the diagonal line, which become the cut's
            // two objects.
            EXPECT_EQ(&cut.O1(), &child(0));
            EXPECT_EQ(&cut.O2(), &child(2));
            EXPECT_NEAR(centre(cut).x(), 5, 1e-9);
        }
    }
}

TEST_F(Editor, PropertiesOfADependentObjectOnlyInform) {
    triangle();
    form->chooseTool(GeoTool::Intersection);
    // (9, 1) is B, where sides AB and BC meet; the assertion requires the newest child to be an
    // intersection point.
    click({9, 1});
    // Two sides meet at their common vertex.
    ASSERT_EQ(child(geo->Children.size() - 1).TypeTag, TPunktAB::Code);
    form->chooseTool(GeoTool::Edit);
    geo->DeselectAll();
    geo->Children.back()->IsSelected = true;
    // The record before the call proves afterwards that the construction is unchanged.
    const QByteArray before = test::record(*geo);
    const size_t steps = form->undoStack().Count();
    form->editProperties();
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Dies ist ein abhängiges Objekt. Verändern Sie die zugehörigen "
                          "Basisobjekte."});
    EXPECT_EQ(test::shownMessages().shown.back().icon, MsgIcon::Information);
    EXPECT_EQ(test::record(*geo), before);
    EXPECT_EQ(form->undoStack().Count(), steps);
}

TEST_F(Editor, DeletingAndMarkingThroughThePopupMenu) {
    triangle();
    QStringList items;
    for (QAction* a : form->popupMenu()->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Rückgängig", "Alles löschen", "Löschen...", "Bearbeiten",
                                  "Markieren...", "Unsichtbare markieren...", "Eigenschaften"}));
    // "Löschen..." on the second point takes two sides along.
    TGeoauswahllist::run = [](TGeoauswahllist& w) {
        w.list()->setCurrentRow(1);
        return int(QDialog::Accepted);
    };
    // The scripted choice picks row 1, point B; deleting it also removes AB and BC, leaving A, C
    // and side CA.
    form->markChosen(false, true);
    ASSERT_EQ(geo->Children.size(), 3u);
    EXPECT_EQ(form->undoStack().TopCaption(), "Löschen");
    // "Alles löschen": No keeps everything, Yes empties.
    test::shownMessages().answers = {MsgAnswer::No};
    // The scripted answer replies to the confirmation question; No leaves all three children.
    form->deleteAll();
    EXPECT_EQ(geo->Children.size(), 3u);
    EXPECT_EQ(test::shownMessages().texts().back(), "Wirklich alles löschen?");
    test::shownMessages().answers = {MsgAnswer::Yes};
    form->deleteAll();
    EXPECT_TRUE(geo->Children.empty());
    // Deleting everything was one undo step, which brings all three back.
    form->undo();
    EXPECT_EQ(geo->Children.size(), 3u);
}

TEST_F(Editor, CancelPutsTheConstructionBackAndOkKeepsIt) {
    // The form SetUp opened is closed first, so the arrow setting is in place before the editor
    // opens again.
    form.reset();
    state().Arrow.AtEnd = true;
    open();
    EXPECT_FALSE(state().Arrow.AtEnd); // no arrows on new lines while the editor is open
    triangle();
    // Reject drops all six drawn objects and restores the current page and the arrow setting the
    // editor had cleared.
    form->reject();
    EXPECT_TRUE(geo->Children.empty());
    EXPECT_EQ(state().CurrentPage, &page);
    EXPECT_TRUE(state().Arrow.AtEnd);

    // A turned construction is shown unturned while edited and gets its angle back on accept.
    geo->Angle = 300;
    open();
    EXPECT_EQ(geo->Angle, 0); // edited unturned
    triangle();
    form->accept();
    EXPECT_EQ(geo->Children.size(), 6u);
    EXPECT_EQ(geo->Angle, 300);
    EXPECT_EQ(state().CurrentPage, &page);
    // The construction's box reaches to its objects where they were drawn on the sheet.
    EXPECT_DOUBLE_EQ(geo->X(), 2);
    EXPECT_NEAR(geo->Width(), 9.1, 1e-9);
    EXPECT_NEAR(geo->Height(), 7.1, 1e-9);
}

TEST_F(Editor, ThePointPaletteSetsTheDefaultsAndTheSelectedPoints) {
    form->chooseTool(GeoTool::Point);
    click({4, 4});
    form->chooseTool(GeoTool::Edit);
    click({4, 4});
    TPunktTool& palette = *form->pointPalette();
    auto* size = palette.findChild<QLineEdit*>("Edit1");
    // A comma as decimal separator; setText does not emit textEdited, so the test emits it by
    // hand.
    size->setText("0,5");
    emit size->textEdited(size->text());
    palette.findChild<QToolButton*>("SpeedButton2")->click();
    // Size and shape reach both the defaults for new points and the selected point, whose centre
    // stays at (4, 4) while its box changes.
    EXPECT_EQ(state().Point.Shape, FilledPoint);
    EXPECT_DOUBLE_EQ(state().Point.Width, 0.5);
    auto& point = static_cast<TPunkt&>(child(0));
    EXPECT_EQ(point.PointShape, FilledPoint);
    EXPECT_NEAR(point.Width(), 0.5, 1e-9);
    EXPECT_NEAR(centre(point).x(), 4, 1e-9);
    size->setText("groß");
    emit size->textEdited(size->text());
    EXPECT_DOUBLE_EQ(state().Point.Width, 0.5); // no number: the size stays
}

TEST_F(Editor, AMacroIsSavedAndPlayedBackOnOtherPoints) {
    QTemporaryDir home;
    // Macros are saved in the program directory, here a temporary one.
    setProgramDirectory(home.path());
    // The circle through one point around another.
    form->chooseTool(GeoTool::Point);
    click({1, 1});
    click({4, 5});
    form->chooseTool(GeoTool::CircleAB);
    drag({1, 1}, {4, 5});
    int round = 0;
    // Called once per save. In round 1 it first tries a name that leaves the folder, which keeps
    // the dialog open with result 0, then a valid one; each round also checks that the
    // instructions ask for the two base points.
    runMacroDialog = [&](QDialog& d) {
        ++round;
        auto* name = d.findChild<QLineEdit*>("Bezeichnung");
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("Anweisungen")->toPlainText(),
                  "Klicken Sie auf den 1.Punkt.\nKlicken Sie auf den 2.Punkt.");
        name->setText(round == 1 ? "../draußen" : "Kreis um Punkt");
        d.accept();
        if (round == 1) {
            EXPECT_EQ(d.result(), 0) << "a name that leaves the folder is refused";
            EXPECT_EQ(test::shownMessages().texts().back(),
                      "Sie müssen eine Bezeichnung (gültiger Dateiname) eingeben!");
            name->setText("Kreis um Punkt");
            d.accept();
        }
        return d.result();
    };
    form->saveAsMacro();
    const QString path = QDir(home.path()).filePath("Kreis um Punkt.mak");
    ASSERT_TRUE(QFile::exists(path));
    // Saving again asks before it replaces the file; No leaves it.
    test::shownMessages().answers = {MsgAnswer::No};
    // Accepting at once reaches the overwrite question for the same file, which the scripted No
    // answers.
    runMacroDialog = [](QDialog&) { return int(QDialog::Accepted); };
    form->saveAsMacro();
    EXPECT_EQ(test::shownMessages().texts().back(),
              "Die Datei Kreis um Punkt.mak existiert schon. Überschreiben?");

    // Playing it: two new points, a line click in between is ignored.
    form->chooseTool(GeoTool::Point);
    click({10, 10});
    click({13, 14});
    form->chooseTool(GeoTool::Line);
    drag({10, 2}, {16, 2});
    runMacroDialog = [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("Makroliste");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == "Kreis um Punkt") list->setCurrentRow(i);
        d.accept();
        return d.result();
    };
    const size_t before = geo->Children.size();
    form->playMacro();
    ASSERT_TRUE(form->playing());
    EXPECT_EQ(form->statusText(), "Klicken Sie auf den 1.Punkt.");
    // Playback waits for points: a click on the line leaves the first instruction showing.
    click({12, 2}); // the line
    EXPECT_EQ(form->statusText(), "Klicken Sie auf den 1.Punkt.");
    click({10, 10});
    EXPECT_EQ(form->statusText(), "Klicken Sie auf den 2.Punkt.");
    click({13, 14});
    EXPECT_FALSE(form->playing());
    // The circle from the clicked points (10, 10) and (13, 14) has radius hypot(3, 4) = 5, and the
    // whole playback is one undo step.
    ASSERT_EQ(geo->Children.size(), before + 1);
    EXPECT_NEAR(static_cast<TCircle&>(*geo->Children.back()).Radius(), 5, 1e-9);
    EXPECT_EQ(form->undoStack().TopCaption(), "Makro ausführen");
    form->undo();
    EXPECT_EQ(geo->Children.size(), before);
}

TEST_F(Editor, APlaybackLeftUnfinishedAddsNothing) {
    QTemporaryDir home;
    setProgramDirectory(home.path());
    // The macro is built and written without the editor: two points and a circle from the first
    // through the second, stored as Kreis.
    TGeoKomplex macro;
    macro.Add(std::make_unique<TPunkt>(0, 0));
    macro.Add(std::make_unique<TPunkt>(3, 4));
    macro.Add(std::make_unique<TCircleAB>(static_cast<TPunkt&>(*macro.Children[0]),
                                          static_cast<TPunkt&>(*macro.Children[1])));
    prepareMacro(macro);
    ASSERT_TRUE(writeMacroFile(macroPath("Kreis"), macro));
    form->chooseTool(GeoTool::Point);
    click({10, 10});
    click({13, 14});
    // Accepts without choosing; the temporary folder holds only the macro Kreis.
    runMacroDialog = [](QDialog& d) {
        d.accept();
        return d.result();
    };
    const size_t steps = form->undoStack().Count();
    form->playMacro();
    click({10, 10});
    form->chooseTool(GeoTool::Point); // another tool ends the playback
    EXPECT_FALSE(form->playing());
    click({13, 14}); // a point tool click: a new point, no circle
    // The two earlier points plus the new one; the stack grew by that point alone, so the
    // unfinished playback left nothing behind.
    EXPECT_EQ(geo->Children.size(), 3u);
    EXPECT_EQ(geo->Children.back()->TypeTag, 13);
    EXPECT_EQ(form->undoStack().Count(), steps + 1);
}

} // namespace
} // namespace papyrin
