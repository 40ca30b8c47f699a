/*
 * Formats and parses numbers with a decimal comma. formatFixed rounds to significant digits before
 * fixing the decimals, and falls back to formatGeneral for values that are too large or not
 * finite. parseDecimal accepts a comma or a point.
 */
#include "platform/number_format.h"

#include <QRegularExpression>

#include <cmath>

namespace papyrin {

QString formatGeneral(double value) {
    if (value == 0.0) return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    // Qt writes "1e+15"; reading the exponent back as an int drops the plus sign and any leading
    // zeros, which gives "1E15".
    if (e >= 0) {
        QString mant = s.left(e);
        int exp = s.mid(e + 1).toInt();
        s = mant + QLatin1Char('E') + QString::number(exp);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatFixed(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return formatGeneral(value);
    const double magnitude = std::fabs(value);
    if (magnitude >= std::pow(10.0, precision)) return formatGeneral(value);
    double rounded = value;
    if (magnitude > 0) {
        // For example, 1234.567 has 4 integer digits, so precision 5 keeps 1 decimal: it rounds to
        // 1234.6 and prints as "1234,60".
        const int intDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
        const int keep = precision - intDigits; // decimals that survive the precision
        if (keep < decimals) {
            const double scale = std::pow(10.0, keep);
            rounded = std::nearbyint(value * scale) / scale;
        }
    }
    QString s = QString::number(rounded, 'f', decimals);
    // Rounding a small negative value can leave only zeros; for example, -0.001 prints as "-0.00".
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).count(QRegularExpression("[1-9]")) == 0)
        s.remove(0, 1); // no "-0,00"
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

std::optional<double> parseDecimal(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A value too large for a double, such as "1e999", is refused here.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace papyrin
