// ptk_cut: keeps only the points inside a box of lower and upper bounds per
// coordinate.
#include <algorithm>
#include <cfloat>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

// The box, read once the dimension is known.
struct Options {
    Point x1;           // lower bound per coordinate
    Point x2;           // upper bound per coordinate
    int table_dim = 0;  // the coordinates the bounds have
};
Options options;

// The options of one coordinate: both bounds, the lower, the upper one.
void readBounds(int argc, char** argv, int j, const std::string& both, const std::string& lower,
                const std::string& upper) {
    const auto k = static_cast<size_t>(j);
    readCoordinateRange(argc, argv, both, options.x1[k], options.x2[k]);
    readCoordinateValue(argc, argv, lower, options.x1[k]);
    readCoordinateValue(argc, argv, upper, options.x2[k]);
}

// Options for a coordinate the points do not have are never looked up, so
// they are reported as unknown.
int setSpecialDim(int argc, char** argv, int dim) {
    options.table_dim = dim;
    options.x1 = allocatePoint(dim);
    options.x2 = allocatePoint(dim);
    const bool unit = getArgNo(argc, argv, "-unit") != 0;
    for (int j = 0; j < dim; ++j) {
        options.x1[static_cast<size_t>(j)] = unit ? 0.0 : -DBL_MAX;
        options.x2[static_cast<size_t>(j)] = unit ? 1.0 : DBL_MAX;
    }
    // The letters first (those of x always), then the numbers, which win.
    const int letters = std::max(1, std::min(dim, 3));
    for (int j = 0; j < letters; ++j)
        readBounds(argc, argv, j, letterOption(j), letterOption(j, "1"), letterOption(j, "2"));
    for (int j = 0; j < dim; ++j)
        readBounds(argc, argv, j, coordinateOption("-%d", j), coordinateOption("-%d1", j), coordinateOption("-%d2", j));
    return dim;
}

// Bounds are inclusive; a coordinate that is not a number lies outside.
bool inside(const double* p, int dim) {
    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        if (!(options.x1[k] <= p[j] && p[j] <= options.x2[k])) return false;
    }
    return true;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int tested = std::min(dim, options.table_dim);
    for (int i = 0; i < count; ++i)
        if (inside(first[i], tested)) printPoint(out, first[i], dim);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description = "\tCuts all points outside the specified area.\n",
    .option_list = "x x1 x2 y y1 y2 z z1 z2 0 01 02 1 11 12 ... n n1 n2",
    .options_help =
        "\t-unit\tSet Bounds to the unit -square.\n"
        "\t-x double double\tX-Bounds.\n"
        "\t-x1 double\tLower bound x-coordinate. (Default:-MAXDOUBLE)\n"
        "\t-x2 double\tUpper bound x-coordinate. (Default: MAXDOUBLE)\n"
        "\t-y double double\ty-Bounds.\n"
        "\t-y1 double\tLower bound y-coordinate.(Default:-MAXDOUBLE)\n"
        "\t-y2 double\tUpper bound y-coordinate. (Default: MAXDOUBLE)\n"
        "\t-z double double\tZ-Bounds.\n"
        "\t-z1 double\tLower bound z-coordinate.(Default:-MAXDOUBLE)\n"
        "\t-z2 double\tUpper bound z-coordinate. (Default: MAXDOUBLE)\n"
        "\t-0 double double\tX-Bounds.\n"
        "\t-01 double\tLower bound x-coordinate.(Default:-MAXDOUBLE)\n"
        "\t-02 double\tUpper bound x-coordinate. (Default: MAXDOUBLE)\n"
        "\t-1 double double\tY-Bounds.\n"
        "\t-11 double\tLower bound y-coordinate.(Default:-MAXDOUBLE)\n"
        "\t-12 double\tUpper bound y-coordinate. (Default: MAXDOUBLE)\n"
        "\t-n double double\tnth coordinate-Bounds.\n"
        "\t-n1 double\tLower bound n-coordinate.(Default:-MAXDOUBLE)\n"
        "\t-n2 double\tUpper bound n-coordinate. (Default: MAXDOUBLE)\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(options); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
