/*
 * Shows four check boxes filled from the global program state and writes them back in accept().
 * The first two belong to one group about dashed lines. One box shows the inverse of the stored
 * flag, so that flag is negated on the way in and on the way out.
 */
#include "app/dialogs/preferences_dialog.h"

#include "document/dialogs/dialog_fields.h"
#include "document/program_state.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace papyrin {
TVoreinstellungenDlg::TVoreinstellungenDlg(QWidget* parent) : QDialog(parent) {
    // The state is read once, when the dialog is built; the boxes do not follow later changes to
    // it.
    const ProgramState& st = state();
    setObjectName("TVoreinstellungenDlg");
    setWindowTitle("Allgemeine Voreinstellungen");
    auto* layout = new QVBoxLayout(this);
    auto* dash = new QGroupBox("Dicke einer gestrichelten Linie", this);
    auto* dashLayout = new QVBoxLayout(dash);
    DruckIgnorieren =
        checkBox("DruckIgnorieren", " beim Druck ignorieren", st.DashIgnoreOnPrint, dash);
    BildschirmIgnorieren = checkBox("BildschirmIgnorieren", " auf dem Bildschirm ignorieren",
                                    st.DashIgnoreOnScreen, dash);
    dashLayout->addWidget(DruckIgnorieren);
    dashLayout->addWidget(BildschirmIgnorieren);
    layout->addWidget(dash);
    // The state keeps in-place editing; the dialog asks the opposite question.
    OleSeparat = checkBox("OleSeparat", "Ole in separatem Fenster", !st.OleInPlace, this);
    Anfuehrungszeichen =
        checkBox("Anfuehrungszeichen", "Anführungszeichen konvertieren", st.ConvertQuotes, this);
    layout->addWidget(OleSeparat);
    layout->addWidget(Anfuehrungszeichen);
    layout->addWidget(dialogButtons(this, "Allgemein"));
}

void TVoreinstellungenDlg::accept() {
    ProgramState& st = state();
    st.DashIgnoreOnPrint = DruckIgnorieren->isChecked();
    st.DashIgnoreOnScreen = BildschirmIgnorieren->isChecked();
    // Negated again, so a checked OleSeparat stores OleInPlace as false, and the flag survives the
    // round trip unchanged.
    st.OleInPlace = !OleSeparat->isChecked();
    st.ConvertQuotes = Anfuehrungszeichen->isChecked();
    // The base accept runs after the writes, so the state is already updated when the caller sees
    // the dialog as accepted.
    QDialog::accept();
}

} // namespace papyrin
