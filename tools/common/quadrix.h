// Placement parameters and data-set layout of quadrix 2.0 input files.
//
// A quadrix file holds data sets, each with a row of twelve placement values
// (scale, translation, rotation mid point and rotation, one value per axis)
// read from options. The global options "-sx" .. "-rz" give row 0; numbered
// forms ("-tx3") give the row of one data set.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/args.h"
#include "framework/output.h"

namespace ptk {

// One row of placement values, per axis x, y, z.
struct QuadrixRow {
    double scale[3] = {1.0, 1.0, 1.0};
    double translate[3] = {0.0, 0.0, 0.0};
    double rot_midpoint[3] = {0.0, 0.0, 0.0};
    double rotation[3] = {0.0, 0.0, 0.0};

    // Value `kind` of axis: kind 0 scale, 1 translation, 2 mid point, 3 rotation.
    double& value(int kind, int axis) {
        double* const tables[4] = {scale, translate, rot_midpoint, rotation};
        return tables[kind][axis];
    }
};

// Option letters of the four kinds, in the order they are looked up per axis.
inline constexpr char kQuadrixKinds[4] = {'s', 't', 'u', 'r'};

// Row 0: the common scale factor ("-scale", then "-blow", which wins), then
// "-sx", "-tx", "-ux", "-rx" and the same for y and z.
inline QuadrixRow readQuadrixRow0(int argc, char** argv) {
    double common = 1.0;
    getArgValue(argc, argv, "-scale", "%lf", &common);
    getArgValue(argc, argv, "-blow", "%lf", &common);
    QuadrixRow row;
    for (int axis = 0; axis < 3; ++axis) row.scale[axis] = common;
    for (int axis = 0; axis < 3; ++axis) {
        for (int kind = 0; kind < 4; ++kind) {
            const char name[] = {'-', kQuadrixKinds[kind], static_cast<char>('x' + axis), '\0'};
            getArgValue(argc, argv, name, "%lf", &row.value(kind, axis));
        }
    }
    return row;
}

// The rows 1 .. rows-1 that numbered options change ("-sx3" for row 3), each
// starting as a copy of row0. Equal to looking up all twelve numbered names
// of every row in turn, but only the names that stand on the command line are
// looked up (in that same order), so the cost does not grow with rows.
inline std::map<int, QuadrixRow> readQuadrixRows(int argc, char** argv, const QuadrixRow& row0, int rows) {
    // (row, lookup position within the row) of every numbered name present.
    std::vector<std::pair<int, int>> present;
    for (int w = 1; w < argc; ++w) {
        const std::string_view word = argv[w] ? argv[w] : "";
        if (word.size() < 4 || word.size() > 13 || word[0] != '-') continue;
        const size_t kind = std::string_view("stur").find(word[1]);
        if (kind == std::string_view::npos || word[2] < 'x' || word[2] > 'z') continue;
        const std::string_view digits = word.substr(3);
        // Only the decimal form i2s writes: no sign, no leading zero.
        if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::int64_t n = std::stoll(std::string(digits));
        if (n < 1 || n >= rows) continue;
        present.emplace_back(static_cast<int>(n), (word[2] - 'x') * 4 + static_cast<int>(kind));
    }
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    std::map<int, QuadrixRow> changed;
    for (const auto& [n, position] : present) {
        const int axis = position / 4;
        const int kind = position % 4;
        auto [it, fresh] = changed.try_emplace(n, row0);
        const std::string format = std::string{'-', kQuadrixKinds[kind], static_cast<char>('x' + axis)} + "%d";
        getArgValue(argc, argv, i2s(format.c_str(), n).c_str(), "%lf", &it->second.value(kind, axis));
    }
    return changed;
}

// "#Number of data sets in this file\n%d\n".
inline void writeQuadrixHead(Output& out, int data_sets) {
    out.printf("#Number of data sets in this file\n%d\n", data_sets);
}

// The parameter comment, the twelve values ("%2.1lf") and the sizes of a data set.
inline void writeQuadrixDataSetHead(Output& out, const QuadrixRow& row, int imax, int jmax, int kmax) {
    out.write("#scalx scaly scalz x0 y0 z0 x0rot y0rot z0rot xrot yrot zrot\n");
    const double* const tables[4] = {row.scale, row.translate, row.rot_midpoint, row.rotation};
    for (int kind = 0; kind < 4; ++kind) {
        for (int axis = 0; axis < 3; ++axis) {
            if (kind > 0 || axis > 0) out.put(' ');
            out.printf("%2.1lf", tables[kind][axis]);
        }
    }
    out.printf("\n#\n#imax jmax kmax\n%d %d %d\n", imax, jmax, kmax);
}

// A point of a data set: its three coordinates as "%g ", then "\n".
inline void writeQuadrixPoint(Output& out, const double* p) { out.point(p, 3); }

}  // namespace ptk
