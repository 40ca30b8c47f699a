// A worksheet drawn through the real window: tool buttons, pointer gestures on the page,
// the attribute tool bar, undo and redo, the clipboard into a new document, saving, and
// the saved file read back as the program's --dump shows it.
#include "app/attribute_toolbar.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/scripted_dialogs.h"
#include "app/status_line.h"
#include "app/window_fixture.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "platform/directories.h"
#include "shapes/poly.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

struct EndToEnd : test::WindowFixture {};

TEST_F(EndToEnd, AWorksheetIsDrawnEditedUndoneCopiedAndSaved) {
    press("sbrect");
    EXPECT_EQ(window->statusLine()->field(3), "Linke Maustaste drücken und ziehen.");
    drag(at(3, 3), at(7, 5));
    drag(at(9, 3), at(13, 5), Qt::ControlModifier); // a square of 3 cm
    press("sbstrecke");
    for (QPointF v : {QPointF(3, 8), QPointF(7, 8), QPointF(7, 11), QPointF(3, 10), QPointF(3, 8)})
        click(at(v.x(), v.y()));
    ASSERT_EQ(page().Children.size(), 3u);
    EXPECT_EQ(dynamic_cast<TPoly&>(*page().Children[2]).Vertices.size(), 4u);
    EXPECT_NEAR(page().Children[1]->Width(), 3, 0.05);
    EXPECT_NEAR(page().Children[1]->Height(), 3, 0.05);

    press("sbpfeil");
    drag(at(2, 2), at(14, 6)); // both rectangles, not the polyline
    EXPECT_EQ(page().SelectedCount().count, 2);
    EXPECT_TRUE(window->findChild<QToolButton*>("sbcopy")->isEnabled());
    drag(at(5, 4), at(5, 5)); // the centre mark of the first one moves both
    EXPECT_NEAR(page().Children[0]->Y(), 4, 0.05);
    EXPECT_NEAR(page().Children[1]->Y(), 4, 0.05);

    window->editor().attributes().chooseColour = [](const QColor&) { return QColor(Qt::red); };
    press("sbFColor");
    press("sbbrushstyle");
    press("sbbrush1");
    auto& first = dynamic_cast<TRechteck&>(*page().Children[0]);
    EXPECT_EQ(first.PenColor, 0x0000FF);
    EXPECT_EQ(first.FillStyle, 0);
    EXPECT_EQ(window->menus().action("Rueckgaengig1Click")->text(), "Rückgängig (Attribut)");

    trigger("Rueckgaengig1Click");
    trigger("Rueckgaengig1Click");
    EXPECT_EQ(dynamic_cast<TRechteck&>(*page().Children[0]).PenColor, 0);
    EXPECT_EQ(window->menus().action("Widerrufen1Click")->text(), "Wiederherstellen (Attribut)");
    trigger("Widerrufen1Click");
    EXPECT_EQ(dynamic_cast<TRechteck&>(*page().Children[0]).PenColor, 0x0000FF);
    EXPECT_EQ(dynamic_cast<TRechteck&>(*page().Children[0]).FillStyle, 1);

    drag(at(2, 2), at(14, 13)); // everything
    ASSERT_EQ(page().SelectedCount().count, 3);
    trigger("sbcopyClick");
    document().setSaved();
    trigger("Neu1Click");
    ASSERT_TRUE(page().Children.empty());
    EXPECT_FALSE(window->menus().action("Rueckgaengig1Click")->isEnabled());
    trigger("sbpasteClick");
    ASSERT_EQ(page().Children.size(), 3u);

    const QString text = saveAndDump("blatt.pyn");
    EXPECT_EQ(text.count("Rechteck("), 2) << text.toStdString();
    EXPECT_EQ(text.count("Streckenzug("), 1) << text.toStdString();
}

TEST_F(EndToEnd, KeyboardMovingAsksAboutTheMagneticGrid) {
    auto r = std::make_unique<TRechteck>();
    r->SetBounds(2, 2, 2, 2);
    Tsimple* rect = r.get();
    page().Add(std::move(r));
    rect->SetSelected(true);
    state().GridMagnetic = true;
    test::shownMessages().answers = {MsgAnswer::No};
    trigger("Verschieben1Click");
    EXPECT_TRUE(state().GridMagnetic);
    EXPECT_FALSE(window->editor().keyboardMoving());
    test::shownMessages().answers = {MsgAnswer::Yes};
    trigger("Verschieben1Click");
    EXPECT_FALSE(state().GridMagnetic);
    ASSERT_TRUE(window->editor().keyboardMoving());
    const int32_t x = rect->PixelX();
    window->scroller()->setFocus();
    QTest::keyClick(window->scroller(), Qt::Key_Right);
    QTest::keyClick(window->scroller(), Qt::Key_Right);
    EXPECT_EQ(page().Children[0]->PixelX(), x + 2);
    QTest::keyClick(window->scroller(), Qt::Key_Return);
    EXPECT_FALSE(window->editor().keyboardMoving());
    QTest::keyClick(window->scroller(), Qt::Key_Right); // scrolls now, moves nothing
    EXPECT_EQ(page().Children[0]->PixelX(), x + 2);
}

TEST_F(EndToEnd, ADoubleClickWithTheArrowOpensThePropertiesOfTheObject) {
    press("sbrect");
    drag(at(3, 3), at(7, 5));
    std::vector<Tsimple*> edited;
    setPropertyEditor(3, [&edited](Tsimple& object) {
        edited.push_back(&object);
        return 2;
    });
    press("sbpfeil");
    // What the system sends: press and release, then the double click and its release.
    const auto doubleClick = [this](QPoint p) {
        click(p);
        QTest::mouseDClick(sheet(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(sheet(), Qt::LeftButton, Qt::NoModifier, p);
    };
    doubleClick(at(10, 10)); // nothing there
    EXPECT_TRUE(edited.empty());
    doubleClick(at(3, 4)); // the rectangle's left edge
    EXPECT_EQ(edited, std::vector<Tsimple*>{page().Children[0].get()});
    setPropertyEditor(3, nullptr);
}

// Arranging through the real window: select all, equal gaps from the align window,
// duplicating through the dialog, undo and redo, and the saved file as the program reads it.
TEST_F(EndToEnd, ObjectsAreSpacedDuplicatedUndoneAndSaved) {
    for (double y : {3.0, 6.0, 12.0}) {
        press("sbrect");
        drag(at(3, y), at(6, y + 1));
    }
    press("sbpfeil");
    trigger("Allesmarkieren1Click");
    trigger("Ausrichten1Click");
    auto* gaps = window->findChild<QToolButton*>("SpeedButton4");
    ASSERT_NE(gaps, nullptr);
    gaps->click();
    // The middle rectangle moved so that both gaps are equal.
    const auto& c = page().Children;
    EXPECT_NEAR(c[1]->Y() - (c[0]->Y() + c[0]->Height()), c[2]->Y() - (c[1]->Y() + c[1]->Height()),
                1e-6);
    EXPECT_GT(c[1]->Y(), 7);
    trigger("Ausrichten1Click");

    page().DeselectAll();
    page().Children[0]->SetSelected(true);
    // The modal dialog is answered once it shows: two copies, 0.5 cm to the right.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QSpinBox*>("Anzahl")->setValue(2);
        dialog->findChild<QLineEdit*>("dx")->setText("0,5");
        dialog->accept();
    });
    trigger("Duplizieren1Click");
    ASSERT_EQ(page().Children.size(), 5u);
    EXPECT_NEAR(page().Children[4]->X(), page().Children[0]->X() + 1.0, 1e-6);

    trigger("Rueckgaengig1Click");
    EXPECT_EQ(page().Children.size(), 3u);
    trigger("Widerrufen1Click");
    EXPECT_EQ(page().Children.size(), 5u);

    const QString dump = saveAndDump("abstand.pyn");
    EXPECT_EQ(dump.count("Rechteck("), 5) << dump.toStdString();
}

} // namespace
} // namespace papyrin
