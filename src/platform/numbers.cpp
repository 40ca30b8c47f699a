/*
 * Rounds doubles to Int32 with halves going to the even neighbour, and either reports failure or
 * throws ArithmeticError.
 */
#include "platform/numbers.h"

#include <cmath>

namespace papyrin {

bool tryNearest(double value, int32_t& out) {
    if (!std::isfinite(value)) return false;
    const double r = std::nearbyint(value); // default rounding mode: halves to even
    // The bounds are checked after rounding, so 2147483647.4 still fits while 2147483647.6 does
    // not.
    if (r < -2147483648.0 || r > 2147483647.0) return false;
    out = static_cast<int32_t>(r);
    return true;
}

int32_t nearest(double value) {
    int32_t out = 0;
    if (!tryNearest(value, out)) throw ArithmeticError("integer overflow in rounding");
    return out;
}

} // namespace papyrin
