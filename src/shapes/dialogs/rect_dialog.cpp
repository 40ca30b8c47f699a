/*
 * Edits a rectangle's position, size, rounded corners and corner factor, and writes them back on
 * OK. The rounding spin box shows CornerFactor as a whole percentage and is enabled only while the
 * round-corners box is checked. accept validates the four lengths, writes position before size,
 * and converts the percentage back to a fraction.
 */
#include "shapes/dialogs/rect_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "platform/numbers.h"
#include "shapes/rechteck.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace papyrin {

TRectDlg::TRectDlg(TRechteck& rect, QWidget* parent) : QDialog(parent), rect_(rect) {
    setObjectName("TRectDlg");
    setWindowTitle("Rechteck");
    rect.StoreLineDefaults();
    rect.StoreFillDefaults();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    x_ = numberField("x", rect.X(), this);
    y_ = numberField("y", rect.Y(), this);
    x_->setToolTip("Position auf dem Blatt");
    y_->setToolTip("Position auf dem Blatt");
    xl = numberField("xl", rect.Width(), this);
    xl->setToolTip("x-Richtung");
    yl = numberField("yl", rect.Height(), this);
    yl->setToolTip("y-Richtung");
    form->addRow("x=", x_);
    form->addRow("y=", y_);
    form->addRow("Breite:", xl);
    form->addRow("Höhe:", yl);
    layout->addLayout(form);

    auto* style = new QGroupBox("Stil", this);
    auto* styleForm = new QFormLayout(style);
    rundeecken = new QCheckBox("runde Ecken", style);
    rundeecken->setObjectName("rundeecken");
    rundeecken->setChecked(rect.Rounded);
    roundfaktor = new QSpinBox(style);
    roundfaktor->setObjectName("roundfaktor");
    roundfaktor->setRange(0, 100);
    roundfaktor->setSuffix(" %");
    // The factor is shown rounded to a whole percent and clamped to 0–100 by the range: 0.25 shows
    // as 25, and 0.333 as 33.
    roundfaktor->setValue(int(nearest(rect.CornerFactor * 100)));
    roundfaktor->setToolTip("Start der Abrundung auf der Seite");
    roundfaktor->setEnabled(rect.Rounded);
    // The spin box follows the check box as it changes, but its value is stored even when rounding
    // is off.
    connect(rundeecken, &QCheckBox::toggled, roundfaktor, &QSpinBox::setEnabled);
    styleForm->addRow(rundeecken);
    styleForm->addRow("Abrundung", roundfaktor);
    layout->addWidget(style);

    const AttributeButtons attributes = attributeButtons(this, "Linienattribute", lineConfirmed_,
                                                         "Flächenattribute", &fillConfirmed_);
    attributes.line->setToolTip("Rand");
    attributes.fill->setToolTip("Füllung");
    layout->addLayout(attributes.row);
    layout->addWidget(dialogButtons(this, "Rechteck"));
}

void TRectDlg::accept() {
    if (!lengthsValid({x_, y_, xl, yl})) return;
    rect_.SetX(fieldValue(x_));
    rect_.SetY(fieldValue(y_));
    rect_.SetWidth(fieldValue(xl));
    rect_.SetHeight(fieldValue(yl));
    rect_.Rounded = rundeecken->isChecked();
    // Back to a fraction: 25 becomes 0.25. A factor of 0.333 that is opened and confirmed
    // unchanged is saved as 0.33.
    rect_.CornerFactor = roundfaktor->value() / 100.0;
    finishShapeEdit(rect_, lineConfirmed_, fillConfirmed_);
    QDialog::accept();
}

} // namespace papyrin
