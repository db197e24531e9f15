// ptk_normals: replaces the points of every acted-on set, a curve in the x-y
// plane, by the points moved along the curve's right-hand normal.
//
// At every point the derivative D is the central difference of its two
// neighbours (clamped at the ends of an open curve, cyclic with -closed). The
// point moves along D turned a quarter turn clockwise, (D[1], -D[0]), times a
// factor: -scale (the derivative's own length, scaled), or -distance / |D| so
// that every point moves by the same distance. A point whose derivative
// vanishes has no direction to move in and stays where it is. Only x and y
// are written, as "%lf %lf". Every set after the first is preceded by "&\n",
// besides the separator that the framework passes on.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "geometry/points.h"
#include "tools/common/surface_options.h"

using namespace ptk;

namespace {

// -distance, -scale, -outside and -closed (the curves are closed: the last
// point precedes the first).
using Options = SurfaceOptions;

struct State {
    int setcounter = 0;  // sets written so far; all but the first get a leading "&\n"
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    readSurfaceOptions(argc, argv, options, ClosedOptions::Curve);
}

void printSetPoints(Output& out, int dim, int n, SetView first) {
    if (state.setcounter > 0) out.write("&\n");
    ++state.setcounter;
    const double distance = options.distance;
    Point d = allocatePoint(dim);  // the derivative at point i, reused for every point of the set
    for (int i = 0; i < n; ++i) {
        const int prev = options.closed ? (i - 1 + n) % n : (i > 0 ? i - 1 : 0);
        const int next = options.closed ? (i + 1) % n : (i < n - 1 ? i + 1 : n - 1);
        calcDerivative(first[prev], first[i], first[next], d.data(), dim);
        double f = options.scale;
        if (distance != 0.0) {
            const double length = std::sqrt(d[0] * d[0] + d[1] * d[1]);
            f = length == 0.0 ? 0.0 : distance / length;
        }
        const double* p = first[i];
        out.f(p[0] + d[1] * f);
        out.put(' ');
        out.f(p[1] - d[0] * f);
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status: Version 1.0\tApr 28 1999\n",
    .description =
        "\tDraws a curve, which distance from the origin curve depends on the\n"
        "\tnormal vector.\n",
    .option_list = "closed distance scale ",
    .options_help =
        "\t-closed\tAssume, that the curves are closed.\n"
        "\t-distance double\tDistance between curve and normal curve.\n"
        "\t-scale double\tScale factor for length of normals.\n",
    .example =
        "-1 1.22465e-16\n-0.5 0.866025\n0.5 0.866025\n1 0\n&\n"
        "-1 1.22465e-16\n-0.5 -0.866025\n0.5 -0.866025\n1 -2.44929e-16\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
