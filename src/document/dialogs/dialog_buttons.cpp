/*
 * Builds bottom button boxes and checkable tool buttons for dialogs; each widget belongs to the
 * parent it is given.
 */
#include "document/dialogs/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

namespace papyrin {

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setText("OK");
    box->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
    box->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    box->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
    // Connecting through QDialog::accept still calls a dialog's overriding accept, so its field
    // checks run on OK.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QToolButton* checkButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    // Being checkable lets a QButtonGroup keep just one shape chosen.
    b->setCheckable(true);
    return b;
}

} // namespace papyrin
