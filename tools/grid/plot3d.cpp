// ptk_plot3d: writes all acted-on sets as one structured grid in the ASCII
// Plot3D grid format.
//
// Every set is one grid line; consecutive sets are the next lines, and -n
// groups of them form the levels. The sets are kept in a padded set store: the
// first set fixes the row length i, longer sets are cut to it (with a
// warning), shorter ones are padded with zero points. At the end the file is
// written: the grid count 1, the sizes i j k (j = stored sets / levels, by
// integer division), then one line per coordinate holding that coordinate of
// every grid point, i running fastest, then the sets in input order.
//
// Head lines of the input are dropped; text the framework passes through by
// itself (-prepend, -title, unselected sets) lands before the file.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

struct Options {
    int nlevels = 1;  // number of levels, the grid's k size (-n)
};

struct State {
    SetStore store;  // the acted-on sets, each padded or cut to the row length
};

Options options;
State state;

// The j size is the set count divided by the level count, so a level count
// below one has no meaning (and zero would divide by zero).
void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.nlevels);
    if (options.nlevels < 1) {
        fail("%s: Error: -n needs a number of levels of at least 1\n", getToolName().c_str());
    }
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(state.store, dim, count, first, kUseOptionMuMv, dim);
}

// Comment and function lines of the input would break the file.
void dropLine(Output&, std::string_view) {}

// Without a stored set there is no row length and so no grid: nothing is written.
void printFooter(Output& out) {
    const SetStore& store = state.store;
    if (store.size() == 0) return;
    const int rows = store.points_number;
    out.printf("1\n%d %d %d\n", rows, store.size() / options.nlevels, options.nlevels);
    for (int c = 0; c < dimension; ++c) {
        for (int k = 0; k < store.size(); ++k) {
            const bool held = c < store.dim(k);
            for (int i = 0; i < rows; ++i) {
                out.g(held ? store.point(k, i)[c] : 0.0);
                out.put(' ');
            }
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tConverts Data into the Plot3D or Lumora-Format.\n"
        "\tAll sets must have same pt_number!!!.\n",
    .option_list = "n",
    .options_help = "\t-n int \t\tNumber of levels.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFunctionLine = dropLine,
    .printCommentLine = dropLine,
    .printFooter = printFooter,
    .printExample = sphereExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
