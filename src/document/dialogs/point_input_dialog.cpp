/*
 * A form dialog for two decimal values, prefilled from the constructor's x and y, with an optional
 * page spin box below them. setLabels can rename the two rows after construction. accept() closes
 * the dialog only when both texts pass the range check, and only then stores the parsed values
 * that x() and y() return.
 */
#include "document/dialogs/point_input_dialog.h"

#include "document/dialogs/dialog_buttons.h"

#include "document/input_check.h"
#include "platform/number_format.h"
#include <QDialogButtonBox>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace papyrin {

TPunktEingabedlg::TPunktEingabedlg(const QString& caption, double x, double y, int pages,
                                   QWidget* parent)
    : QDialog(parent), x_(x), y_(y) {
    setObjectName("TPunktEingabedlg");
    setWindowTitle(caption);
    auto* form = form_ = new QFormLayout;
    Ex = new QLineEdit(formatFixed(x));
    Ex->setObjectName("Ex");
    Ey = new QLineEdit(formatFixed(y));
    Ey->setObjectName("Ey");
    Seite = new QSpinBox;
    Seite->setObjectName("Seite");
    Seite->setRange(1, std::max(1, pages));
    form->addRow("x=", Ex);
    form->addRow("y=", Ey);
    form->addRow("Seite:", Seite);
    form->setRowVisible(Seite, pages > 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancelButtons(this));
}

void TPunktEingabedlg::setLabels(const QString& xLabel, const QString& yLabel) {
    // The labels were created by addRow from the row texts "x=" and "y=", so labelForField finds a
    // QLabel for each field.
    static_cast<QLabel*>(form_->labelForField(Ex))->setText(xLabel);
    static_cast<QLabel*>(form_->labelForField(Ey))->setText(yLabel);
}

int TPunktEingabedlg::page() const {
    return Seite->value();
}

void TPunktEingabedlg::accept() {
    for (QLineEdit* edit : {Ex, Ey}) {
        // The first refused field gets the focus with its text selected so it can be retyped. The
        // dialog stays open, and x() and y() keep their earlier values.
        if (!CheckFloat(edit->text(), -20, 40)) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    // Both texts passed CheckFloat above; the stored values change only on a successful accept.
    x_ = *parseDecimal(Ex->text());
    y_ = *parseDecimal(Ey->text());
    QDialog::accept();
}

} // namespace papyrin
