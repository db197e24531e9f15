// Names of the options that address one coordinate.
//
// A per-coordinate option is a format with the coordinate number in place of
// "%d" ("-eps%d" and 2 give "-eps2"); the letter options "-x", "-y", "-z" (and
// forms with a suffix, "-xeps") name coordinates 0, 1 and 2. Which form wins
// is each tool's own rule: the tool looks the names up in its order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/args.h"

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

// "-x", "-y" or "-z" with prefix in place of the dash ("-r" and 1 give
// "-ry"); empty for any other coordinate.
inline std::string prefixedLetterOption(std::string_view prefix, int j) {
    if (j < 0 || j > 2) return {};
    std::string name(prefix);
    name += static_cast<char>('x' + j);
    return name;
}

// ---- lookups shared by the tools; each tool calls them in its own order

// Looks up "-x", "-y" and "-z" in this order. Each one given makes its
// coordinate the chosen one, so the last given wins; option (when not null)
// takes the name of the winning option, for messages.
inline void readLetterCoordinate(int argc, char** argv, int& coord, std::string* option = nullptr) {
    for (int j = 0; j < 3; ++j) {
        const std::string name = letterOption(j);
        if (!getArgNo(argc, argv, name.c_str())) continue;
        coord = j;
        if (option) *option = name;
    }
}

// Looks up "-0", "-1", ... "-<n-1>" in this order, as readLetterCoordinate
// does the letters: the largest one given wins.
inline void readNumberedCoordinate(int argc, char** argv, int n, int& coord, std::string* option = nullptr) {
    for (int j = 0; j < n; ++j) {
        const std::string name = coordinateOption("-%d", j);
        if (!getArgNo(argc, argv, name.c_str())) continue;
        coord = j;
        if (option) *option = name;
    }
}

// One number of the option name into value ("%lf"); returns whether the
// option was given with a readable number.
inline bool readCoordinateValue(int argc, char** argv, const std::string& name, double& value) {
    return getArgValue(argc, argv, name.c_str(), "%lf", &value) != 0;
}

// The two numbers of the option name into low and high ("%lf %lf"); returns
// whether the option was given with two readable numbers.
inline bool readCoordinateRange(int argc, char** argv, const std::string& name, double& low, double& high) {
    return getArgValue2(argc, argv, name.c_str(), "%lf", &low, &high) != 0;
}

// The letter option of coordinate j (letterOption(j, suffix)). It is looked
// up whatever the dimension, so it never shows as unknown, but its value goes
// to table[j] only for a coordinate the points have (j < dim). Returns
// whether the value was taken.
inline bool readLetterValue(int argc, char** argv, int j, std::string_view suffix, int dim,
                            std::vector<double>& table) {
    double value = 0.0;
    if (!readCoordinateValue(argc, argv, letterOption(j, suffix), value)) return false;
    if (j >= dim) return false;
    table[static_cast<size_t>(j)] = value;
    return true;
}

// The tolerance of coordinate j: "-eps", then "-eps<j>", then "-<j>eps", each
// looked up and read into eps (the last one given wins). Returns whether any
// was given.
inline bool readCoordinateEps(int argc, char** argv, int j, double& eps) {
    bool given = readCoordinateValue(argc, argv, "-eps", eps);
    given |= readCoordinateValue(argc, argv, coordinateOption("-eps%d", j), eps);
    given |= readCoordinateValue(argc, argv, coordinateOption("-%deps", j), eps);
    return given;
}

}  // namespace ptk
