#pragma once
// Numbers as the user sees and types them: decimal comma throughout.
#include <QString>

#include <optional>

namespace papyrin {

// Fixed-point text with the given decimals after rounding to `precision` significant
// digits (so 1234,567 with precision 5 shows as 1234,60); values with more integer digits
// than the precision fall back to the general format.
QString formatFixed(double value, int precision = 5, int decimals = 2);

// Shortest general form with up to 15 significant digits ("2,5", "1E15", "1E-5").
QString formatGeneral(double value);

// Parses a decimal number typed by the user: decimal comma (a point is taken too), an
// optional sign and exponent, blanks around it. Nothing for anything else.
std::optional<double> parseDecimal(const QString& text);

} // namespace papyrin
