// Options that name a coordinate by its number.
#pragma once

#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

// Ends the run when the coordinate named by option is not one of the points'
// coordinates 0 .. dim-1: it would be read from beyond the point.
inline void checkCoordinate(const char* option, int coord, int dim) {
    if (coord >= 0 && coord < dim) return;
    fail("%s: Error: %s gives coordinate %d, but the points have dimension %d (coordinates 0 .. %d)\n",
         getToolName().c_str(), option, coord, dim, dim - 1);
}

}  // namespace ptk
