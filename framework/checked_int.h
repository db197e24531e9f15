// The one conversion from double to int used throughout the tools.
#pragma once

#include <climits>

namespace ptk {

static_assert(INT_MAX == 2147483647 && INT_MIN == -INT_MAX - 1, "32-bit int expected");

// Truncates toward zero like a C cast when the result fits in an int. NaN and
// values whose truncation does not fit give INT_MIN, which is what the
// processor's own truncating conversion yields for them, so sample counts
// come out as "no points" and function codes as unknown, without the
// undefined behaviour of an unchecked cast.
inline int toIntChecked(double v) {
    // Every double in (INT_MIN - 1, INT_MAX + 1) truncates into the int range;
    // both bounds are exact doubles. NaN fails both comparisons.
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int>(v);
    return INT_MIN;
}

}  // namespace ptk
