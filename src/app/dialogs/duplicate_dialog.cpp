/*
 * Builds two small input dialogs: one for how many copies to make and the x and y offset between
 * them, and one for a rotation angle. Each dialog lays out its fields with the shared helpers
 * numberField and dialogButtons. Callers read count, dx, dy or degrees once exec has returned.
 * Both accept overrides keep the dialog open until fieldsValid passes for every numeric field.
 */
#include "app/dialogs/duplicate_dialog.h"

#include "document/dialogs/dialog_fields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace papyrin {
namespace {

// A number field with its unit behind it.
QHBoxLayout* withUnit(QLineEdit* field, const QString& unit) {
    // The field and its unit label share one row, so the form shows them as a single entry.
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(unit));
    return row;
}

} // namespace

TDuplizierendlg::TDuplizierendlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TDuplizierendlg");
    setWindowTitle("Duplizieren...");
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QFormLayout;
    Anzahl = new QSpinBox(this);
    Anzahl->setObjectName("Anzahl");
    // With a minimum of 1 the spin box can never hold 0, so count() always returns at least one
    // copy.
    Anzahl->setRange(1, 100);
    Anzahl->setValue(1);
    Anzahl->setToolTip("Soviel werden erzeugt");
    countRow->addRow("Duplikate:", Anzahl);
    layout->addLayout(countRow);
    auto* offset = new QGroupBox("Verschiebung", this);
    auto* form = new QFormLayout(offset);
    // Both offsets start at 0 and are built with 0 as numberField's last argument, while the angle
    // field passes 1.
    dx_ = numberField("dx", 0, offset, 0);
    dy_ = numberField("dy", 0, offset, 0);
    form->addRow("x=", withUnit(dx_, "cm"));
    form->addRow("y=", withUnit(dy_, "cm"));
    layout->addWidget(offset);
    layout->addWidget(dialogButtons(this, "Duplizieren"));
}

int TDuplizierendlg::count() const {
    return Anzahl->value();
}

double TDuplizierendlg::dx() const {
    return fieldValue(dx_);
}

double TDuplizierendlg::dy() const {
    return fieldValue(dy_);
}

void TDuplizierendlg::accept() {
    // Closes the dialog only when fieldsValid accepts both offsets within LengthMin to LengthMax;
    // otherwise the dialog stays open with the values as typed.
    if (fieldsValid({{dx_, LengthMin, LengthMax}, {dy_, LengthMin, LengthMax}})) QDialog::accept();
}

TWinkeldlg::TWinkeldlg(double degrees, QWidget* parent) : QDialog(parent) {
    setObjectName("TWinkeldlg");
    setWindowTitle("Drehen");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EWinkel = numberField("EWinkel", degrees, this, 1);
    form->addRow("Winkel:", withUnit(EWinkel, "Grad"));
    layout->addLayout(form);
    layout->addWidget(dialogButtons(this, "DREHEN"));
}

double TWinkeldlg::degrees() const {
    return fieldValue(EWinkel);
}

void TWinkeldlg::accept() {
    // The same guard applies to the angle, using the AngleMin and AngleMax bounds.
    if (fieldsValid({{EWinkel, AngleMin, AngleMax}})) QDialog::accept();
}

} // namespace papyrin
