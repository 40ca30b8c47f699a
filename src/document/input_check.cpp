/*
 * Validates decimal dialog text against inclusive bounds through one shared routine; the two entry
 * points differ only in how the bounds appear in the error message.
 */
#include "document/input_check.h"

#include "platform/messages.h"
#include "platform/number_format.h"

namespace papyrin {
namespace {

// Each failure shows one message and returns false; both bounds pass, so 2 is accepted in [2, 5].
bool check(const QString& text, double lower, double upper, QString (*show)(double)) {
    const auto value = parseDecimal(text);
    if (!value) {
        showError(text + " ist kein gültiger Gleitkommawert.");
        return false;
    }
    if (*value < lower || *value > upper) {
        showError("Wert nicht in den Grenzen " + show(lower) + "<...<" + show(upper));
        return false;
    }
    return true;
}

QString fixed(double v) {
    return formatFixed(v, 5, 2);
}

} // namespace

bool CheckFloat(const QString& text, double lower, double upper) {
    return check(text, lower, upper, fixed);
}

bool CheckFloatPlain(const QString& text, double lower, double upper) {
    return check(text, lower, upper, formatGeneral);
}

} // namespace papyrin
