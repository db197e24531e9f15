// ptk_split: splits every acted-on set once, before point n or in the middle.
#include "framework/args.h"
#include "framework/driver.h"
#include "tools/common/split_output.h"

using namespace ptk;

namespace {

struct Options {
    int num = 0;        // split position (-n); 0 splits in the middle
    int copy_last = 0;  // the first part also ends with the first point of the second (-copy)
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.num);
    if (getArgNo(argc, argv, "-copy")) options.copy_last = 1;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    // A set of one point has no place to split; a position beyond the set (or
    // a negative one) never matches.
    writeSplitParts(out, first, dim, count, options.copy_last != 0,
                    [count](int i) { return i >= 1 && (i == options.num || (options.num == 0 && i == count / 2)); });
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description =
        "\tSplits the sets into several sets of a length\n"
        "\tspecified with -n option. If no number is specified\n"
        "\teach set will be split in the half.\n",
    .options_help =
        "\t-n int\tNumber of point after which the set will be spit. \n"
        "\t\t\t\tAn & will be inserted after the (n-1)th point\n"
        "\t-copy \t\tIf a set is split, let the one set end with.\n"
        "\t\t\t\t\tthe startpoint of the second set.\n",
    .example = kOneSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
