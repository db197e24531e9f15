// ptk_shuffle: stores every acted-on set and at the end interleaves the first
// half of the sets with the second half: 0, n/2, 1, 1+n/2, ...
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

SetStore store;
int merge_flag = 0;    // no separator between a set and its partner
int reverse_flag = 0;  // partners from the second half are written backwards

void initSpecialArgs(int argc, char** argv) {
    merge_flag = getArgNo(argc, argv, "-merge") ? 1 : 0;
    reverse_flag = getArgNo(argc, argv, "-reverse") ? 1 : 0;
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(store, dim, count, first, kUseOptionM);
}

void printStoredSet(Output& out, int k, bool backwards) {
    const PointSet& set = store.points[k];
    const int n = store.points_per_set[k];
    const int dim = store.dim_in_set[k];
    if (backwards) {
        for (int i = n - 1; i >= 0; --i) out.point(set[i], dim);
    } else {
        for (int i = 0; i < n; ++i) out.point(set[i], dim);
    }
}

// With an odd number of sets the last one has no partner and is not written.
void printFooter(Output& out) {
    const int half = store.setcounter / 2;
    for (int i = 0; i < half; ++i) {
        if (i > 0) printNonStandardSeparator(out, "&\n");
        printStoredSet(out, i, false);
        if (!merge_flag) printNonStandardSeparator(out, "&\n");
        printStoredSet(out, i + half, reverse_flag != 0);
    }
}

void listToolOptions(Output& out) { out.write("merge reverse "); }

void printToolDescription(Output& out) {
    out.write("\tShuffles the sets in the way that the first\n");
    out.write("\thalf of the sets will be mixed with the second half!!!\n");
    out.write("\tAssumed that there are n sets, the order in the\n");
    out.write("\toutput will be: 0 (0+n/2) 1 (1+n/2) 2 (2+n/2)...\n");
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-merge \t\tDo not print separators between the sets from\n");
    out.write("\t\t\t\the first and the second half.\n");
    out.write("\t-reverse \t\tprint points of esch set from the second\n");
    out.write("\t\t\t\thalf in reversed order.\n");
}

void printToolVersion(Output& out) { out.write("Tool Status\t: Version 1.2\tApr 28 1999\n"); }

void printExample(Output& out, int, char**) { out.write("0 1 2\n3 4 5 4\n6 7 8\n9 10 11\n12 13 14\n"); }

const Tool tool = {
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetHeader = emptyPrintSetHeader,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printSetFooter = emptyPrintSetFooter,
    .printFunctionLine = copyingPrintFunctionLine,
    .printCommentLine = copyingPrintCommentLine,
    .printFooter = printFooter,
    .listToolOptions = listToolOptions,
    .printToolDescription = printToolDescription,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printToolVersion = printToolVersion,
    .printExample = printExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
