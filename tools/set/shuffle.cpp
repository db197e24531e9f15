// ptk_shuffle: stores every acted-on set and at the end interleaves the first
// half of the sets with the second half: 0, n/2, 1, 1+n/2, ...
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

struct Options {
    int merge_flag = 0;    // no separator between a set and its partner (-merge)
    int reverse_flag = 0;  // partners from the second half are written backwards (-reverse)
};
struct State {
    SetStore store;  // every acted-on set, written in pairs by printFooter
};
Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    options.merge_flag = getArgNo(argc, argv, "-merge") ? 1 : 0;
    options.reverse_flag = getArgNo(argc, argv, "-reverse") ? 1 : 0;
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kUseOptionM);
}

void printStoredSet(Output& out, int k, bool backwards) {
    const PointSet& set = state.store.sets[k].points;
    const int n = state.store.sets[k].count;
    const int dim = state.store.dim(k);
    if (backwards) {
        for (int i = n - 1; i >= 0; --i) out.point(set[i], dim);
    } else {
        for (int i = 0; i < n; ++i) out.point(set[i], dim);
    }
}

// With an odd number of sets the last one has no partner: it follows the
// pairs as a set of its own, as it came, so that no set is lost (a single
// stored set comes out unchanged).
void printFooter(Output& out) {
    const int n = state.store.size();
    const int half = n / 2;
    for (int i = 0; i < half; ++i) {
        if (i > 0) printNonStandardSeparator(out, "&\n");
        printStoredSet(out, i, false);
        if (!options.merge_flag) printNonStandardSeparator(out, "&\n");
        printStoredSet(out, i + half, options.reverse_flag != 0);
    }
    if (n % 2 != 0) {
        if (half > 0) printNonStandardSeparator(out, "&\n");
        printStoredSet(out, n - 1, false);
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.2\tApr 28 1999\n",
    .description =
        "\tShuffles the sets in the way that the first\n"
        "\thalf of the sets will be mixed with the second half!!!\n"
        "\tAssumed that there are n sets, the order in the\n"
        "\toutput will be: 0 (0+n/2) 1 (1+n/2) 2 (2+n/2)...\n",
    .option_list = "merge reverse ",
    .options_help =
        "\t-merge \t\tDo not print separators between the sets from\n"
        "\t\t\t\the first and the second half.\n"
        "\t-reverse \t\tprint points of esch set from the second\n"
        "\t\t\t\thalf in reversed order.\n",
    .example = "0 1 2\n3 4 5 4\n6 7 8\n9 10 11\n12 13 14\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
