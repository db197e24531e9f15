// ptk_merge_coords: puts the coordinates of all sets side by side. Line r of
// the output holds point r of every stored set; the first set decides how many
// lines there are.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

// Options shared with the shuffling tool's argument reading; they have no
// effect here but count as known options.
struct Options {
    int merge_flag = 0;
    int reverse_flag = 0;
};
struct State {
    SetStore store;  // every acted-on set, written side by side by printFooter
};
Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-merge")) options.merge_flag = 1;
    if (getArgNo(argc, argv, "-reverse")) options.reverse_flag = 1;
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kUseOptionM);
}

void printFooter(Output& out) {
    if (state.store.size() == 0 || state.store.sets[0].count < 1) return;
    const int rows = state.store.sets[0].count;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < state.store.size(); ++k) {
            const int dim = state.store.dim(k);
            if (state.store.sets[k].count > r) {
                const double* p = state.store.sets[k].points[r];
                for (int j = 0; j < dim; ++j) {
                    out.g(p[j]);
                    out.put(' ');
                }
            } else {
                // A shorter set fills its columns with zeros.
                for (int j = 0; j < dim; ++j) out.write("0 ");
            }
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description =
        "\tMerges all the coordinates of all sets in one set.\n"
        "\tAll sets should have the same point number. The\n"
        "\tnumber of points of the first set will be taken.\n",
    .option_list = "merge reverse ",
    .example = "0 1\n4 5\n8 9\n12 13\n16 17\n&\n2 3\n6 7\n10 11\n14 15\n18 19\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
