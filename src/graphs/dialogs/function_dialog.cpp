/*
 * Builds and runs the "Funktion" dialog for a stand-alone curve. The constructor fills its fields
 * from the curve: the term, the box position and size in cm, and the x and y range that the box
 * shows. On OK, accept first checks the term through termAccepted, which keeps the blank-free term
 * in term_. It then checks the position, size and range fields. Only when every check passes are
 * the values written into the curve and the edit finished; otherwise the dialog stays open.
 */
#include "graphs/dialogs/function_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "graphs/dialogs/exact_fields.h"
#include "graphs/funktion.h"
#include "graphs/graf_items.h"
#include "platform/messages.h"
#include "platform/windows1252.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace papyrin {
namespace {

// Smallest width and height of the box, in cm, that OK takes; the upper bound is LengthMax.
constexpr double MinSize = 1;
// Each range bound must lie within plus or minus this value.
constexpr double RangeLimit = 1e300;

// The label goes to the field's parent, so it sits in the same group box as its field; as buddy,
// its shortcut moves the focus to that field.
QLabel* caption(const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFunktiondlg::TFunktiondlg(TFunktion& curve, QWidget* parent) : QDialog(parent), curve_(curve) {
    setObjectName("TFunktiondlg");
    setWindowTitle("Funktion");
    curve.StoreLineDefaults();
    auto* layout = new QVBoxLayout(this);

    auto* termRow = new QHBoxLayout;
    Term = new QLineEdit(fromWindows1252(curve.Term), this);
    Term->setObjectName("Term");
    Term->setToolTip("z.B. sin(x)");
    Term->setMinimumWidth(260);
    termRow->addWidget(caption("y =", Term));
    termRow->addWidget(Term);
    layout->addLayout(termRow);

    auto* box = new QGroupBox("Position und Größe", this);
    box->setToolTip("linke obere Ecke, Breite und Höhe auf dem Blatt");
    auto* boxGrid = new QGridLayout(box);
    x_ = exactField("x", curve.X(), box);
    y_ = exactField("y", curve.Y(), box);
    xl = exactField("xl", curve.Width(), box);
    yl = exactField("yl", curve.Height(), box);
    const std::pair<const char*, QLineEdit*> boxRows[] = {
        {"x=", x_}, {"y=", y_}, {"Breite:", xl}, {"Höhe:", yl}};
    for (int row = 0; row < 4; ++row) {
        boxGrid->addWidget(caption(boxRows[row].first, boxRows[row].second), row, 0);
        boxGrid->addWidget(boxRows[row].second, row, 1);
        boxGrid->addWidget(new QLabel("cm", box), row, 2);
    }
    layout->addWidget(box);

    auto* range = new QGroupBox("Bereich", this);
    range->setToolTip("der Ausschnitt der Ebene, den das Feld zeigt");
    auto* rangeGrid = new QGridLayout(range);
    xvon = exactField("xvon", curve.XFrom, range, true);
    xbis = exactField("xbis", curve.XTo, range, true);
    yvon = exactField("yvon", curve.YMin, range, true);
    ybis = exactField("ybis", curve.YMax, range, true);
    rangeGrid->addWidget(xvon, 0, 0);
    rangeGrid->addWidget(new QLabel("< x <", range), 0, 1, Qt::AlignCenter);
    rangeGrid->addWidget(xbis, 0, 2);
    rangeGrid->addWidget(yvon, 1, 0);
    rangeGrid->addWidget(new QLabel("< y <", range), 1, 1, Qt::AlignCenter);
    rangeGrid->addWidget(ybis, 1, 2);
    layout->addWidget(range);

    const AttributeButtons attributes = attributeButtons(this, "Linienattribute", lineConfirmed_);
    attributes.line->setToolTip("Stift der Kurve");
    attributes.row->addStretch();
    layout->addLayout(attributes.row);
    layout->addWidget(dialogButtons(this, "Funktion"));
}

// The term is checked first: the blanks go (so "s in(x)" is sin(x)), an empty or wrong
// term keeps the dialog open with the cursor in the term.
bool TFunktiondlg::termAccepted() {
    const PreparedTerm prepared = prepareTerm(Term->text());
    if (prepared.Term.isEmpty()) {
        showError("Sie haben keinen Term eingegeben!");
        Term->setFocus();
        return false;
    }
    if (!prepared.Ok) {
        // The error position counts in the term without blanks: show that term, so the
        // selection marks the right character.
        Term->setText(QString::fromLatin1(prepared.Term));
        Term->setFocus();
        // ErrorPos counts from 1: an error at position 3 selects index 2, the third character. The
        // max keeps a position of 0 on the first character.
        Term->setSelection(std::max(0, prepared.ErrorPos - 1), 1);
        showError(termErrorText());
        return false;
    }
    // Kept until accept has checked every other field, so a refused field leaves the curve's term
    // unchanged.
    term_ = prepared.Term;
    return true;
}

void TFunktiondlg::accept() {
    // The checks short-circuit in this order, so only the first failing one reports. Nothing is
    // written to the curve until all of them pass.
    if (!termAccepted() || !lengthsValid({x_, y_}) ||
        !fieldsValid({{xl, MinSize, LengthMax},
                      {yl, MinSize, LengthMax},
                      {xvon, -RangeLimit, RangeLimit},
                      {xbis, -RangeLimit, RangeLimit},
                      {yvon, -RangeLimit, RangeLimit},
                      {ybis, -RangeLimit, RangeLimit}}))
        return;
    // Each field is read by editedValue, which is given the curve's current value to fall back on.
    TFunktion& c = curve_;
    c.Term = term_;
    c.SetX(editedValue(x_, c.X()));
    c.SetY(editedValue(y_, c.Y()));
    c.SetWidth(editedValue(xl, c.Width()));
    c.SetHeight(editedValue(yl, c.Height()));
    c.XFrom = editedValue(xvon, c.XFrom);
    c.XTo = editedValue(xbis, c.XTo);
    c.YMin = editedValue(yvon, c.YMin);
    c.YMax = editedValue(ybis, c.YMax);
    finishShapeEdit(c, lineConfirmed_, false);
    QDialog::accept();
}

} // namespace papyrin
