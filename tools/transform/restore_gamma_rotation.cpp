// ptk_restore_gamma_rotation: rebuilds the third coordinate of points that
// were turned about the x axis by gamma and then projected onto the
// xy-plane: every point (x, y) becomes (x, y, -y tan(gamma)).
//
// Algorithm: cosine and sine of gamma are taken once, when the dimension is
// known; each point writes x, y and (-y * sin) / cos. The cosine is not
// tested: gamma at a right angle gives infinite or not-a-number values, as
// the arithmetic does. Further coordinates are dropped; data with one
// coordinate reads y as 0.0.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

// Degrees are converted with this value of pi.
constexpr double kDegreePi = 3.14159265;

struct State {
    double camma = 0.0;  // the angle in radians
    double cc = 1.0;     // its cosine
    double sc = 0.0;     // its sine
};

State state;

int setSpecialDim(int argc, char** argv, int dim) {
    if (settings.warnings && dim > 3) msg("Dimension has to be 2 or 3!\n");
    getArgValue(argc, argv, "-g", "%lf", &state.camma);
    double degrees = 0.0;
    if (getArgValue(argc, argv, "-gamma", "%lf", &degrees)) state.camma = degrees * kDegreePi / 180.0;
    state.cc = std::cos(state.camma);
    state.sc = std::sin(state.camma);
    return dim;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        const double y = dim > 1 ? p[1] : 0.0;
        out.g(p[0]);
        out.put(' ');
        out.g(y);
        out.put(' ');
        out.g((-y * state.sc) / state.cc);
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description = "\tReconstruct the third dimension from a rotation around\n\tthe x axis\n",
    .option_list = "c gamma",
    .options_help =
        "\t-g double\tGamma in arclength. Angle for rotation in yz-plane.\n"
        "\t-gamma double\tGamma in degree. Angle for rotation in yz-plane.\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
