// ptk_number: writes a running point number in front of every point.
#include "framework/args.h"
#include "framework/driver.h"

using namespace ptk;

namespace {

struct Options {
    int offset = 0;  // the number of the first interval point of every set (-n)
};
Options options;

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-n", "%d", &options.offset); }

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i < count; ++i) {
        // Counted in a wider type, so an offset near the largest int goes on
        // counting instead of overflowing.
        out.printf("%lld ", static_cast<long long>(options.offset) + i);
        out.point(first[i], dim);
    }
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description = "\tWrites point numbers in the first column.\n",
    .options_help = "\t-n int\t Offset for index\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
