// The graph dialog as a teacher works it: ranges and units checked on OK, the item
// commands with their questions answered, the sub-dialogs "Gleichung" and "Wertetabelle",
// and the copy that only OK writes back.
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "graphs/dialogs/formula_dialog.h"
#include "graphs/dialogs/graf_dialog.h"
#include "graphs/dialogs/item_attributes_dialog.h"
#include "graphs/dialogs/table_dialog.h"
#include "graphs/graf.h"
#include "shapes/bezier.h"
#include "shapes/line.h"
#include "shapes/punkt.h"
#include "support/fresh_state.h"
#include "support/named_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace papyrin;
using papyrin::test::field;

namespace {

// Builds a graph over the given ranges in a 6 × 6 cm plot and adds all items before one rebuild. A
// range of 0…10 therefore shows a unit of 6 / 10 = 0,6 cm, which the dialog prints as "0,60".
std::unique_ptr<TGraf> graf(double xMin, double xMax, double yMin, double yMax,
                            std::initializer_list<QByteArray> items = {}) {
    auto g = std::make_unique<TGraf>();
    g->XMin = xMin, g->XMax = xMax, g->YMin = yMin, g->YMax = yMax;
    g->PlotWidth = 6, g->PlotHeight = 6;
    for (const QByteArray& item : items)
        g->AddItem(item);
    g->RebuildGraph();
    return g;
}

// Reads the item texts of the dialog's list "LBFormel" in row order. The tests compare this list,
// not the graph, because the graph only changes on OK.
QStringList listed(QWidget& dialog) {
    QStringList texts;
    auto* list = dialog.findChild<QListWidget*>("LBFormel");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Replaces the selection with exactly the given rows. Each row must exist, since item() gives no
// item for a row past the end.
void select(QWidget& dialog, std::initializer_list<int> rows) {
    auto* list = dialog.findChild<QListWidget*>("LBFormel");
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

// Clicks the push button with that object name. ASSERT_NE in this void helper ends only the
// helper, so a missing button fails the test while the test body goes on.
void press(QWidget& dialog, const char* button) {
    auto* b = dialog.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// Answers the sub-dialogs by their object names: the answer fills the dialog and says
// whether it is confirmed.
struct SubDialogs {
    // The answer for each sub-dialog name; a name with no entry is answered as cancelled.
    std::map<QString, std::function<bool(QDialog&)>> answers;
    // Every name asked for, in order, whether it was answered or not.
    QStringList asked;
    void install(TGrafdlg& dialog) {
        // Replaces the way the dialog runs a sub-dialog: it returns 1 when the answer confirms and
        // the dialog really accepts, and 2 otherwise. Input dialogs all have the object name
        // "Eingabe", so they are told apart by window title, such as "Tangente".
        dialog.runSubDialog = [this](QDialog& d) {
            const QString name = d.objectName() == "Eingabe" ? d.windowTitle() : d.objectName();
            asked << name;
            const auto it = answers.find(name);
            if (it == answers.end() || !it->second(d)) return 2;
            d.accept();
            // accept() runs the sub-dialog's own check, which can keep it open, as TFormeldlg does
            // on a wrong term. So the result is read rather than assumed.
            return d.result() == QDialog::Accepted ? 1 : 2;
        };
    }
    // Answers the input dialog of that title by typing the text and confirming. The cast holds
    // only for titles that belong to a QInputDialog.
    void value(const QString& title, const QString& text) {
        answers[title] = [text](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(text);
            return true;
        };
    }
};

} // namespace

// Each refused OK keeps the dialog open, puts the focus on the unit field to change and writes
// nothing. Only the third OK, with every size in range, copies the edited graph back.
TEST(GrafDialog, PlotSizeIsCheckedOnTheUnitsAndOkWritesTheCopyBack) {
    auto g = graf(0, 10, 0, 10);
    TGrafdlg dialog(*g);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Schaubild");
    EXPECT_EQ(field(dialog, "xLE")->text(), "0,60");
    field(dialog, "xvon")->setText("-1000");
    field(dialog, "xbis")->setText("1000");
    // 2000 units at 1 cm each make a plot 2000 cm wide, which is refused.
    field(dialog, "xLE")->setText("1");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Die Breite des Schaubilds liegt nicht innerhalb zulässigen Maße. "
                          "Verändern Sie die Längeneinheit"});
    EXPECT_EQ(dialog.focusWidget(), field(dialog, "xLE"));
    EXPECT_DOUBLE_EQ(g->XMin, 0); // nothing written yet
    // At 0,01 cm a unit the width becomes 2000 × 0,01 = 20 cm, so the height is now the first
    // check to fail.
    field(dialog, "xLE")->setText("0,01");
    field(dialog, "yLE")->setText("100"); // 1000 cm high
    dialog.accept();
    EXPECT_EQ(dialog.focusWidget(), field(dialog, "yLE"));
    field(dialog, "yLE")->setText("2");
    field(dialog, "x")->setText("3");
    dialog.accept();
    // Written back: width 2000 × 0,01 = 20 cm, height 10 × 2 = 20 cm, and the field "x" sets the
    // graph's position.
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(g->XMin, -1000);
    EXPECT_DOUBLE_EQ(g->PlotWidth, 20);
    EXPECT_DOUBLE_EQ(g->PlotHeight, 20);
    EXPECT_DOUBLE_EQ(g->X(), 3);
    // An accepted dialog marks the document as changed.
    EXPECT_FALSE(document().isSaved());
}

// A range whose start is not below its end is refused; a stored graph with a reversed range
// still opens.
TEST(GrafDialog, AReversedRangeIsRefusedOnOk) {
    // A stored range from 3 to -3 must open without complaint; only OK checks the order.
    auto g = graf(3, -3, 0, 10);
    TGrafdlg dialog(*g);
    dialog.show();
    // First pass: x runs from 3 to 3. Second pass: x is set to -3…3 and y runs from 10 to 10. An
    // equal start and end is refused too, and the focus goes to the start field of the failing
    // axis.
    for (const char* axis : {"x", "y"}) {
        field(dialog, "xvon")->setText(axis[0] == 'x' ? "3" : "-3");
        field(dialog, "xbis")->setText("3");
        field(dialog, "yvon")->setText(axis[0] == 'x' ? "0" : "10");
        field(dialog, "ybis")->setText(axis[0] == 'x' ? "10" : "10");
        // Cleared so that each pass expects exactly its own message.
        test::shownMessages().shown.clear();
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << axis;
        EXPECT_EQ(test::shownMessages().texts(),
                  QStringList{"Der Anfang des Bereichs muss kleiner als das Ende sein."});
        EXPECT_EQ(dialog.focusWidget(), field(dialog, axis[0] == 'x' ? "xvon" : "yvon")) << axis;
    }
    EXPECT_DOUBLE_EQ(g->XMin, 3); // nothing written
    // Both ranges now rise, so OK accepts and writes the x range -3…3 over the stored reversed
    // one.
    field(dialog, "yvon")->setText("0");
    field(dialog, "xvon")->setText("-3");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(g->XMin, -3);
}

TEST(GrafDialog, UnitsShownRoundedAreKeptExactUnlessEdited) {
    auto g = graf(0, 30, 0, 5000);
    g->PlotWidth = 10;  // 1/3 cm a unit, shown as 0,33
    g->PlotHeight = 20; // 0,004 cm a unit: two decimals would show 0
    g->RebuildGraph();
    TGrafdlg dialog(*g);
    EXPECT_EQ(field(dialog, "xLE")->text(), "0,33");
    EXPECT_EQ(field(dialog, "yLE")->text(), "0,004");
    // OK without edits keeps the exact sizes. Writing back the shown 0,33 would give 30 × 0,33 =
    // 9,9 cm instead of 10.
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(g->PlotWidth, 10);
    EXPECT_DOUBLE_EQ(g->PlotHeight, 20);
    // An empty range has no unit: 1 cm is offered.
    auto flat = graf(2, 2, 0, 5);
    TGrafdlg flatDialog(*flat);
    EXPECT_EQ(field(flatDialog, "xLE")->text(), "1,00");
}

// Changes in the dialog reach only its copy, edited(), and reject discards them.
TEST(GrafDialog, CancelLeavesTheGraphAsItWas) {
    auto g = graf(-3, 3, -3, 9, {"y=x^2;[-3;3]"});
    TGrafdlg dialog(*g);
    SubDialogs sub;
    sub.install(dialog);
    select(dialog, {0});
    press(dialog, "Loeschen");
    field(dialog, "xbis")->setText("5");
    // The dialog takes the field into its copy on editingFinished, which setText alone does not
    // emit.
    emit field(dialog, "xbis")->editingFinished();
    EXPECT_TRUE(listed(dialog).isEmpty());
    EXPECT_DOUBLE_EQ(dialog.edited().XMax, 5);
    dialog.reject();
    EXPECT_EQ(g->ItemCount(), 1u);
    EXPECT_DOUBLE_EQ(g->XMax, 3);
}

// Each command reads its number from an input dialog and appends an item built from the selected
// curve. For example, the tangent of x^2 at 1 is y = 2x - 1; cut to the y range -3…9 it runs from
// x = -1 to x = 3, giving L(-1;-3;3;5).
TEST(GrafDialog, ItemCommandsAddTheirItemsFromTheAnswers) {
    auto g = graf(-3, 3, -3, 9, {"y=x^2;[-3;3]"});
    TGrafdlg dialog(*g);
    SubDialogs sub;
    sub.install(dialog);
    // Without a selected curve the commands that need one say so.
    press(dialog, "Tangente");
    press(dialog, "Flaeche");
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList({"Keine Funktion markiert!", "Keine Funktion markiert!"}));
    select(dialog, {0});
    sub.value("Tangente", "1");
    press(dialog, "Tangente");
    select(dialog, {0});
    // The tangent of x^2 at 0 is flat, so the normal there is vertical and spans the whole y
    // range.
    sub.value("Normale", "0");
    press(dialog, "Normale");
    select(dialog, {0});
    sub.value("Kurvenpunkt", "2");
    press(dialog, "Punkt");
    // The vertical line needs no selected curve; it takes only its x value and spans the y range
    // -3…9.
    sub.value("Vertikale Linie", "-1,5");
    press(dialog, "Senkrechte");
    select(dialog, {0});
    // The bounds dialog "Grenzen" makes the area between the selected curve and the x axis,
    // written as y=0.
    sub.answers["Grenzen"] = [](QDialog& d) {
        field(d, "vonx")->setText("-1");
        field(d, "bisx")->setText("1");
        return true;
    };
    press(dialog, "Flaeche");
    EXPECT_EQ(listed(dialog), QStringList({"y=x^2;[-3;3]", "L(-1;-3;3;5)", "L(0;-3;0;9)", "P(2/4)",
                                           "L(-1,5;-3;-1,5;9)", "F(-1..1:y=x^2|y=0)"}));
    // A double click on the area asks for its bounds again.
    sub.answers["Grenzen"] = [](QDialog& d) {
        EXPECT_EQ(field(d, "vonx")->text(), "-1");
        field(d, "bisx")->setText("2");
        return true;
    };
    auto* list = dialog.findChild<QListWidget*>("LBFormel");
    // Row 5 is the area. Its dialog shows the stored bounds, and the new item replaces the old one
    // in the same row.
    emit list->itemDoubleClicked(list->item(5));
    EXPECT_EQ(listed(dialog).at(5), "F(-1..2:y=x^2|y=0)");
    // A value outside the x range is refused by the shared check and adds nothing.
    select(dialog, {0});
    // 4 lies outside the x range -3…3. One message is added to the two shown before, and the list
    // stays at six items.
    sub.value("Tangente", "4");
    press(dialog, "Tangente");
    EXPECT_EQ(listed(dialog).size(), 6);
    EXPECT_EQ(test::shownMessages().shown.size(), 3u);
    // Every item has an object of its kind in the preview.
    const TGraf& edited = dialog.edited();
    // Two children come before the item objects, so six items give eight children.
    EXPECT_EQ(edited.Children.size(), 8u);
    // OK copies the items and their objects back to the graph.
    dialog.accept();
    ASSERT_EQ(g->ItemCount(), 6u);
    EXPECT_EQ(g->ItemText(5), "F(-1..2:y=x^2|y=0)");
    EXPECT_EQ(g->Children.size(), 8u);
}

// Each new function goes through TFormeldlg, prefilled with the start of the x range, and is
// appended after the existing items.
TEST(GrafDialog, NewFunctionsAndEditedItemsGoThroughTheEquationDialog) {
    auto g = graf(-5, 5, -5, 5, {"L(-5;-2;5;3)", "L(1;-5;1;5)"});
    TGrafdlg dialog(*g);
    SubDialogs sub;
    sub.install(dialog);
    sub.answers["TFormeldlg"] = [](QDialog& d) {
        EXPECT_EQ(field(d, "von")->text(), "-5");
        // The term typed with a space is stored as sin(x), and the end 7 is pulled back to 5.
        field(d, "Term")->setText("s in(x)");
        field(d, "bis")->setText("7"); // beyond the range: pulled back
        return true;
    };
    press(dialog, "Funktion");
    sub.answers["TFormeldlg"] = [](QDialog& d) {
        // The term x=2 becomes a vertical line across the y range, L(2;-5;2;5).
        field(d, "Term")->setText("x=2");
        return true;
    };
    press(dialog, "Funktion");
    // The slope of a line is kept while its ends move.
    sub.answers["TFormeldlg"] = [](QDialog& d) {
        EXPECT_TRUE(field(d, "Term")->isHidden());
        field(d, "von")->setText("-1");
        field(d, "bis")->setText("1");
        return true;
    };
    auto* list = dialog.findChild<QListWidget*>("LBFormel");
    // L(-5;-2;5;3) is y = 0,5x + 0,5. Moved to -1…1, its ends become (-1;0) and (1;1).
    emit list->itemDoubleClicked(list->item(0));
    sub.answers["TFormeldlg"] = [](QDialog& d) {
        field(d, "von")->setText("-2");
        return true;
    };
    // For the vertical line L(1;-5;1;5), the field "von" moves the lower y end, giving
    // L(1;-2;1;5).
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(listed(dialog),
              QStringList({"L(-1;0;1;1)", "L(1;-2;1;5)", "y=sin(x);[-5;5]", "L(2;-5;2;5)"}));
}

// The table group holds a polyline and two markers. Only item 1's object goes to the dialog, so
// the line of item 0 must stay as it was.
TEST(GrafDialog, ItemAttributesChangeTheLookOfTheSelectedObjectsOnly) {
    auto table = std::make_unique<TKomplex>();
    table->Add(std::make_unique<TPoly>());
    table->Add(std::make_unique<TPunkt>());
    table->Add(std::make_unique<TPunkt>());
    auto g = graf(0, 5, 0, 5, {"L(0;0;5;5)"});
    g->AddItem("Tab(1;1;2;2)", std::move(table));
    g->RebuildGraph();
    const double centre =
        static_cast<TPunkt&>(*static_cast<TKomplex&>(*g->ItemObject(1)).Children[1]).CentreX();
    TGrafItemAttributesDlg dialog({g->ItemObject(1)});
    // Runs once the modal line-attributes dialog is up, sets the width "Dicke" to 2 and confirms.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        field(*d, "Dicke")->setText("2");
        d->accept();
    });
    press(dialog, "Linienattribute");
    // 13 is the type tag of point objects. The stubbed editor sets a filled 0,5 cm marker and
    // returns 1 to confirm.
    setPropertyEditor(13, [](Tsimple& model) {
        auto& point = static_cast<TPunkt&>(model);
        point.PointShape = FilledPoint;
        point.SetWidth(0.5);
        point.SetHeight(0.5);
        return 1;
    });
    press(dialog, "Punktattribute");
    // Removed again so the stub does not reach later tests.
    setPropertyEditor(13, nullptr);
    const auto& markers = static_cast<TKomplex&>(*g->ItemObject(1)).Children;
    EXPECT_DOUBLE_EQ(static_cast<TPoly&>(*markers[0]).PenWidth, 2);
    const auto& marker = static_cast<TPunkt&>(*markers[1]);
    EXPECT_EQ(marker.PointShape, FilledPoint);
    EXPECT_DOUBLE_EQ(marker.Width(), 0.5);
    EXPECT_DOUBLE_EQ(marker.CentreX(), centre); // the look changes, not the place
    EXPECT_NE(static_cast<TLine&>(*g->ItemObject(0)).PenWidth, 2);
}

// A refused term is shown with its spaces removed, the one character at the error is selected, and
// the focus is on the term.
TEST(FormulaDialog, AWrongTermKeepsTheDialogOpenAtTheError) {
    TFormeldlg dialog("y=;[0;10]", FormulaMode::Function, {0, 10, 0, 10});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Gleichung");
    QLineEdit* term = field(dialog, "Term");
    term->setText("2*x +*3");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(test::shownMessages().texts(), QStringList{"Fehler im Funktionsterm"});
    EXPECT_EQ(term->text(), "2*x+*3");
    EXPECT_EQ(term->selectedText().size(), 1);
    EXPECT_EQ(dialog.focusWidget(), term);
    term->setText("y = 2*x+3");
    field(dialog, "von")->setText("-4"); // beyond the range
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The start -4 was pulled back to the start of the x range, 0, before the item was built.
    EXPECT_EQ(field(dialog, "von")->text(), "0");
    EXPECT_EQ(dialog.item(), "y=2*x+3;[0;10]");

    // "x=5", as the hint offers, is the vertical line across the y range; outside the x
    // range it is refused.
    TFormeldlg vertical("y=;[0;10]", FormulaMode::Function, {0, 10, -2, 3});
    field(vertical, "Term")->setText("x = 12");
    vertical.accept();
    // 12 lies outside 0…10. The dialog never accepts, so its result stays 0, and its message is
    // the second one shown.
    EXPECT_EQ(vertical.result(), 0);
    EXPECT_EQ(test::shownMessages().shown.size(), 2u);
    // The X may be upper case and the decimal comma is read. The line spans the y range -2…3.
    field(vertical, "Term")->setText("X=2,5");
    vertical.accept();
    EXPECT_EQ(vertical.result(), QDialog::Accepted);
    EXPECT_EQ(vertical.item(), "L(2,5;-2;2,5;3)");
}

// Of the six filled rows only three hold two numbers inside 0…5: 9 lies outside, "x" is no number,
// and row 4 lacks its y.
TEST(TableDialog, PairsInsideTheRangesBecomeTheItemAndItsMarkers) {
    const PlotRanges ranges{0, 5, 0, 5};
    TGRTabelledlg dialog(ranges);
    auto* table = dialog.findChild<QTableWidget*>("Tabelle");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 19);
    const char* cells[][2] = {{"1", "1"}, {"2,5", "4"}, {"9", "1"}, {"x", "2"}, {"3", ""}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 2; ++col)
            table->setItem(row, col, new QTableWidgetItem(cells[row][col]));
    // With Interpolieren checked, the group's first child is a TBezier through the pairs, followed
    // by one marker a pair.
    dialog.findChild<QCheckBox*>("Interpolieren")->setChecked(true);
    // The last cell is still being typed in when OK comes.
    dialog.show();
    // Row 5's x is left in an open cell editor. OK must take it in, or the pair (4; 0,5) would be
    // lost.
    table->setCurrentCell(5, 0);
    table->edit(table->currentIndex());
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("4");
    table->setItem(5, 1, new QTableWidgetItem("0,5"));
    dialog.accept();
    ASSERT_TRUE(dialog.item());
    EXPECT_EQ(*dialog.item(), "Tab(1;1;2,5;4;4;0,5)");
    // takeGroup hands over the curve and the three markers of the item.
    const auto group = dialog.takeGroup();
    ASSERT_EQ(group->Children.size(), 4u);
    EXPECT_NE(dynamic_cast<TBezier*>(group->Children[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TPunkt*>(group->Children[2].get()), nullptr);

    // No usable row: the graph gets nothing.
    TGRTabelledlg empty(ranges);
    // A lone 7 has no y and lies outside 0…5 anyway, so item() stays empty.
    empty.findChild<QTableWidget*>("Tabelle")->setItem(0, 0, new QTableWidgetItem("7"));
    empty.accept();
    EXPECT_FALSE(empty.item());
}

// The stored table has two pairs, a TBezier with pen width 1,5 and two filled markers, and the
// table dialog is prefilled from them.
TEST(GrafDialog, ATableIsEditedWithItsPairsLineAndMarkers) {
    auto table = std::make_unique<TKomplex>();
    auto curve = std::make_unique<TBezier>();
    curve->PenWidth = 1.5;
    table->Add(std::move(curve));
    for (int i = 0; i < 2; ++i) {
        auto marker = std::make_unique<TPunkt>();
        marker->PointShape = FilledPoint;
        table->Add(std::move(marker));
    }
    auto g = graf(0, 5, 0, 5);
    g->AddItem("Tab(1;1;2;3)", std::move(table));
    g->RebuildGraph();
    TGrafdlg dialog(*g);
    SubDialogs sub;
    sub.install(dialog);
    sub.answers["TGRTabelledlg"] = [](QDialog& d) {
        auto* cells = d.findChild<QTableWidget*>("Tabelle");
        EXPECT_EQ(cells->item(1, 1)->text(), "3");
        EXPECT_TRUE(d.findChild<QCheckBox*>("Interpolieren")->isChecked());
        EXPECT_TRUE(d.findChild<QCheckBox*>("PunkteAnzeigen")->isChecked());
        // A third pair (4; 4,5) is typed into row 2.
        cells->setItem(2, 0, new QTableWidgetItem("4"));
        cells->setItem(2, 1, new QTableWidgetItem("4,5"));
        return true;
    };
    auto* list = dialog.findChild<QListWidget*>("LBFormel");
    emit list->itemDoubleClicked(list->item(0));
    // The pairs stay in row order, the curve keeps its pen width, and the new marker copies the
    // look of the others.
    EXPECT_EQ(listed(dialog), QStringList{"Tab(1;1;2;3;4;4,5)"});
    const auto& group = static_cast<const TKomplex&>(*dialog.edited().ItemObject(0));
    ASSERT_EQ(group.Children.size(), 4u);
    const auto* line = dynamic_cast<const TBezier*>(group.Children[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->PenWidth, 1.5);
    EXPECT_EQ(static_cast<const TPunkt&>(*group.Children[3]).PointShape, FilledPoint);
    // Emptied, the table goes.
    sub.answers["TGRTabelledlg"] = [](QDialog& d) {
        // Without any pair left, the table item is removed from the list.
        d.findChild<QTableWidget*>("Tabelle")->clearContents();
        return true;
    };
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_TRUE(listed(dialog).isEmpty());
}

TEST(GrafDialog, TheRoundingWarningFollowsTheAxisLabels) {
    auto g = graf(0, 10, 0, 10);
    TGrafdlg dialog(*g);
    dialog.show();
    // The label shows when the axis labels would need more decimals than they are printed with.
    auto* warning = dialog.findChild<QLabel*>("Warnung");
    EXPECT_FALSE(warning->isVisible()); // labels step by 1/0.6: one decimal is enough
    // The x range becomes 0…1, at 20 cm a unit.
    field(dialog, "xbis")->setText("1");
    field(dialog, "xLE")->setText("20");
    // setText emits neither textEdited nor editingFinished, so both are emitted as typing would.
    emit field(dialog, "xLE")->textEdited("20");
    emit field(dialog, "xLE")->editingFinished();
    EXPECT_TRUE(warning->isVisible()); // labels step by 0.05, shown with one decimal
}
