/*
 * Checks that the general preferences dialog writes its four check boxes into the program state
 * only on OK. Toggling every box and cancelling leaves the state unchanged, while toggling every
 * box and accepting flips all four flags, with the separate-window box stored inverted as
 * OleInPlace.
 */
#include "app/dialogs/preferences_dialog.h"
#include "document/program_state.h"

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Ticks every box the other way round.
void toggleAll(QDialog& dialog) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        box->toggle();
}

} // namespace

TEST(PreferencesDialog, OkWritesTheFourPreferencesAndCancelNone) {
    ProgramState& st = state();
    st.OleInPlace = true;
    {
        TVoreinstellungenDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), "Allgemeine Voreinstellungen");
        // The dialog asks for a separate window, the state keeps in-place editing.
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("OleSeparat")->isChecked());
        EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 4);
        toggleAll(dialog);
        dialog.reject();
    }
    // Cancel wrote nothing, so the flags keep their earlier values, which this test expects to be
    // all true.
    EXPECT_TRUE(st.DashIgnoreOnPrint && st.DashIgnoreOnScreen && st.ConvertQuotes && st.OleInPlace);
    TVoreinstellungenDlg dialog;
    toggleAll(dialog);
    dialog.accept();
    EXPECT_FALSE(st.DashIgnoreOnPrint);
    EXPECT_FALSE(st.DashIgnoreOnScreen);
    EXPECT_FALSE(st.ConvertQuotes);
    EXPECT_FALSE(st.OleInPlace);
}
