// ptk_block: writes, for every point of the first set, one line with its
// coordinates followed by the non-x coordinates of the point with the same x
// (within eps) of every other set.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

SetStore store;
double eps = 0.0;  // tolerance of the x comparison

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-eps", "%lf", &eps); }

int setSpecialDim(int, char**, int dim) { return storeAllocator(store, dim); }

// The first set fixes the row length; its warning carries the tool's own name.
void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(store, dim, count, first, kUseOptionMuMv, dim,
                    "ptk_block: Warning : Different number of points in the sets.\n");
}

// The first point of set t whose x lies in [x - eps, x + eps], or null.
const double* findX(int t, double x) {
    const PointSet& set = store.sets[t].points;
    const double low = x - eps;
    const double high = x + eps;
    for (int j = 0; j < set.size(); ++j)
        if (low <= set[j][0] && set[j][0] <= high) return set[j];
    return nullptr;
}

void printFooter(Output& out) {
    if (store.size() == 0 || store.sets[0].count <= 0) return;
    const PointSet& base = store.sets[0].points;
    const int dim = store.dim(0);
    for (int i = 0; i < store.sets[0].count; ++i) {
        const double* p = base[i];
        for (int c = 0; c < dim; ++c) {
            out.g(p[c]);
            out.put(' ');
        }
        for (int t = 1; t < store.size(); ++t) {
            const double* q = findX(t, p[0]);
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
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
