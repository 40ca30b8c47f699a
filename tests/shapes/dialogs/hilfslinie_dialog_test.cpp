/*
 * Checks the guide-line dialog. It must show the line's direction and distance, and on accept
 * write new values back into the line and mark the document changed. On an invalid number it must
 * stay open with a message and leave the line untouched.
 */
#include "document/document.h"
#include "document/program_state.h"
#include "shapes/dialogs/hilfslinie_dialog.h"
#include "shapes/hilfslinie.h"
#include "support/fresh_state.h"

#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace papyrin;

TEST(HilfslinieDialog, ShowsAndAppliesTypeAndDistance) {
    THilfslinie line;
    // false places the line vertically, 3.25 from the paper edge, which the field shows as "3,25".
    line.Place(false, 3.25);
    HilfslinieDialog dialog(line);
    EXPECT_EQ(dialog.windowTitle(), "Hilfslinie");
    EXPECT_TRUE(dialog.verticalButton()->isChecked());
    EXPECT_EQ(dialog.distanceField()->text(), "3,25");
    EXPECT_EQ(dialog.distanceField()->toolTip(), "Papierrand");

    dialog.horizontalButton()->setChecked(true);
    dialog.distanceField()->setText("7,5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(line.Horizontal);
    EXPECT_DOUBLE_EQ(line.Y(), 7.5);
    EXPECT_DOUBLE_EQ(line.X(), 0);
    // A horizontal line at 7.5 starts at x 0 and spans the page width.
    EXPECT_DOUBLE_EQ(line.Width(), document().PageWidthCm);
    EXPECT_FALSE(document().isSaved());
}

TEST(HilfslinieDialog, AWrongNumberKeepsTheDialogOpenAndTheLineWhereItWas) {
    THilfslinie line;
    line.Place(false, 3.25);
    HilfslinieDialog dialog(line);
    dialog.show();
    dialog.distanceField()->setText("abc");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(test::shownMessages().texts(), QStringList{"abc ist kein gültiger Gleitkommawert."});
    EXPECT_DOUBLE_EQ(line.X(), 3.25);
    // Nothing was written, so the document still counts as saved.
    EXPECT_TRUE(document().isSaved());
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(line.X(), 3.25);
}
