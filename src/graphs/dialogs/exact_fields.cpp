/*
 * Keeps, as a property on each field, the text it first showed. editedValue can then return the
 * object's unrounded value while that text stands, and parse the field only after the user changed
 * it. editedValue needs a field made by one of the exactField overloads.
 */
#include "graphs/dialogs/exact_fields.h"

#include "document/dialogs/dialog_fields.h"
#include "platform/number_format.h"

#include <QLineEdit>

namespace papyrin {
namespace {
constexpr const char* ShownText = "shownText";
}

QLineEdit* exactField(const QString& objectName, double value, QWidget* parent, bool general) {
    QLineEdit* field = numberField(objectName, value, parent);
    if (general) field->setText(formatGeneral(value));
    field->setProperty(ShownText, field->text());
    return field;
}

QLineEdit* exactField(const QString& objectName, const QString& shown, QWidget* parent) {
    auto* field = new QLineEdit(shown, parent);
    field->setObjectName(objectName);
    field->setProperty(ShownText, shown);
    return field;
}

double editedValue(const QLineEdit* field, double original) {
    // The comparison is on text: 1/3 shown as "0,33" stays exactly 1/3 unless the text is changed.
    return field->text() == field->property(ShownText).toString() ? original : fieldValue(field);
}

} // namespace papyrin
