/*
 * Two modal dialogs that edit the current line and fill attributes in the program state, plus a
 * row of buttons that opens them from a shape dialog. Each constructor fills its controls from the
 * state and copies the colour into colour_, which only the "Farbe" button changes. Each accept
 * writes the controls back into the state, so Abbrechen leaves the state as it was. The row's
 * buttons set flags that stay true once a sub-dialog was confirmed; the shape dialog later uses
 * them to decide which attributes its object takes.
 */
#include "document/dialogs/attribute_dialogs.h"

#include "document/dialogs/dialog_buttons.h"
#include "document/dialogs/dialog_fields.h"
#include "document/program_state.h"
#include "platform/canvas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace papyrin {
namespace {

// "Farbe": the colour dialog on a 0x00BBGGRR value.
QPushButton* colourButton(QWidget* parent, int32_t& colour) {
    // The lambda holds colour by reference, so the int must live as long as the button; both
    // callers pass their own colour_ member, and the button belongs to that same dialog.
    auto* button = new QPushButton("Farbe", parent);
    QObject::connect(button, &QPushButton::clicked, parent, [parent, &colour] {
        // A cancelled colour dialog returns an invalid colour, so the stored value stays
        // unchanged.
        const QColor chosen = QColorDialog::getColor(colorFromRgb(colour), parent, "Farbe");
        if (chosen.isValid()) colour = rgbFromColor(chosen);
    });
    return button;
}

} // namespace

// colour_ starts as the state's pen colour and reaches the state only in accept, so a colour
// chosen before Abbrechen is dropped.
TLineatdlg::TLineatdlg(QWidget* parent) : QDialog(parent), colour_(state().Line.PenColor) {
    const ProgramState& st = state();
    setObjectName("TLineatdlg");
    setWindowTitle("Linienattribute");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Stil = new QComboBox(this);
    Stil->setObjectName("Stil");
    Stil->addItems({"durchgezogen", "gestrichelt", "gepunktet", "Strich-Punkt",
                    "Strich-Punkt-Punkt", "unsichtbar"});
    // A stored style above 5 shows as "unsichtbar". Because accept writes the index back, a style
    // of 7 becomes 5 after OK.
    Stil->setCurrentIndex(std::min<int>(st.Line.PenStyle, 5));
    form->addRow("Stil:", Stil);
    Dicke = numberField("Dicke", st.Line.PenWidth, this);
    Dicke->setToolTip("Nur bei durchgezogener Linie wirksam.");
    form->addRow("Dicke: (mm)", Dicke);
    layout->addLayout(form);

    auto* arrow = new QGroupBox("Pfeil", this);
    auto* arrowForm = new QFormLayout(arrow);
    auto* kinds = new QHBoxLayout;
    // The group is exclusive, so checking one arrow kind unchecks the others.
    auto* group = new QButtonGroup(this);
    pfeilleer = checkButton("pfeilleer", "->", arrow);
    pfeilvoll = checkButton("pfeilvoll", "-▶", arrow);
    pfeilstrich = checkButton("pfeilstrich", "-|", arrow);
    for (QToolButton* b : {pfeilleer, pfeilvoll, pfeilstrich}) {
        group->addButton(b);
        kinds->addWidget(b);
    }
    (st.Arrow.Style == 1   ? pfeilvoll
     : st.Arrow.Style == 2 ? pfeilstrich
                           : pfeilleer)
        ->setChecked(true);
    // Style 1 checks pfeilvoll, 2 checks pfeilstrich, and any other value checks pfeilleer, so OK
    // turns an unknown style into 0.
    arrowForm->addRow(kinds);
    Pfeilgroesse = numberField("Pfeilgroesse", st.Arrow.Length, arrow);
    arrowForm->addRow("Größe: (cm)", Pfeilgroesse);
    Pfeilwinkel = numberField("Pfeilwinkel", st.Arrow.Angle, arrow, 0);
    Pfeilwinkel->setToolTip("zwischen den Pfeilschenkeln");
    arrowForm->addRow("Winkel:", Pfeilwinkel);
    // The two boxes carry crossed names, as users of the old dialog know them.
    Pfeilanfang = new QCheckBox("Ende", arrow);
    Pfeilanfang->setObjectName("Pfeilanfang");
    Pfeilanfang->setChecked(st.Arrow.AtEnd);
    Pfeilende = new QCheckBox("Anfang", arrow);
    Pfeilende->setObjectName("Pfeilende");
    Pfeilende->setChecked(st.Arrow.AtStart);
    // The box captioned "Anfang" is added first, so it sits above "Ende".
    arrowForm->addRow(Pfeilende);
    arrowForm->addRow(Pfeilanfang);
    layout->addWidget(arrow);
    layout->addWidget(colourButton(this, colour_));
    layout->addWidget(dialogButtons(this, "Lineat"));
}

void TLineatdlg::accept() {
    // Width must be 0 to 10 mm, arrow size 0 to LengthMax, and angle 5 to 180 degrees. On the
    // first refused field nothing is written and the dialog stays open.
    if (!fieldsValid({{Dicke, 0, 10}, {Pfeilgroesse, 0, LengthMax}, {Pfeilwinkel, 5, 180}})) return;
    ProgramState& st = state();
    // The combo index is stored directly, so the item order above is the order of the pen style
    // numbers.
    st.Line.PenStyle = uint8_t(Stil->currentIndex());
    st.Line.PenWidth = fieldValue(Dicke);
    st.Line.PenColor = colour_;
    st.Arrow.Style = pfeilvoll->isChecked() ? 1 : pfeilstrich->isChecked() ? 2 : 0;
    st.Arrow.Length = fieldValue(Pfeilgroesse);
    // The conversion cuts off the fraction, so "22,7" is stored as 22 even though the field shows
    // no decimals.
    st.Arrow.Angle = int32_t(fieldValue(Pfeilwinkel));
    st.Arrow.AtEnd = Pfeilanfang->isChecked();
    st.Arrow.AtStart = Pfeilende->isChecked();
    QDialog::accept();
}

TFillAtDlg::TFillAtDlg(QWidget* parent) : QDialog(parent), colour_(state().Fill.FillColor) {
    const ProgramState& st = state();
    setObjectName("TFillAtDlg");
    setWindowTitle("Flächenattribute");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Stil = new QComboBox(this);
    Stil->setObjectName("Stil");
    Stil->setToolTip("Füllmuster");
    Stil->addItems({"voll", "leer", "=== horizontal", "|||||| vertikal", "/// diagonal",
                    "\\\\\\ diagonal", "+++ gekreuzt", "xxx diagonal-gekreuzt"});
    // A fill style above 7 shows as the last pattern and is written back as 7 on OK.
    Stil->setCurrentIndex(std::min<int>(st.Fill.FillStyle, 7));
    form->addRow("Stil:", Stil);
    layout->addLayout(form);
    deckend = new QRadioButton("deckend", this);
    deckend->setObjectName("deckend");
    transparent = new QRadioButton("transparent", this);
    transparent->setObjectName("transparent");
    (st.Fill.BkMode == 2 ? deckend : transparent)->setChecked(true);
    layout->addWidget(deckend);
    layout->addWidget(transparent);
    layout->addWidget(colourButton(this, colour_));
    layout->addWidget(dialogButtons(this, "FILLAT"));
}

// There are no number fields here, so accept writes without checking anything.
void TFillAtDlg::accept() {
    FillDefaults& fill = state().Fill;
    fill.FillStyle = uint8_t(Stil->currentIndex());
    fill.BkMode = deckend->isChecked() ? 2 : 1;
    fill.FillColor = colour_;
    QDialog::accept();
}

// The dialog lives on the stack for the length of the modal run, and the result is true only for
// OK.
bool editLineAttributes(QWidget* parent) {
    TLineatdlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

bool editFillAttributes(QWidget* parent) {
    TFillAtDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

// Both flags are held by reference or pointer and must outlive the dialog's buttons.
AttributeButtons attributeButtons(QWidget* dialog, const QString& lineText, bool& lineConfirmed,
                                  const QString& fillText, bool* fillConfirmed) {
    auto* row = new QHBoxLayout;
    auto* line = new QPushButton(lineText, dialog);
    line->setObjectName("Linienattribute");
    QObject::connect(line, &QPushButton::clicked, dialog, [dialog, &lineConfirmed] {
        // The sub-dialog runs first and the old flag is or-ed in after it, so the dialog always
        // opens, and a later Abbrechen never clears an earlier confirmation.
        lineConfirmed = editLineAttributes(dialog) || lineConfirmed;
    });
    row->addWidget(line);
    QPushButton* fill = nullptr;
    // Without a fill flag no fill button is made, and the returned fill is null.
    if (fillConfirmed) {
        fill = new QPushButton(fillText, dialog);
        fill->setObjectName("Flaechenattribute");
        QObject::connect(fill, &QPushButton::clicked, dialog, [dialog, fillConfirmed] {
            *fillConfirmed = editFillAttributes(dialog) || *fillConfirmed;
        });
        row->addWidget(fill);
    }
    return {row, line, fill};
}

} // namespace papyrin
