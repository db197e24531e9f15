// ptk_border: writes the border of a grid of sets as one polyline: the first
// set, the last point of every further set, the last set backwards and the
// first point of every further set backwards.
#include <algorithm>

#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct State {
    int set_counter = 0;          // acted-on sets so far
    int points_in_last_line = 0;  // interval count of the latest set
    PointSet first_points;        // entry k: the first point of set k (k >= 1)
    PointSet last_set;            // entries 1 .. count-2: the inner points of the latest set
};
State state;

// The tables grow with what is stored: one first point per set, the inner
// points of the longest set.
int setSpecialDim(int, char**, int dim) {
    state.first_points = allocatePoints(0, dim);
    state.last_set = allocatePoints(0, dim);
    return dim;
}

void copyInto(PointSet& table, int entry, const double* p, int dim) {
    table.reserve(entry + 1);
    std::copy(p, p + std::min(dim, table.dim()), table[entry]);
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (state.set_counter >= settings.max_number)
        fail("Error: Fields not big enough!Use -m to set number of points needed!\n");
    if (state.set_counter == 0) {
        printPointSet(out, first, dim, 0, count);
    } else {
        out.point(first[count - 1], dim);
        copyInto(state.first_points, state.set_counter, first[0], dim);
        for (int i = 1; i <= count - 2; ++i) copyInto(state.last_set, i, first[i], dim);
    }
    ++state.set_counter;
    state.points_in_last_line = count;
}

// A single set is its own border: the tables hold entries from the second set on.
void printFooter(Output& out) {
    if (state.set_counter < 2) return;
    const int dim = state.last_set.dim();
    for (int i = state.points_in_last_line - 2; i >= 1; --i) out.point(state.last_set[i], dim);
    for (int i = state.set_counter - 1; i >= 1; --i) out.point(state.first_points[i], dim);
}

const Tool tool = {
    .version = "Tool Status: Version 1.0\tApr 28 1999\n",
    .description =
        "\tGets the border of data sets. The border\n"
        "\tis given by the first set, the last point of\n"
        "\teach set, the last set and then the first\n"
        "\tpoint of every set.\n",
    .example = "0 1\n0 2\n0 3\n0 4\n&\n1 1\n1 2\n1 3\n1 4\n&\n2 1\n2 2\n2 3\n2 4\n&\n3 1\n3 2\n3 3\n3 4\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
