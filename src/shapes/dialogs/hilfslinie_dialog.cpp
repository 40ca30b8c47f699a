/*
 * Property dialog for a guide line: radio buttons choose horizontal or vertical and a field takes
 * the distance from the paper edge in cm. accept checks the distance against the page height for a
 * horizontal line or the page width for a vertical one, then marks the document changed and places
 * the line. registerHilfslinieDialog makes the dialog the property editor for objects of type 14.
 */
#include "shapes/dialogs/hilfslinie_dialog.h"

#include "document/document.h"
#include "document/input_check.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "platform/number_format.h"
#include "platform/ui/help.h"
#include "shapes/hilfslinie.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace papyrin {

HilfslinieDialog::HilfslinieDialog(THilfslinie& line, QWidget* parent)
    : QDialog(parent), line_(line) {
    setWindowTitle("Hilfslinie");
    auto* layout = new QVBoxLayout(this);
    auto* type = new QGroupBox("Typ", this);
    auto* typeLayout = new QVBoxLayout(type);
    horizontal_ = new QRadioButton("horizontal", type);
    vertical_ = new QRadioButton("vertikal", type);
    typeLayout->addWidget(horizontal_);
    // The button matching the line's current orientation starts checked.
    typeLayout->addWidget(vertical_);
    (line.Horizontal ? horizontal_ : vertical_)->setChecked(true);
    layout->addWidget(type);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Abstand vom Rand:", this);
    distance_ = new QLineEdit(formatFixed(line.Distance(), 15, 2), this);
    distance_->setToolTip("Papierrand");
    label->setBuddy(distance_);
    row->addWidget(label);
    row->addWidget(distance_);
    row->addWidget(new QLabel("cm", this));
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton("Hilfe", QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic("Hilfslinie", this); });
    layout->addWidget(buttons);
}

void HilfslinieDialog::accept() {
    const bool horizontal = horizontal_->isChecked();
    // Example: a horizontal line on a page 29.7 cm high accepts 0 to 29.7.
    const double limit = horizontal ? document().PageHeightCm : document().PageWidthCm;
    // Refuse a wrong number here, while the dialog is still open, so nothing is lost.
    if (!CheckFloat(distance_->text(), 0, limit)) {
        distance_->setFocus();
        distance_->selectAll();
        return;
    }
    // The document is marked changed only after the input passed, and before the line moves.
    document().setChanged();
    // parseDecimal runs only after CheckFloat accepted the same text.
    line_.Place(horizontal, *parseDecimal(distance_->text()));
    QDialog::accept();
}

void registerHilfslinieDialog() {
    // Returns ModalOk only when the dialog was accepted, which is when the line was placed.
    setPropertyEditor(14, [](Tsimple& object) {
        HilfslinieDialog dialog(static_cast<THilfslinie&>(object), QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted ? ModalOk : ModalCancel;
    });
}

} // namespace papyrin
