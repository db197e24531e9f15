// ptk_uv2vu: transposes a grid of sets: output set r holds point r of every
// input set, shorter sets giving zero points.
#include <algorithm>

#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

struct State {
    SetStore store;               // every acted-on set; its size is the tool's set count
    int max_points_per_set = -1;  // the largest interval count stored
};
State state;

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

// Keeps a copy of exactly the interval points; the store's collectors would
// pad or report in other words, so the slot is filled here.
void printSetPoints(Output&, int dim, int count, SetView first) {
    state.max_points_per_set = std::max(state.max_points_per_set, count);
    if (state.store.size() >= settings.max_number) {
        msg("%s: Too many sets\n", getToolName().c_str());
        msg("Use Option -mu \n");
        fail("Values must be larger than %d\n", settings.max_number);
    }
    PointSet copy = allocatePoints(count, dim);
    for (int i = 0; i < count; ++i) std::copy(first[i], first[i] + dim, copy[i]);
    state.store.sets.push_back({std::move(copy), count});
}

void printFooter(Output& out) {
    if (state.store.size() == 0) return;
    for (int r = 0; r < state.max_points_per_set; ++r) {
        if (r > 0) printNonStandardSeparator(out, "&\n");
        for (int s = 0; s < state.store.size(); ++s) {
            const int dim = state.store.dim(s);
            if (r < state.store.sets[s].count) {
                out.point(state.store.sets[s].points[r], dim);
            } else {
                for (int c = 0; c < dim; ++c) out.write("0 ");
                out.put('\n');
            }
        }
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.2\tApr 28 1999\n",
    .description =
        "\tSwitches direction from uv to vu.\n"
        "\tAll sets must have same pt_number!!!.\n",
    .example = "0 1\n2 3\n4 5\n&\n6 7\n8 9\n10 11\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
