// Names of the options that address one coordinate.
//
// A per-coordinate option is a format with the coordinate number in place of
// "%d" ("-eps%d" and 2 give "-eps2"); the letter options "-x", "-y", "-z" (and
// forms with a suffix, "-xeps") name coordinates 0, 1 and 2. Which form wins
// is each tool's own rule: the tool looks the names up in its order.
#pragma once

#include <string>
#include <string_view>

namespace ptk {

// The format with j in place of its "%d", formed without printf.
inline std::string coordinateOption(std::string_view format, int j) {
    const size_t at = format.find("%d");
    std::string name(format.substr(0, at));
    if (at == std::string_view::npos) return name;
    name += std::to_string(j);
    name += format.substr(at + 2);
    return name;
}

// "-x", "-y" or "-z" for coordinates 0, 1 and 2, followed by suffix; empty for
// any other coordinate.
inline std::string letterOption(int j, std::string_view suffix = "") {
    if (j < 0 || j > 2) return {};
    std::string name = "-";
    name += static_cast<char>('x' + j);
    name += suffix;
    return name;
}

}  // namespace ptk
