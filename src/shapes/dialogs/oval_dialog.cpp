/*
 * Edits an ellipse or a circle in one dialog; type tag 35 marks a circle, which hides ry, keeps
 * both radii equal and disables the foci box. The fields show angles in degrees while the object
 * stores tenths, and the kind combo's index is the OvalKind value. kindChanged enables the angle
 * fields only for kinds other than the full ellipse. accept checks every field before writing
 * anything, then hands the attribute choices to finishShapeEdit.
 */
#include "shapes/dialogs/oval_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "platform/numbers.h"
#include "shapes/oval.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {
namespace {

// The type tag TCircle sets.
constexpr uint8_t CircleCode = 35;

// A group box carrying a tooltip as its hint.
QGroupBox* fieldGroup(const QString& title, const QString& hint, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setToolTip(hint);
    return group;
}

} // namespace

TOvaldlg::TOvaldlg(Toval& oval, QWidget* parent)
    : QDialog(parent), oval_(oval), circle_(oval.TypeTag == CircleCode) {
    setObjectName("TOvaldlg");
    setWindowTitle("Ellipse");
    oval.StoreLineDefaults();
    oval.StoreFillDefaults();
    auto* layout = new QVBoxLayout(this);
    auto* kindForm = new QFormLayout;
    ovtyp = new QComboBox(this);
    ovtyp->setObjectName("ovtyp");
    ovtyp->addItems({"Ellipse", "Bogen", "Ausschnitt", "Abschnitt"});
    // Kinds past Segment have no entry and show as a full ellipse.
    ovtyp->setCurrentIndex(oval.OvalKind <= Segment ? int(oval.OvalKind) : int(FullEllipse));
    kindForm->addRow("Art", ovtyp);
    layout->addLayout(kindForm);

    auto* radius = fieldGroup("Radius", "Halbachsen", this);
    auto* radiusForm = new QFormLayout(radius);
    rx = numberField("rx", oval.RadiusX(), radius);
    ry = numberField("ry", oval.RadiusY(), radius);
    radiusForm->addRow("rx=", rx);
    radiusForm->addRow("ry=", ry);
    radiusForm->setRowVisible(ry, !circle_);
    layout->addWidget(radius);

    auto* centre = new QGroupBox("Mittelpunkt", this);
    auto* centreForm = new QFormLayout(centre);
    mx = numberField("mx", oval.CentreX(), centre);
    my = numberField("my", oval.CentreY(), centre);
    Zeichnen = new QCheckBox("Zeichnen", centre);
    Zeichnen->setObjectName("Zeichnen");
    Zeichnen->setToolTip("Punkt zeichnen?");
    Zeichnen->setChecked(oval.ShowCentre);
    centreForm->addRow("mx=", mx);
    centreForm->addRow("my=", my);
    centreForm->addRow(Zeichnen);
    layout->addWidget(centre);

    auto* angles = fieldGroup("Winkel", "gemessen in Grad", this);
    auto* angleForm = new QFormLayout(angles);
    // A full ellipse shows 0 and 360 whatever angles are stored.
    const bool full = ovtyp->currentIndex() == FullEllipse;
    bgnangle = numberField("bgnangle", full ? 0 : oval.StartAngle / 10.0, angles, 1);
    endangle = numberField("endangle", full ? 360 : oval.EndAngle / 10.0, angles, 1);
    angleForm->addRow("Anfang", bgnangle);
    angleForm->addRow("Ende", endangle);
    layout->addWidget(angles);

    Brennpunkte = new QCheckBox("Brennpunkte zeichnen", this);
    Brennpunkte->setObjectName("Brennpunkte");
    // A circle never shows the foci box ticked, whatever ShowFoci held.
    Brennpunkte->setChecked(oval.ShowFoci && !circle_);
    Brennpunkte->setEnabled(!circle_);
    layout->addWidget(Brennpunkte);

    layout->addLayout(
        attributeButtons(this, "Linienattr.", lineConfirmed_, "Flächenattr.", &fillConfirmed_).row);
    layout->addWidget(dialogButtons(this, "Ellipse"));
    // Connected before the direct call, so the enabled state follows both the starting kind and
    // each later change.
    connect(ovtyp, &QComboBox::currentIndexChanged, this, &TOvaldlg::kindChanged);
    kindChanged(ovtyp->currentIndex());
}

// The angles only mean something for the partial kinds.
void TOvaldlg::kindChanged(int kind) {
    bgnangle->setEnabled(kind != FullEllipse);
    endangle->setEnabled(kind != FullEllipse);
}

// Nothing is written unless radii, centre and both angles pass, so a refused entry leaves the
// object untouched.
void TOvaldlg::accept() {
    if (!lengthsValid({rx, ry, mx, my}) ||
        !fieldsValid({{bgnangle, AngleMin, AngleMax}, {endangle, AngleMin, AngleMax}}))
        return;
    const double radiusX = fieldValue(rx);
    oval_.SetRadiusX(radiusX);
    // For a circle the hidden ry is ignored and both radii take rx.
    oval_.SetRadiusY(circle_ ? radiusX : fieldValue(ry));
    oval_.SetCentreX(fieldValue(mx));
    oval_.SetCentreY(fieldValue(my));
    // The combo index is stored as the kind, the same mapping the constructor used.
    oval_.OvalKind = uint8_t(ovtyp->currentIndex());
    oval_.ShowCentre = Zeichnen->isChecked();
    oval_.ShowFoci = !circle_ && Brennpunkte->isChecked();
    const bool full = oval_.OvalKind == FullEllipse;
    // Degrees to stored tenths: 45.3 gives 453. A full ellipse stores 0 and 3600 whatever the
    // fields hold.
    oval_.StartAngle = full ? 0 : int32_t(nearest(fieldValue(bgnangle) * 10));
    oval_.EndAngle = full ? 3600 : int32_t(nearest(fieldValue(endangle) * 10));
    finishShapeEdit(oval_, lineConfirmed_, fillConfirmed_);
    QDialog::accept();
}

} // namespace papyrin
