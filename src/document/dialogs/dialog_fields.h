#pragma once
// What every property dialog shares: number fields in centimetres or degrees shown with
// the decimal comma, the check of all of them on OK (a refused field keeps the focus),
// and the button row OK, Abbrechen, Hilfe.
#include <QString>

#include <initializer_list>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

namespace papyrin {

// Bounds of lengths and positions, and of angles in degrees.
inline constexpr double LengthMin = -20, LengthMax = 40;
inline constexpr double AngleMin = -360, AngleMax = 360;

// A field showing the value with the given decimals; objectName names the control.
QLineEdit* numberField(const QString& objectName, double value, QWidget* parent, int decimals = 2);
// A check box named objectName with its caption and state.
QCheckBox* checkBox(const QString& objectName, const QString& text, bool on, QWidget* parent);

// The field's number (0 when it holds none: call after fieldsValid).
double fieldValue(const QLineEdit* field);

struct FieldBounds {
    QLineEdit* field;
    double lower, upper;
};
// Checks the fields in order; the first refused one gets the focus and false returns.
// Hidden or disabled fields are not checked.
bool fieldsValid(std::initializer_list<FieldBounds> fields);
// The same for lengths and positions, all within LengthMin .. LengthMax.
bool lengthsValid(std::initializer_list<QLineEdit*> fields);

// OK ("OKBtn"), Abbrechen ("CancelBtn") and Hilfe ("HelpBtn") showing the help topic.
QDialogButtonBox* dialogButtons(QDialog* dialog, const QString& helpTopic);

} // namespace papyrin

namespace papyrin {

class Tsimple;

// The end of every shape dialog's OK: the document changed, the object takes the line and
// fill attributes whose sub-dialog was confirmed, and the tool bar shows the selection.
void finishShapeEdit(Tsimple& object, bool lineConfirmed, bool fillConfirmed);

} // namespace papyrin
