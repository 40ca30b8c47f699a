#include "document/program_state.h"
#include "shapes/dialogs/line_dialog.h"
#include "shapes/dialogs/rect_dialog.h"
#include "shapes/line.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

QLineEdit* field(QDialog& d, const char* name) {
    QLineEdit* f = d.findChild<QLineEdit*>(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
}

} // namespace

TEST(LineDialog, EndPointsBecomeBoxWithSignedSize) {
    TLine line;
    line.SetBounds(1, 1, 1, 1);
    TLinedlg dialog(line);
    EXPECT_EQ(dialog.windowTitle(), "Linie");
    EXPECT_EQ(field(dialog, "x2")->text(), "2,00");
    field(dialog, "x")->setText("2");
    field(dialog, "y")->setText("3");
    field(dialog, "x2")->setText("5");
    field(dialog, "y2")->setText("1");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(line.X(), 2);
    EXPECT_DOUBLE_EQ(line.Y(), 3);
    EXPECT_DOUBLE_EQ(line.Width(), 3);
    EXPECT_DOUBLE_EQ(line.Height(), -2);
    EXPECT_FALSE(state().DocumentSaved);
}

TEST(LineDialog, LengthMovesTheChosenEndAlongTheLine) {
    TLine line;
    line.SetBounds(1, 1, 3, 4); // length 5
    TLinedlg dialog(line);
    field(dialog, "l")->setText("10");
    dialog.findChild<QPushButton*>("sP2")->click();
    EXPECT_EQ(field(dialog, "x2")->text(), "7,00");
    EXPECT_EQ(field(dialog, "y2")->text(), "9,00");
    field(dialog, "l")->setText("5");
    dialog.findChild<QPushButton*>("SP1")->click(); // start moves, end (7, 9) stays
    EXPECT_EQ(field(dialog, "x")->text(), "4,00");
    EXPECT_EQ(field(dialog, "y")->text(), "5,00");
    // Both points equal: no direction, an error and nothing changed.
    field(dialog, "x")->setText("7");
    field(dialog, "y")->setText("9");
    dialog.findChild<QPushButton*>("SP1")->click();
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Berechnung konnte nicht durchgeführt werden!"});
    EXPECT_EQ(field(dialog, "x")->text(), "7");
}

TEST(RectDialog, LengthBoundsAreChecked) {
    TRechteck rect;
    rect.SetBounds(1, 1, 2, 2);
    TRectDlg dialog(rect);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Rechteck");
    QLineEdit* width = field(dialog, "xl");
    width->setText("41");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), width);
    EXPECT_DOUBLE_EQ(rect.Width(), 2);
    EXPECT_EQ(test::shownMessages().shown.size(), 1u);
    width->setText("-20");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(rect.Width(), -20);
}

TEST(RectDialog, RoundingFollowsTheCheckBoxAndIsStoredAsFraction) {
    TRechteck rect;
    TRectDlg dialog(rect);
    auto* round = dialog.findChild<QCheckBox*>("rundeecken");
    auto* factor = dialog.findChild<QSpinBox*>("roundfaktor");
    EXPECT_FALSE(factor->isEnabled());
    round->setChecked(true);
    EXPECT_TRUE(factor->isEnabled());
    factor->setValue(25);
    dialog.accept();
    EXPECT_TRUE(rect.Rounded);
    EXPECT_DOUBLE_EQ(rect.CornerFactor, 0.25);
}
