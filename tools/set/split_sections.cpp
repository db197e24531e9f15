// ptk_split_sections: splits every acted-on set wherever one coordinate
// changes by more than a tolerance between neighbours.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/coordinate_options.h"
#include "tools/common/coordinates.h"
#include "tools/common/split_output.h"

using namespace ptk;

namespace {

struct Options {
    float eps = 0;                    // tolerance of the comparison (-eps)
    int sec = 0;                      // coordinate compared
    std::string sec_option = "-sec";  // the option that chose sec, for the error message
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-eps", "%f", &options.eps);
    getArgValue(argc, argv, "-sec", "%d", &options.sec);
    readLetterCoordinate(argc, argv, options.sec, &options.sec_option);
}

// The numbered options -0, -1, ... exist only once the dimension is known;
// they come last, so they win, and the largest one given wins.
int setSpecialDim(int argc, char** argv, int dim) {
    readNumberedCoordinate(argc, argv, dim, options.sec, &options.sec_option);
    return dim;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    checkCoordinate(options.sec_option.c_str(), options.sec, dim);
    const double tolerance = options.eps;
    const int c = options.sec;
    // A change of exactly the tolerance stays in the section.
    writeSplitParts(out, first, dim, count, false, [&](int i) {
        return i >= 1 && (first[i - 1][c] > first[i][c] + tolerance || first[i - 1][c] < first[i][c] - tolerance);
    });
}

const Tool tool = {
    .version = "Tool Status: Version 2\tApr 28 1999\n",
    .description =
        "\tSplits the sets into sets with constant x-values.\n"
        "\t(It can be specified to take other coordinates\n"
        "\tinstead.)\n",
    .option_list = "sec x y z 0 1 ... n eps",
    .options_help =
        "\t-sec int\tIndex of which of coordinate shall be compared.\n"
        "\t-x\tSplit on constant x-coordinate.\n"
        "\t-y\tSplit on constant y-coordinate.\n"
        "\t-z\tSplit on constant z-coordinate.\n"
        "\t-0\tSplit on constant coordinate index 0 (= x-coord).\n"
        "\t-1\tSplit on constant coordinate index 1 (= y-coord).\n"
        "\t...\t\n"
        "\t-1\tSplit on constant coordinate index n.\n"
        "\t-eps float\tAccuracy used to compare the coordinate value.\n",
    .example = kOneSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
