// ptk_columns: writes all values of a set as one stream, n values a line.
#include "framework/args.h"
#include "framework/driver.h"

using namespace ptk;

namespace {

struct Options {
    int num = 2;  // values per output line (-n)
};
Options options;

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-n", "%d", &options.num); }

// With n of 0 or less the line never fills, so the set becomes one line.
void printSetPoints(Output& out, int dim, int count, SetView first) {
    int k = 0;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < dim; ++c) {
            out.g(first[i][c]);
            out.put(' ');
            if (++k == options.num) {
                out.put('\n');
                k = 0;
            }
        }
    }
    if (k > 0) out.put('\n');
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description =
        "\tPrint all values in n columns.\n"
        "\tTakes all values of one set ignoring line breacks.\n",
    .options_help = "\t-n\tTransform in several columns.\n",
    .example = kEightPointExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
