/*
 * Helpers shared by the property dialogs. numberField and checkBox make named controls.
 * fieldsValid checks number fields against bounds, and fieldValue reads them afterwards.
 * dialogButtons adds OK, Abbrechen and Hilfe, and finishShapeEdit ends a shape dialog's OK.
 */
#include "document/dialogs/dialog_fields.h"

#include "document/document.h"
#include "document/input_check.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "platform/number_format.h"
#include "platform/ui/help.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace papyrin {

QLineEdit* numberField(const QString& objectName, double value, QWidget* parent, int decimals) {
    auto* field = new QLineEdit(formatFixed(value, 15, decimals), parent);
    field->setObjectName(objectName);
    return field;
}

QCheckBox* checkBox(const QString& objectName, const QString& text, bool on, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    box->setChecked(on);
    return box;
}

double fieldValue(const QLineEdit* field) {
    // Text that does not parse gives 0, so "abc" reads as 0 unless fieldsValid refused it first.
    return parseDecimal(field->text()).value_or(0);
}

bool fieldsValid(std::initializer_list<FieldBounds> fields) {
    for (const FieldBounds& f : fields) {
        // isEnabled is false under a disabled parent as well, so the group dialog's position
        // fields are skipped for a page.
        if (f.field->isHidden() || !f.field->isEnabled()) continue;
        if (!CheckFloat(f.field->text(), f.lower, f.upper)) {
            // Focusing and selecting the refused text lets the user retype it at once.
            f.field->setFocus();
            f.field->selectAll();
            return false;
        }
    }
    return true;
}

bool lengthsValid(std::initializer_list<QLineEdit*> fields) {
    // all_of stops at the first refused field, so only that one takes the focus.
    return std::all_of(fields.begin(), fields.end(), [](QLineEdit* field) {
        return fieldsValid({{field, LengthMin, LengthMax}});
    });
}

QDialogButtonBox* dialogButtons(QDialog* dialog, const QString& helpTopic) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    box->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    QPushButton* help = box->addButton("Hilfe", QDialogButtonBox::HelpRole);
    help->setObjectName("HelpBtn");
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // A HelpRole button emits neither accepted nor rejected, so Hilfe shows the topic and leaves
    // the dialog open.
    QObject::connect(help, &QPushButton::clicked, dialog,
                     [dialog, helpTopic] { showHelpTopic(helpTopic, dialog); });
    return box;
}

void finishShapeEdit(Tsimple& object, bool lineConfirmed, bool fillConfirmed) {
    ProgramState& st = state();
    document().setChanged();
    // Only confirmed sub-dialogs make the object take the current defaults; otherwise it keeps its
    // own attributes.
    if (lineConfirmed) object.TakeLineDefaults();
    if (fillConfirmed) object.TakeFillDefaults();
    // RefreshToolbar may be unset, so it is called only when present.
    if (st.RefreshToolbar) st.RefreshToolbar();
}

} // namespace papyrin
