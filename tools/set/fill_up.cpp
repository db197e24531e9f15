// ptk_fill_up: pads every set to a common number of points by repeating its
// last point.
#include "framework/args.h"
#include "framework/driver.h"

using namespace ptk;

namespace {

struct Options {
    int number_of_points = -1;  // the target count (-n); -1 until known
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.number_of_points);
    getArgNo(argc, argv, "-nowarning");  // accepted; a longer set is never warned about
}

// Without "-n" the first acted-on set fixes the target for the whole run.
void printSetHeader(Output&, int, int count, SetView) {
    if (options.number_of_points == -1 && count >= 0) options.number_of_points = count;
}

// The padding comes after everything written for the set, the points behind
// the interval included.
void printSetFooter(Output& out, int dim, int count, SetView first) {
    if (count < 1 || count >= options.number_of_points) return;
    for (int i = count; i < options.number_of_points; ++i) out.point(first[count - 1], dim);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description =
        "\tFills up the set to a given number, so that all sets have"
        "\tthe same number of points. If no number of points is specified,\n"
        "\tthe number of the first set will be taken. To fill up,\n"
        "\tthe last point will be copied. No points will be deleted\n"
        "\tif the number of points is larger then the given number.\n"
        "\tIn this case a warning will be printet (unless turned of).\n",
    .option_list = "n",
    .options_help =
        "\t-n int\t\tNumber of points.\n"
        "\t-nowarning\tPrint no warning, if the number of points is to small.\n",
    .example = "1 0\n3 4\n5 2\n8 9\n10 3\n&\n0 1\n2 3\n3 4\n4 9\n&\n0 1\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetHeader = printSetHeader,
    .printSetPoints = plainPrintSetPoints,
    .printSetFooter = printSetFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
