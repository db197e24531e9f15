// The IJK line of the raster nets: "#IJK: i j k", a comment line ahead of the
// net points that gives the net's sizes, so that a grid-file writer can take
// them from the data.
#pragma once

#include <string_view>

#include "framework/output.h"

namespace ptk {

// Writes "#IJK: i j k\n". The sizes are computed from options and point
// counts; they come as long long so that no sum of two ints can overflow.
inline void writeIJKLine(Output& out, long long i, long long j, long long k) {
    out.printf("#IJK: %lld %lld %lld\n", i, j, k);
}

// A printCommentLine hook for tools that write an IJK line of their own: an
// incoming IJK line ("#IJK ..." or "# IJK ...") would describe a net that is
// no longer there, so it is dropped; every other comment line passes.
inline void dropIJKCommentLine(Output& out, std::string_view line) {
    if (line.starts_with("#IJK") || line.starts_with("# IJK")) return;
    out.write(line);
}

}  // namespace ptk
