// ptk_scale: fits one coordinate into a range and scales the others by the
// same factor, so that the object keeps its aspect ratio; per-coordinate
// factors multiply the result.
#include <algorithm>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

struct Options {
    Point scale;                   // factor per coordinate
    double range[2] = {0.0, 0.0};  // low, high end of the one range
    int coordinate = -1;           // the coordinate fitted into the range; -1: none
};
// Extremes of the range coordinate over every acted-on set so far; never
// reset within a run, so each set is fitted together with the sets before it.
struct State {
    double minimum = 3.4028234663852886e+38;
    double maximum = -3.4028234663852886e+38;
};
Options options;
State state;

// Only one range holds: a later range option replaces an earlier one.
void readRange(int argc, char** argv, const std::string& option, int c) {
    double low = 0.0, high = 0.0;
    if (!readCoordinateRange(argc, argv, option, low, high)) return;
    if (options.coordinate >= 0) msg("More than one range specified!\nFirst specifikation will beoverwritten\n");
    options.coordinate = c;
    options.range[0] = low;
    options.range[1] = high;
}

int setSpecialDim(int argc, char** argv, int dim) {
    settings.allow_dimension_less = 1;
    double factor = 1.0;
    getArgValue(argc, argv, "-scale", "%lf", &factor);
    options.scale = allocatePoint(dim);
    for (int i = 0; i < dim; ++i) options.scale[i] = factor;
    for (int i = 0; i < dim; ++i) {
        readRange(argc, argv, coordinateOption("-r%d", i), i);
        readCoordinateValue(argc, argv, coordinateOption("-s%d", i), options.scale[i]);
    }
    readRange(argc, argv, "-r", 0);
    // "-rx" whatever the dimension, the other letters for the coordinates the
    // points have.
    for (int i = 0; i < std::max(1, std::min(dim, 3)); ++i) readRange(argc, argv, prefixedLetterOption("-r", i), i);
    for (int i = 0; i < std::min(dim, 3); ++i)
        readCoordinateValue(argc, argv, prefixedLetterOption("-s", i), options.scale[i]);
    return dim;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int c = options.coordinate;
    double f = 1.0;
    if (c >= 0) {
        for (int i = 0; i < count; ++i) {
            if (first[i][c] < state.minimum) state.minimum = first[i][c];
            if (first[i][c] > state.maximum) state.maximum = first[i][c];
        }
        f = (options.range[1] - options.range[0]) / (state.maximum - state.minimum);
    }
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            if (j == c)
                out.g((options.range[0] + (p[j] - state.minimum) * f) * options.scale[j]);
            else
                out.g(p[j] * f * options.scale[j]);
            out.put(' ');
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description =
        "\tScaling of the object either by giving a range for\n"
        "\tone coordinate (-r...) or by specifying a scale factor\n"
        "\t(-sx ...) \n"
        "\tIf -r options and -s... options are given -r.\n"
        "\tvalues will be evaluated first.\n"
        "\tThe range can only specified for one coordinate.\n",
    .option_list = "r rx ry rz r0 r1 ...rn sx sy sz s0 s1 ...sn",
    .options_help =
        "\t-scale double\tScale_factor for all coordinates.\n"
        "\t-r double double\tRange in x- direction.\n\n"
        "\t-r0 double double\tRange 1.direction (x).\n"
        "\t-r1 double double\tRange 2.direction(y).\n"
        "\t-rn double double\tRange n.direction.\n\n"
        "\t-s0 double\tScale factor 1.coordinate (x).\n"
        "\t-s1 double\tScale factor 2.coordinate(y).\n"
        "\t-sn double\tScale factor n.coordinate.\n\n"
        "\t-rx double double\tRange in x-direction.\n"
        "\t-ry double double\tRange in y-direction.\n"
        "\t-rz double double\tRange in z-direction.\n"
        "\t-sx double\tValue of scaling in x-direction.\n"
        "\t-sy double\tValue of scaling in y-direction.\n"
        "\t-sz double\tValue of scaling in z-direction.\n",
    .example = "0 0\n0 1\n&\n0 0\n1 0\n",
    .per_set_start_options = false,
    .reset = [] { resetState(options, state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
