#pragma once
// Checked number input for dialog fields: tells the user what is wrong.
#include <QString>

namespace papyrin {

// True when text is a decimal number within [lower, upper]; otherwise shows why (bounds
// with two decimals) and returns false.
bool CheckFloat(const QString& text, double lower, double upper);
// The same, with the bounds shown in the general number format.
bool CheckFloatPlain(const QString& text, double lower, double upper);

} // namespace papyrin
