// ptk_split2: splits every acted-on set into parts of n points each.
#include "framework/args.h"
#include "framework/driver.h"
#include "tools/common/split_output.h"

using namespace ptk;

namespace {

struct Options {
    int num = 0;        // points per part (-n); 0 splits once in the middle
    int copy_last = 0;  // each part also ends with the first point of the next (-copy)
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.num);
    if (getArgNo(argc, argv, "-copy")) options.copy_last = 1;
}

// Whether a new part begins at point i of a set of count points.
bool splitsBefore(int i, int count) {
    if (i < 1) return false;
    if (options.num == 1) return true;
    if (options.num == 0) return i == count / 2;
    if (options.num >= 2) return i % options.num == 0;
    return false;  // a negative length never splits
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    writeSplitParts(out, first, dim, count, options.copy_last != 0, [count](int i) { return splitsBefore(i, count); });
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description =
        "\tSplits the sets into sets of n points\n"
        "\tspecified with -n option. If no number is specified\n"
        "\teach set will be split in the half.\n"
        "\tThe meaning of -n is different from ptk_split.",
    .options_help =
        "\t-n int\tNumber of points in set. An & will be\n"
        "\t\t\t\tinserted after the (n-1)th point\n"
        "\t-copy \t\tIf a set is split, let the one set end with.\n"
        "\t\t\t\t\tthe startpoint of the second set.\n",
    .example = kOneSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
