// Output of the tools that split a set at chosen points and write the parts in
// fixed-point notation, with a separator line of the user's choice between
// them (ptk_split_auto, ptk_split_extremes).
#pragma once

#include <string>

#include "framework/args.h"
#include "framework/output.h"
#include "framework/points.h"

namespace ptk {

// The line written at a split: "-splitsep" taken as typed, else "&".
inline std::string readSplitSeparator(int argc, char** argv) {
    const char* sep = getArgString(argc, argv, "-splitsep");
    return sep ? std::string(sep) : std::string("&");
}

// Points from .. to (both included), every coordinate as "%lf ".
inline void writeFixedPoints(Output& out, ConstSetView p, int dim, int from, int to) {
    for (int i = from; i <= to; ++i) {
        for (int c = 0; c < dim; ++c) out.printf("%lf ", p[i][c]);
        out.put('\n');
    }
}

// The separator line between two parts.
inline void writeSplitLine(Output& out, const std::string& separator) {
    out.write(separator);
    out.put('\n');
}

}  // namespace ptk
