// ptk_split_extremes: splits every acted-on set at the minimum and/or maximum
// of one coordinate; the split point ends one part and begins the next.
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
    std::string this_sep = "&";           // line written at a split (-splitsep), taken as typed
    int coord = 0;                        // coordinate whose extremes are sought
    std::string coord_option = "-coord";  // the option that chose coord, for the error message
    int split_mode = 1;                   // 0 minimum, 1 maximum, 2 both
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    options.this_sep = readSplitSeparator(argc, argv);
    getArgValue(argc, argv, "-coord", "%d", &options.coord);
    readLetterCoordinate(argc, argv, options.coord, &options.coord_option);
    if (getArgNo(argc, argv, "-min")) options.split_mode = 0;
    if (getArgNo(argc, argv, "-max")) options.split_mode = 1;
    if (getArgNo(argc, argv, "-minmax")) options.split_mode = 2;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    checkCoordinate(options.coord_option.c_str(), options.coord, dim);
    int hi = 0;
    if (count >= 3) {
        // The first of equal extremes wins.
        int imax = 0, imin = 0;
        for (int i = 1; i < count; ++i) {
            const double v = first[i][options.coord];
            if (v > first[imax][options.coord])
                imax = i;
            else if (v < first[imin][options.coord])
                imin = i;
        }
        int lo = 0;
        if (options.split_mode == 0) {
            hi = imin;
        } else if (options.split_mode == 1) {
            hi = imax;
        } else {
            hi = imax > imin ? imax : imin;
            lo = imax > imin ? imin : imax;
            writeFixedPoints(out, first, dim, 0, lo);
            writeSplitLine(out, options.this_sep);
        }
        writeFixedPoints(out, first, dim, lo, hi);
        writeSplitLine(out, options.this_sep);
    }
    writeFixedPoints(out, first, dim, hi, count - 1);
}

const Tool tool = {
    .version = "Tool Status: Version 1.0\tApr 28 1999\n",
    .description = "\tSplits the curve at the extreme points\n",
    .options_help =
        "\t-x\t\tSplit at x-extremes (DEFAULT).\n"
        "\t-y\t\tSplit at y-extremes.\n"
        "\t-z\t\tSplit at z-extremes.\n"
        "\t-coord int\tSplit at extremes of this coordinate.\n"
        "\t-min\t\tSplit at minimum value.\n"
        "\t-max\t\tSplit at maximum value (DEFAULT).\n"
        "\t-minmax\t\tSplit at minimum and maximum value.\n"
        "\t-splitsep string\tSeparator at split positions ('&' Default)\n",
    .example = kOneSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
