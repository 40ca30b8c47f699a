/*
 * Edits a point's centre, size and drawing kind and writes them back on OK. The fields start from
 * the point's centre and size, and the combo box from its PointShape. accept validates all four
 * lengths before changing anything.
 */
#include "shapes/dialogs/punkt_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "shapes/punkt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {

TPunktdlg::TPunktdlg(TPunkt& point, QWidget* parent) : QDialog(parent), point_(point) {
    setObjectName("TPunktdlg");
    setWindowTitle("Punkt");
    // The point's line settings become the stored defaults when the dialog opens.
    point.StoreLineDefaults();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    x_ = numberField("x", point.CentreX(), this);
    y_ = numberField("y", point.CentreY(), this);
    xl = numberField("xl", point.Width(), this);
    yl = numberField("yl", point.Height(), this);
    for (QLineEdit* size : {xl, yl})
        size->setToolTip("Breite und Höhe möglichst gleich ");
    Typ = new QComboBox(this);
    Typ->setObjectName("Typ");
    Typ->setToolTip("Darstellung");
    Typ->addItems({"Kreuz", "Kreis", "Scheibe"});
    // The combo index is used as the PointShape value itself, both here and in accept, so the
    // entries must stay in that order. A stored value above FilledPoint shows as CrossPoint and is
    // saved that way on OK.
    Typ->setCurrentIndex(point.PointShape <= FilledPoint ? int(point.PointShape) : int(CrossPoint));
    form->addRow("x=", x_);
    form->addRow("y=", y_);
    form->addRow("Breite:", xl);
    form->addRow("Höhe:", yl);
    form->addRow("Art", Typ);
    layout->addLayout(form);
    const AttributeButtons attributes = attributeButtons(this, "Linienattribute", lineConfirmed_);
    attributes.line->setToolTip("Stift");
    layout->addLayout(attributes.row);
    layout->addWidget(dialogButtons(this, "Punkt"));
}

void TPunktdlg::accept() {
    if (!lengthsValid({x_, y_, xl, yl})) return;
    // The size first: the position fields name the centre of the new box.
    point_.SetWidth(fieldValue(xl));
    point_.SetHeight(fieldValue(yl));
    point_.SetCentreX(fieldValue(x_));
    point_.SetCentreY(fieldValue(y_));
    point_.PointShape = uint8_t(Typ->currentIndex());
    // A point has no fill attributes, so the fill flag is always passed as false.
    finishShapeEdit(point_, lineConfirmed_, false);
    QDialog::accept();
}

} // namespace papyrin
