// Counts that messages name.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace ptk {

// A whole number of things (points, samples), computed in double, as a
// message writes it: in full while it has at most 15 digits, where every
// whole number is an exact double (every int is among them), and as "%g"
// beyond, where its last digits are rounding and a count of 1e300 would
// fill the message with 301 of them; infinities and NaN as "%g" too.
inline std::string countText(double count) {
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(count) < 1e15 ? "%.0f" : "%g", count);
    return text;
}

}  // namespace ptk
