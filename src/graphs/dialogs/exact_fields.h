#pragma once
// Number fields that give back the object's exact value when the user left them as shown:
// confirming a dialog must not round a tick distance or a range to the shown decimals.
#include <QString>

class QLineEdit;
class QWidget;

namespace papyrin {

// A field named objectName showing the value with two decimals, or in the general number
// format (for values that may be tiny or huge, such as ranges and label steps).
QLineEdit* exactField(const QString& objectName, double value, QWidget* parent,
                      bool general = false);
// A field showing the given text of a value.
QLineEdit* exactField(const QString& objectName, const QString& shown, QWidget* parent);
// The object's value when the field still shows it, else the typed number (0 when the
// field holds none: check the field first).
double editedValue(const QLineEdit* field, double original);

} // namespace papyrin
