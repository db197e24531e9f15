// ptk_block: writes, for every point of the first set, one line with its
// coordinates followed by the non-x coordinates of the point with the same x
// (within eps) of every other set.
//
// Algorithm: every acted-on set is stored (padded store: the first set fixes
// the row length, longer sets are cut; shorter ones are held as read, their
// zero padding is never stored). At the end, each later set gets an index of
// its x values (sorted, with a tree of the smallest point number over runs of
// them), so that the first point of the set whose x lies in [x - eps, x + eps]
// is found in O(log n) instead of by a scan from the set's start. A padding
// point (all zeros) could only be the first match when no real point matches,
// and it writes the same "0 " per coordinate as no match; so only the real
// points are indexed. Cost O(n log n) in the points plus the size of the output.
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"
#include "tools/common/first_in_range.h"

using namespace ptk;

namespace {

struct Options {
    double eps = 0.0;  // tolerance of the x comparison (-eps)
};
struct State {
    SetStore store;  // the acted-on sets, padded store
};
Options options;
State state;

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-eps", "%lf", &options.eps); }

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

// The first set fixes the row length; its warning carries the tool's own name.
void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(state.store, dim, count, first, kUseOptionMuMv, dim,
                    "ptk_block: Warning : Different number of points in the sets.\n");
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    if (store.size() == 0 || store.sets[0].count <= 0) return;
    std::vector<FirstInRange> index(static_cast<size_t>(store.size()));
    for (int t = 1; t < store.size(); ++t) {
        const PointSet& points = store.sets[t].points;
        index[static_cast<size_t>(t)] = FirstInRange(static_cast<size_t>(std::max(store.sets[t].count, 0)),
                                                     [&](size_t j) { return points[static_cast<std::ptrdiff_t>(j)][0]; });
    }
    const PointSet& base = store.sets[0].points;
    const int dim = store.dim(0);
    for (int i = 0; i < store.sets[0].count; ++i) {
        const double* p = base[i];
        for (int c = 0; c < dim; ++c) {
            out.g(p[c]);
            out.put(' ');
        }
        const double low = p[0] - options.eps;
        const double high = p[0] + options.eps;
        for (int t = 1; t < store.size(); ++t) {
            const int j = index[static_cast<size_t>(t)].find(low, high);
            const double* q = j >= 0 ? store.sets[t].points[j] : nullptr;
            const int tdim = store.dim(t);
            for (int c = 1; c < tdim; ++c) {
                if (q) {
                    out.g(q[c]);
                    out.put(' ');
                } else {
                    out.write("0 ");
                }
            }
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tWrites all set coordinates for a x-value .\n"
        "\tin 1 line. Important. X-values must be accurate!\n"
        "\tIf a set does not contain an x-coordinatevalue, 0 will\n"
        "\tbe inserted.\n",
    .option_list = "eps",
    .options_help = "-eps double\t Epsilon for comparism of x-values.\n",
    .example = "1 0\n3 4\n5 2\n8 9\n10 3\n&\n1 1\n3 2\n5 3\n8 4\n10 5\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
