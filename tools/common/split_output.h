// Output of the tools that split a set into parts: the parts in the standard
// point format with "&" between them (ptk_split, ptk_split2, ptk_split_sections,
// ptk_split_into_sections), or in fixed-point notation with a separator line
// of the user's choice (ptk_split_auto, ptk_split_extremes).
#pragma once

#include <string>

#include "framework/args.h"
#include "framework/output.h"
#include "framework/points.h"

namespace ptk {

// Writes points 0 .. count-1 of first, beginning a new part ("&") before
// every point i for which splits_before(i) holds; with copy_last a part also
// ends with the point that begins the next one.
template <class SplitsBefore>
void writeSplitParts(Output& out, ConstSetView first, int dim, int count, bool copy_last, SplitsBefore splits_before) {
    for (int i = 0; i < count; ++i) {
        if (splits_before(i)) {
            if (copy_last) out.point(first[i], dim);
            out.write("&\n");
        }
        out.point(first[i], dim);
    }
}

// The line written at a split: "-splitsep" taken as typed, else "&".
inline std::string readSplitSeparator(int argc, char** argv) {
    const char* sep = getArgString(argc, argv, "-splitsep");
    return sep ? std::string(sep) : std::string("&");
}

// Points from .. to (both included), every coordinate as "%lf " (written by
// Output::f, which gives the same bytes without going through printf).
inline void writeFixedPoints(Output& out, ConstSetView p, int dim, int from, int to) {
    for (int i = from; i <= to; ++i) {
        for (int c = 0; c < dim; ++c) {
            out.f(p[i][c]);
            out.put(' ');
        }
        out.put('\n');
    }
}

// The separator line between two parts.
inline void writeSplitLine(Output& out, const std::string& separator) {
    out.write(separator);
    out.put('\n');
}

}  // namespace ptk
