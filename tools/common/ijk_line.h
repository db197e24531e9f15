// The IJK line of the raster nets: "#IJK: i j k", a comment line ahead of the
// net points that gives the net's sizes, so that a grid-file writer can take
// them from the data.
#pragma once

#include <string_view>

#include "framework/output.h"

namespace ptk {

// Writes "#IJK: %d %d %d\n".
inline void writeIJKLine(Output& out, int i, int j, int k) {
    out.printf("#IJK: %d %d %d\n", i, j, k);
}

// A printCommentLine hook for tools that write an IJK line of their own: an
// incoming IJK line ("#IJK ..." or "# IJK ...") would describe a net that is
// no longer there, so it is dropped; every other comment line passes.
inline void dropIJKCommentLine(Output& out, std::string_view line) {
    if (line.starts_with("#IJK") || line.starts_with("# IJK")) return;
    out.write(line);
}

}  // namespace ptk
