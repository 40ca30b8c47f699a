// The function dialog: the term is checked first (blanks removed, the error marked), then
// the box and the ranges; OK writes everything back.
#include "document/document.h"
#include "document/program_state.h"
#include "graphs/dialogs/function_dialog.h"
#include "graphs/funktion.h"
#include "support/fresh_state.h"
#include "support/named_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace papyrin;
using papyrin::test::field;

namespace {

// A curve in a 6 × 4 cm box over 0…10 × 0…10.
void setUp(TFunktion& c, const QByteArray& term) {
    c.Term = term;
    c.SetBounds(1, 2, 6, 4);
}

} // namespace

TEST(FunctionDialog, WrongTermsAreRefusedWithTheErrorMarked) {
    const struct {
        const char* typed;
        const char* message;
        const char* shownTerm; // the field afterwards
        // The text the dialog leaves selected in the term field to mark the error; it stays empty
        // when no term was typed at all.
        const char* selected;
    } cases[] = {
        {"", "Sie haben keinen Term eingegeben!", "", ""},
        {"   ", "Sie haben keinen Term eingegeben!", "   ", ""},
        {"2x", "Fehler im Funktionsterm", "2x", "2"},        // stopped at the x
        {"s in(x", "Fehler im Funktionsterm", "sin(x", "x"}, // stopped at the end
        {")", "Fehler im Funktionsterm", ")", ")"},          // at least the first
    };
    for (const auto& c : cases) {
        test::shownMessages().shown.clear();
        TFunktion curve;
        setUp(curve, "x^2");
        TFunktiondlg dialog(curve);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Funktion");
        QLineEdit* term = field(dialog, "Term");
        term->setText(c.typed);
        field(dialog, "x")->setText("99"); // checked only after the term
        // OK must be refused here: the dialog stays open, exactly one error message appears, and
        // neither the curve's term nor the document's saved state changes.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        ASSERT_EQ(test::shownMessages().shown.size(), 1u) << c.typed;
        EXPECT_EQ(test::shownMessages().shown[0].text, c.message) << c.typed;
        EXPECT_EQ(test::shownMessages().shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(dialog.focusWidget(), term) << c.typed;
        // Blanks are removed only from a term with content: "s in(x" is shown as "sin(x", while a
        // term of three blanks is left in the field as typed.
        EXPECT_EQ(term->text(), c.shownTerm) << c.typed;
        EXPECT_EQ(term->selectedText(), c.selected) << c.typed;
        EXPECT_EQ(curve.Term, "x^2");
        EXPECT_TRUE(document().isSaved());
    }
}

TEST(FunctionDialog, RefusedNumbersKeepTheFocus) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"x", "-21"},  {"y", "40,5"},     {"xl", "0,5"},      {"yl", "41"},
        {"xvon", "a"}, {"xbis", "2e300"}, {"yvon", "-1e301"}, {"ybis", "1,1e300"},
    };
    // Each case spoils one field alone, so the single message and the returned focus must both
    // belong to that field.
    for (const auto& c : cases) {
        test::shownMessages().shown.clear();
        TFunktion curve;
        setUp(curve, "x");
        TFunktiondlg dialog(curve);
        dialog.show();
        field(dialog, c.field)->setText(c.text);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << c.field;
        EXPECT_EQ(dialog.focusWidget(), field(dialog, c.field)) << c.field;
        EXPECT_EQ(test::shownMessages().shown.size(), 1u) << c.field;
        // An unchanged width of 6 and XTo of 10 show that neither the box nor the ranges are
        // written back while any field is refused.
        EXPECT_DOUBLE_EQ(curve.Width(), 6);
        EXPECT_DOUBLE_EQ(curve.XTo, 10);
    }
}

TEST(FunctionDialog, OkTakesTheTermWithoutBlanksBoxRangesAndPen) {
    TFunktion curve;
    setUp(curve, "x");
    curve.XFrom = -1.0 / 3; // shown in full, written back unchanged
    TFunktiondlg dialog(curve);
    // The width is shown with two decimals; XFrom is left untouched below, so its exact value of
    // -1/3 must survive the round trip.
    EXPECT_EQ(field(dialog, "xl")->text(), "6,00");
    field(dialog, "Term")->setText("s in(x)");
    field(dialog, "x")->setText("2,5");
    field(dialog, "y")->setText("-3");
    field(dialog, "xl")->setText("12");
    field(dialog, "yl")->setText("1");
    field(dialog, "xbis")->setText("6,28");
    field(dialog, "yvon")->setText("-1,5");
    field(dialog, "ybis")->setText("1e300");
    // The single-shot timer fires once the line-attribute dialog's modal loop runs, picks style 2
    // and confirms, so the click below returns with that pen chosen.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QComboBox*>("Stil")->setCurrentIndex(2);
        d->accept();
    });
    dialog.findChild<QPushButton*>("Linienattribute")->click();
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(test::shownMessages().shown.empty());
    // The blanks of "s in(x)" are dropped before the term is stored.
    EXPECT_EQ(curve.Term, "sin(x)");
    EXPECT_DOUBLE_EQ(curve.X(), 2.5);
    EXPECT_DOUBLE_EQ(curve.Y(), -3);
    EXPECT_DOUBLE_EQ(curve.Width(), 12);
    EXPECT_DOUBLE_EQ(curve.Height(), 1);
    EXPECT_DOUBLE_EQ(curve.XFrom, -1.0 / 3);
    EXPECT_DOUBLE_EQ(curve.XTo, 6.28);
    EXPECT_DOUBLE_EQ(curve.YMin, -1.5);
    // 1e300 is taken for ybis, while 1,1e300 for the same field is refused in the test above.
    EXPECT_DOUBLE_EQ(curve.YMax, 1e300);
    EXPECT_EQ(curve.PenStyle, 2);
    // A successful OK marks the document as changed.
    EXPECT_FALSE(document().isSaved());
}
