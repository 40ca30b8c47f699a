// Constructions from the main window: inserting one, opening it again, undo on the page
// after the editor, the construction tools of the page and a macro played on the page.
#include "app/main_window.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/status_line.h"
#include "app/window_fixture.h"
#include "constructions/circle_ab.h"
#include "constructions/editor/geo_form.h"
#include "constructions/editor/macro_dialogs.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/macro.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/modal_result.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/stream.h"
#include "document/undo_stack.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "support/records.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

// Builds one mouse event at the widget-local point p, with its matching global position, and
// delivers it synchronously. The button that caused the event is Left for a press or release and
// none for a move, while held says which buttons are down during it.
void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Presses at from, makes a single move to to, and releases there. With from equal to to this is a
// plain click. The release passes NoButton as held because the button is no longer down.
void dragIn(QWidget* w, QPoint from, QPoint to) {
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

struct Constructions : test::WindowFixture {
    void SetUp() override {
        WindowFixture::SetUp();
        registerConstructionEditor();
    }
    // Puts back the two dialog hooks captured when the fixture was built, so a run or macro dialog
    // replaced by one test cannot carry over into the next test.
    void TearDown() override {
        TGeoForm::run = formRun;
        runMacroDialog = macroDialog;
    }
    // These members are initialised when the fixture object is constructed, before SetUp and
    // before any test body assigns new hooks, so they hold the hooks that were in force before the
    // test.
    const std::function<int(TGeoForm&)> formRun = TGeoForm::run;
    const std::function<int(QDialog&)> macroDialog = runMacroDialog;

    // Converts page coordinates to pixels on the page view through the fixture's at and drags
    // between them.
    void pageDrag(QPointF from, QPointF to) {
        dragIn(window->pageView(), at(from.x(), from.y()), at(to.x(), to.y()));
    }
    // Add takes ownership of the unique_ptr, so the new point is reached again as the page's last
    // child. The returned reference stays usable only while the page keeps that child; clearing
    // Children leaves it dangling.
    TPunkt& pagePoint(double x, double y) {
        page().Add(std::make_unique<TPunkt>(x, y));
        return static_cast<TPunkt&>(*page().Children.back());
    }
    // Does the same gesture inside the editor, on the form's own sheet, using the form's mapping
    // from construction coordinates to pixels.
    static void formDrag(TGeoForm& f, QPointF from, QPointF to) {
        dragIn(f.sheet(), f.sheetPixel(from), f.sheetPixel(to));
    }
    // Chooses the point tool and clicks once at each place, one click per point.
    static void points(TGeoForm& f, std::initializer_list<QPointF> places) {
        f.chooseTool(GeoTool::Point);
        for (QPointF p : places)
            formDrag(f, p, p);
    }
    // This is the document's page-level history, separate from the editor's own stack that
    // f.undoStack() exposes.
    UndoHistory& undo() { return document().undo(); }
};

// The test runs twice, first cancelled and then accepted. The rectangle added beforehand shows the
// construction being appended after existing objects.
TEST_F(Constructions, AnInsertedConstructionIsBuiltInTheEditorOrGoesAgainOnCancel) {
    page().Add(std::make_unique<TRechteck>());
    for (bool accept : {false, true}) {
        // Replaces the editor's modal run. It checks the title, places two points and closes the
        // form; the caller reads the returned f.result() as accept or reject.
        TGeoForm::run = [accept](TGeoForm& f) {
            EXPECT_EQ(f.windowTitle(), "Konstruktion");
            points(f, {{1, 1}, {4, 1}});
            accept ? f.accept() : f.reject();
            return f.result();
        };
        trigger("Konstruktion1Click");
        // After a cancel the page holds only the rectangle and no undo step exists.
        if (!accept) {
            EXPECT_EQ(page().Children.size(), 1u);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        ASSERT_EQ(page().Children.size(), 2u);
        auto& geo = static_cast<TGeoKomplex&>(*page().Children.back());
        EXPECT_EQ(geo.TypeTag, ConstructionCode);
        EXPECT_EQ(geo.Children.size(), 2u);
        // A count of exactly 1 on the accepted pass also confirms that the cancelled pass left
        // nothing on the stack.
        EXPECT_EQ(undo().undoStack().Count(), 1u);
        EXPECT_EQ(undo().undoStack().TopCaption(), "Konstruction einfügen");
    }
}

TEST_F(Constructions, UndoOnThePageAfterTheEditorBringsBackTheConstructionOnly) {
    page().Add(std::make_unique<TRechteck>());
    auto made = std::make_unique<TGeoKomplex>();
    made->SetX(2);
    made->SetY(2);
    TGeoKomplex& geo = *made;
    page().Add(std::move(made));
    // The first session places two points and a line between them, so the construction has three
    // children afterwards.
    TGeoForm::run = [](TGeoForm& f) {
        points(f, {{1, 1}, {6, 1}});
        f.chooseTool(GeoTool::LineAB);
        formDrag(f, {1, 1}, {6, 1});
        f.accept();
        return f.result();
    };
    // Properties opens the editor on the selected construction.
    geo.IsSelected = true;
    trigger("Eigenschaften1Click");
    // The byte records taken after the first session are the reference against which the final
    // undo is checked.
    const QByteArray built = test::record(geo);
    const QByteArray rectangle = test::record(*page().Children[0]);

    // Changed again: a drag inside the editor, one undone step of the editor, then OK.
    for (bool accept : {true, false}) {
        TGeoForm::run = [accept](TGeoForm& f) {
            f.chooseTool(GeoTool::Edit);
            // The first point, wherever the construction's origin has moved to.
            const Tsimple& first = *state().CurrentPage->Children[0];
            // The centre of the point's bounds is where the click lands to pick the point.
            const QPointF p(first.X() + first.Width() / 2, first.Y() + first.Height() / 2);
            // The first drag, from p to p, picks the point. The second drag moves it by (1, 2) in
            // construction coordinates.
            formDrag(f, p, p);
            formDrag(f, p, p + QPointF(1, 2));
            points(f, {{8, 8}});
            // This undoes the point just added at (8, 8), leaving the move of the first point on
            // top. That is why the child count stays 3 after the accept.
            f.undo(); // the point again, inside the editor
            EXPECT_EQ(f.undoStack().TopCaption(), "Position");
            accept ? f.accept() : f.reject();
            return f.result();
        };
        // The count is taken before the editor opens. An accepted session must add exactly one
        // page step and a cancelled one none.
        const size_t steps = undo().undoStack().Count();
        // The construction is selected by its index, not through geo, on each pass.
        page().Children[1]->IsSelected = true;
        trigger("Eigenschaften1Click");
        if (!accept) {
            EXPECT_EQ(undo().undoStack().Count(), steps) << "Cancel leaves no step";
            continue;
        }
        EXPECT_EQ(undo().undoStack().Count(), steps + 1);
        EXPECT_EQ(undo().undoStack().TopCaption(), "Konstruktion bearbeiten");
        auto& changed = static_cast<TGeoKomplex&>(*page().Children[1]);
        EXPECT_EQ(changed.Children.size(), 3u);
        EXPECT_NE(test::record(changed), built);
    }
    // The cancelled pass added no step, so the top step is the accepted edit. One page undo
    // therefore restores the construction exactly as recorded after the first session and leaves
    // the rectangle byte-identical.
    trigger("Rueckgaengig1Click");
    ASSERT_EQ(page().Children.size(), 2u);
    EXPECT_EQ(page().Children[1]->TypeTag, ConstructionCode);
    EXPECT_EQ(test::record(*page().Children[1]), built);
    EXPECT_EQ(test::record(*page().Children[0]), rectangle);
}

// "Eigenschaften" and "&Objekt..." open the editor on a construction selected alone;
// "&Objekt..." with anything else selected still lists the page in the group dialog.
TEST_F(Constructions, TheObjectItemsOpenTheEditorOnASelectedConstruction) {
    page().Add(std::make_unique<TRechteck>());
    page().Add(std::make_unique<TGeoKomplex>());
    int opened = 0;
    // opened counts the editor runs. Each of the two items, with the construction selected alone,
    // must open it once.
    TGeoForm::run = [&opened](TGeoForm& f) {
        ++opened;
        f.reject();
        return f.result();
    };
    for (const char* item : {"Eigenschaften1Click", "Pfeil1Click"}) {
        page().DeselectAll();
        page().Children[1]->IsSelected = true;
        trigger(item);
    }
    EXPECT_EQ(opened, 2);
    // With only the rectangle selected, "Pfeil1Click" shows the property editor registered for
    // GroupCode instead of the construction editor.
    page().DeselectAll();
    page().Children[0]->IsSelected = true;
    int listed = 0;
    // The comma expression counts the call and then returns ModalCancel.
    setPropertyEditor(GroupCode, [&listed](Tsimple&) { return ++listed, ModalCancel; });
    trigger("Pfeil1Click");
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(opened, 2) << "the group dialog, not the editor";
}

TEST_F(Constructions, ThePageToolsLeavePlainObjectsAndReturnToTheArrow) {
    // Each case gives the menu item, the drag in page coordinates, the expected TypeTag of the new
    // object and the expected status prompt.
    const struct {
        const char* item;
        QPointF from, to;
        uint8_t made;
        const char* status;
    } cases[] = {
        {"Verbindungslinie1Click",
         {2, 2},
         {8, 2},
         2,
         "Verbindungslinie: Maustaste auf 1.Punkt drücken und auf zweitem loslassen."},
        {"KreisAusMittelpunkt1Click",
         {2, 2},
         {8, 2},
         35,
         "Kreis aus Mittelpunkt und Kreispunkt: Maustaste auf Mittelpunkt drücken und auf "
         "Kreispunkt loslassen."},
        {"Messung1Click",
         {2, 2},
         {8, 2},
         TextCode,
         "Messwert: Auf Linie oder Winkelbogen klicken oder Linie zwischen 2 Punkten aufziehen."},
        {"Basiskreis1Click",
         {12, 12},
         {14, 12},
         35,
         "Basiskreis: Bei gedrückter Maustaste einen Kreis aufziehen."},
    };
    for (const auto& c : cases) {
        // Each case starts from the same two points, at (2, 2) and (8, 2). The first three drags
        // begin and end on them.
        page().Children.clear();
        pagePoint(2, 2);
        pagePoint(8, 2);
        trigger(c.item);
        EXPECT_EQ(window->statusLine()->field(3), QString::fromUtf8(c.status));
        EXPECT_EQ(undo().undoStack().TopCaption(), "Konstruktion");
        pageDrag(c.from, c.to);
        // Each gesture adds exactly one object beside the two points.
        ASSERT_EQ(page().Children.size(), 3u) << c.item;
        EXPECT_EQ(page().Children.back()->TypeTag, c.made) << c.item;
        // A reference count of 0 means the new object is not tied to the points it was drawn on.
        EXPECT_EQ(page().Children.back()->References().count, 0);
        // After one gesture the tool falls back to the arrow and the status line to the arrow's
        // prompt.
        EXPECT_EQ(state().ToolMode, ArrowTool);
        EXPECT_EQ(window->statusLine()->field(3), "Klicken Sie auf ein Objekt, an Marken ziehen.");
    }
    // The line stays where it was drawn when its points move: it no longer follows them.
    page().Children.clear();
    TPunkt& a = pagePoint(2, 2);
    pagePoint(8, 2);
    trigger("Verbindungslinie1Click");
    pageDrag({2, 2}, {8, 2});
    // The point is moved down to y 5, and every child gets a zero move that would let a dependent
    // object update. The line's Y stays at 2, so it kept its drawn position.
    a.SetCentreY(5);
    for (auto& child : page().Children)
        child->MoveBy(0, 0);
    EXPECT_NEAR(page().Children.back()->Y(), 2, 1e-9);
}

TEST_F(Constructions, TheFreeLegAsksForItsAngleAndPerpendicularsUseNinetyDegrees) {
    std::optional<QString> answer;
    QString preset;
    // The hook stores the preset text the editor shows and returns the scripted answer; nullopt
    // stands for a cancelled question.
    window->editor().askLegAngle = [&](const QString& shown) {
        preset = shown;
        return answer;
    };
    const size_t steps = undo().undoStack().Count();
    // An empty string maps to nullopt (a cancel), and "schief" is not a number. Both leave the
    // arrow tool active and add no undo step.
    for (const char* refused : {"", "schief"}) {
        answer = refused[0] ? std::optional<QString>(refused) : std::nullopt;
        trigger("FreierSchenkel1Click");
        EXPECT_EQ(state().ToolMode, ArrowTool);
        EXPECT_EQ(undo().undoStack().Count(), steps);
    }
    // The preset uses a decimal comma.
    EXPECT_EQ(preset, "90,0");
    answer = "45,5";
    trigger("FreierSchenkel1Click");
    EXPECT_EQ(state().ToolMode, FreeLegTool);
    // "45,5" is stored as 455, that is, in tenths of a degree.
    EXPECT_EQ(state().FreeLegAngle, 455);

    // "Senkrechte": a line, a point above it, the leg from the point down to the line.
    auto line = std::make_unique<TLine>();
    // This is a horizontal line at y 8. The drag starts on it at (6, 8) and ends on the point (4,
    // 3). The foot of the perpendicular is (4, 8), so the leg is vertical, with width 0 and height
    // 8 − 3 = 5.
    line->Tsimple::SetBounds(1, 8, 10, 0);
    page().Add(std::move(line));
    pagePoint(4, 3);
    trigger("Senkrechte1Click");
    pageDrag({6, 8}, {4, 3});
    Tsimple& leg = *page().Children.back();
    EXPECT_EQ(leg.TypeTag, 2);
    EXPECT_NEAR(leg.Width(), 0, 1e-9);
    EXPECT_NEAR(std::abs(leg.Height()), 5, 1e-9);
}

TEST_F(Constructions, AMacroPlayedOnThePageGivesPlainObjects) {
    // The macro holds M at (0, 0), P at (3, 4), a circle through M and P, and a hidden line
    // between them.
    TGeoKomplex macro;
    macro.Add(std::make_unique<TPunkt>(0, 0));
    macro.Add(std::make_unique<TPunkt>(3, 4));
    auto& m = static_cast<TPunkt&>(*macro.Children[0]);
    auto& p = static_cast<TPunkt&>(*macro.Children[1]);
    macro.Add(std::make_unique<TCircleAB>(m, p));
    auto helper = std::make_unique<TLineAB>(m, p);
    helper->PenStyle = 5; // hidden: left out of the page
    macro.Add(std::move(helper));
    // The macro is prepared and written under the name "Kreis". The dialog hook then selects that
    // entry by its text in the list "Makroliste" and accepts.
    prepareMacro(macro);
    ASSERT_TRUE(writeMacroFile(macroPath("Kreis"), macro));
    runMacroDialog = [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("Makroliste");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == "Kreis") list->setCurrentRow(i);
        d.accept();
        return d.result();
    };
    // The playback takes these two page points, clicked in order, as its first and second points.
    pagePoint(5, 5);
    pagePoint(8, 9);
    trigger("KonstruktionsMakro1Click");
    EXPECT_TRUE(window->editor().playingMacro());
    EXPECT_EQ(window->statusLine()->field(3), "Klicken Sie auf den 1.Punkt.");
    pageDrag({5, 5}, {5, 5});
    EXPECT_EQ(window->statusLine()->field(3), "Klicken Sie auf den 2.Punkt.");
    pageDrag({8, 9}, {8, 9});
    EXPECT_FALSE(window->editor().playingMacro());
    // Only the circle is added; the hidden line is left out. Its width is 10 because the radius
    // runs from (5, 5) to (8, 9): √(3² + 4²) = 5.
    ASSERT_EQ(page().Children.size(), 3u);
    EXPECT_EQ(page().Children.back()->TypeTag, 35);
    EXPECT_NEAR(page().Children.back()->Width(), 10, 1e-9);
    // The whole playback is one undo step, and undoing it leaves the two points.
    EXPECT_EQ(undo().undoStack().TopCaption(), "Makro ausführen");
    trigger("Rueckgaengig1Click");
    EXPECT_EQ(page().Children.size(), 2u);

    // A playback waiting for clicks ends when the page changes otherwise: the point it holds
    // is deleted, and nothing is added afterwards.
    trigger("KonstruktionsMakro1Click");
    pageDrag({5, 5}, {5, 5});
    ASSERT_TRUE(window->editor().playingMacro());
    trigger("Allesmarkieren1Click");
    trigger("Loeschen1Click");
    EXPECT_FALSE(window->editor().playingMacro());
    EXPECT_TRUE(page().Children.empty());
    // A point clicked afterwards is not taken as a second macro point, so the page still has one
    // child.
    pagePoint(8, 9);
    pageDrag({8, 9}, {8, 9});
    EXPECT_EQ(page().Children.size(), 1u);
}

} // namespace
} // namespace papyrin
