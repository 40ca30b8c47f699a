/*
 * Edits the grid settings held in the global ProgramState. The constructor loads the cell width
 * and height, the visibility and the magnetic snapping from state(). accept parses both sizes,
 * raises each to at least SmallestCell, and keeps the dialog open on the first bad field. apply
 * then writes the remembered sizes and the two check boxes back into state(). apply should follow
 * a successful accept, because width_ and height_ stay 0 until then.
 */
#include "app/dialogs/grid_dialog.h"

#include "document/dialogs/dialog_buttons.h"

#include "document/program_state.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include <QDialogButtonBox>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace papyrin {
namespace {

// Lower bound for a cell size, in the same centimetres as the fields.
constexpr double SmallestCell = 0.1;

QLineEdit* cmField(QFormLayout* form, const char* name, const char* label, double value) {
    // Each field starts with the current state value, formatted by formatFixed.
    auto* edit = new QLineEdit(formatFixed(value));
    edit->setObjectName(name);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel("cm"));
    form->addRow(QString::fromUtf8(label), row);
    return edit;
}

// The number in the field, or the message that it is none (the field then has the focus).
std::optional<double> cellSize(QLineEdit* edit) {
    const auto value = parseDecimal(edit->text());
    if (!value) {
        showError("'" + edit->text() + "' ist kein gültiger Gleitkommawert.");
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    // Values below the bound are raised to it, so "0.05" and "-3" both become 0.1, while "2" stays
    // 2.
    return std::max(*value, SmallestCell);
}

} // namespace

TGitterdlg::TGitterdlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TGitterdlg");
    setWindowTitle("Gitter");
    const ProgramState& st = state();
    auto* form = new QFormLayout;
    Ebreite = cmField(form, "Ebreite", "Kästchenbreite:", st.GridWidth);
    Ehoehe = cmField(form, "Ehoehe", "Kästchenhöhe:", st.GridHeight);
    CAnzeigen = new QCheckBox("Anzeigen");
    CAnzeigen->setObjectName("CAnzeigen");
    CAnzeigen->setChecked(st.GridVisible);
    CMagnetisch = new QCheckBox("Magnetisch");
    CMagnetisch->setObjectName("CMagnetisch");
    CMagnetisch->setChecked(st.GridMagnetic);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CAnzeigen);
    layout->addWidget(CMagnetisch);
    layout->addWidget(okCancelButtons(this));
}

void TGitterdlg::accept() {
    const auto w = cellSize(Ebreite);
    // The width is checked first, and a bad width stops before the height is parsed. Only one
    // error is shown, with the focus on the first bad field.
    if (!w) return;
    const auto h = cellSize(Ehoehe);
    if (!h) return;
    // The sizes are stored only once both are valid, so a failed accept leaves the earlier values
    // in place.
    width_ = *w;
    height_ = *h;
    QDialog::accept();
}

void TGitterdlg::apply() const {
    ProgramState& st = state();
    // Writes the clamped sizes from accept; the check boxes are read directly because they need no
    // validation.
    st.GridWidth = width_;
    st.GridHeight = height_;
    st.GridVisible = CAnzeigen->isChecked();
    st.GridMagnetic = CMagnetisch->isChecked();
}

} // namespace papyrin
