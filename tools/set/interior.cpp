// ptk_interior: writes the interior points of a grid of sets: every set but
// the first and the last, without its first and last point, as one set.
#include <algorithm>

#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct State {
    int set_counter = 0;          // acted-on sets so far
    int points_in_last_line = 0;  // interval count of the latest set
    PointSet last_set;            // entries 1 .. count-2: the inner points of the latest set
};
State state;

int setSpecialDim(int, char**, int dim) {
    state.last_set = allocatePoints(0, dim);
    return dim;
}

// A set's inner points are written only once the next set shows that it was
// not the last one.
void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (state.set_counter >= settings.max_number)
        fail("Error: Fields not big enough!Use -m to set number of points needed!\n");
    if (state.set_counter >= 2 && state.points_in_last_line >= 3)
        for (int i = 1; i <= state.points_in_last_line - 2; ++i) out.point(state.last_set[i], state.last_set.dim());
    if (state.set_counter >= 1 && count >= 3) {
        state.last_set.reserve(count - 1);
        const int d = std::min(dim, state.last_set.dim());
        for (int i = 1; i <= count - 2; ++i) std::copy(first[i], first[i] + d, state.last_set[i]);
    }
    ++state.set_counter;
    state.points_in_last_line = count;
}

const Tool tool = {
    .version = "Tool Status: Version 1.0\tApr 28 1999\n",
    .description =
        "\tGets the interior of data sets. The border\n"
        "\tis given by the first and last set and the \n"
        "\tfirst and lastpoint of each set. The interior\n"
        "\twill be printed without separators.\n"
        "\tSee also module ptk_border.\n",
    .example = "0 1\n0 2\n0 3\n0 4\n&\n1 1\n1 2\n1 3\n1 4\n&\n2 1\n2 2\n2 3\n2 4\n&\n3 1\n3 2\n3 3\n3 4\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
