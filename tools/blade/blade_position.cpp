// ptk_blade_position: rotates, scales and shifts a blade section.
//
// Algorithm, per point: the offset from the origin (-x, -y) is turned
// clockwise by the angle (degrees), scaled by the factor and added to the
// origin moved by (-dx, -dy). Only x and y are written.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

// Radians from degrees as the suite converts them.
constexpr double kPi = 3.14159265;

struct Options {
    double scale_factor = 1.0;  // scale about the origin (-scale)
    double dx = 0.0;            // the result moves by -dx in x (-dx)
    double dy = 0.0;            // the result moves by -dy in y (-dy)
    double origx = 0.0;         // origin of rotation and scaling (-x)
    double origy = 0.0;         // (-y)
    double sa = 0.0;            // sine of the rotation angle (-angle)
    double ca = 1.0;            // its cosine
};

Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-scale", "%lf", &options.scale_factor);
    double angle = 0.0;
    getArgValue(argc, argv, "-angle", "%lf", &angle);
    options.sa = std::sin(angle * kPi / 180);
    options.ca = std::cos(angle * kPi / 180);
    getArgValue(argc, argv, "-dx", "%lf", &options.dx);
    getArgValue(argc, argv, "-dy", "%lf", &options.dy);
    getArgValue(argc, argv, "-x", "%lf", &options.origx);
    getArgValue(argc, argv, "-y", "%lf", &options.origy);
}

// Only x and y are used.
int setSpecialDim(int, char**, int dim) {
    if (settings.warnings) {
        if (dim < 2) msg("Warning: Thickness: Dimension set to 2.");
        if (dim > 2) msg("Warning: Thickness: Dimension reduced to 2.");
    }
    return 2;
}

void printSetPoints(Output& out, int, int count, SetView first) {
    const Options& o = options;
    for (int i = 0; i < count; ++i) {
        const double px = first[i][0] - o.origx;
        const double py = first[i][1] - o.origy;
        out.g((o.origx - o.dx) + (px * o.ca + py * o.sa) * o.scale_factor);
        out.put(' ');
        out.g((o.origy - o.dy) + (-px * o.sa + py * o.ca) * o.scale_factor);
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description =
        "\tChange the blade position according to the scale facter,\n"
        "\tthe angle and the difference in the nose point.\n"
        "\tAll values are relative to the chord length that must\n"
        "\tbe defined in the first set.\n",
    .option_list = "scale angle dx dy",
    .options_help =
        "\t-scale double\tScalefactor in percent.\n"
        "\t-dx double\tNew Nose x-coordinate. If not specified, x1 coordinate will be taken.\n"
        "\t-dy double\tNew Nose y-coordinate. If not specified, y1 coordinate will be taken.\n"
        "\t-angle double\tRotation for blade in degree.\n"
        "\t-x double\tOrigin for rotation.\n"
        "\t-y double\tOrigin for rotation.\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
