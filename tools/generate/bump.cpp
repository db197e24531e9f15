// ptk_bump: adds a smooth bump to the acted-on points: the bump profile,
// evaluated at a point's x (coordinate 0), is added to the chosen
// coordinates (-b0, -b1, ...; by default y).
//
// The profile is 0 outside the open interval (x1, x3), rises from 0 at x1 to
// the height y at x2 and falls back to 0 at x3. Both flanks are quintic
// pieces of the shape function arc2 with zero end slopes; the rising one
// starts with zero second derivative, the falling one ends with it, and the
// curvature parameter sets the second derivative at the top (-8 fx with
// respect to x on the rising side, scaled by (w2 / w1)^2 on the falling one).
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "shapes/libQ61.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

struct Options {
    double x1 = 0.0;  // start of the bump (-x1)
    double x2 = 0.5;  // position of the maximum (-x2; default the middle of x1, x3)
    double x3 = 1.0;  // end of the bump (-x3)
    double y = 0.25;  // height (-y; default half the distance from x2 to x3)
    double fx = 0.0;  // curvature at the maximum (-curvature, -curv)
};
struct State {
    std::vector<char> do_bump;  // per coordinate: whether the bump is added to it
};
Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    getArgValue(argc, argv, "-x1", "%lf", &o.x1);
    getArgValue(argc, argv, "-x3", "%lf", &o.x3);
    o.x2 = o.x1 + (o.x3 - o.x1) / 2.0;
    // The default height follows from the default top, whatever -x2 says.
    o.y = (o.x3 - o.x2) / 2.0;
    getArgValue(argc, argv, "-x2", "%lf", &o.x2);
    getArgValue(argc, argv, "-y", "%lf", &o.y);
    getArgValue(argc, argv, "-curvature", "%lf", &o.fx);
    getArgValue(argc, argv, "-curv", "%lf", &o.fx);
}

// The flags are looked up only for the coordinates the points have; others
// are reported as unknown.
int setSpecialDim(int argc, char** argv, int dim) {
    std::vector<char>& flags = state.do_bump;
    flags.assign(static_cast<size_t>(dim), 0);
    bool any = false;
    for (int i = 0; i < dim; ++i) {
        flags[static_cast<size_t>(i)] = getArgNo(argc, argv, coordinateOption("-b%d", i).c_str()) != 0;
        any = any || flags[static_cast<size_t>(i)];
    }
    if (dim >= 2 && !any) flags[1] = 1;
    return dim;
}

// The bump profile at x.
double bump(double x1, double x2, double x3, double y, double fx, double x) {
    if (x2 <= x1 || x <= x1 || x >= x3) return 0.0;
    const double w1 = x2 - x1;
    const double w2 = x3 - x2;
    if (x <= x2) return arc2(y, 0, 0, 0, -8 * fx * w1 * w1, (x - x1) / w1);
    return y - arc2(y, 0, 0, 8 * fx * std::pow(w2, 4) / (w1 * w1), 0, (x - x2) / w2);
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const Options& o = options;
    const std::vector<char>& flags = state.do_bump;
    const int flagged = std::min(dim, static_cast<int>(flags.size()));
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        // Evaluated at the unshifted x, also when x itself gets the bump.
        const double lift = bump(o.x1, o.x2, o.x3, o.y, o.fx, p[0]);
        for (int j = 0; j < dim; ++j) {
            out.g(j < flagged && flags[static_cast<size_t>(j)] ? p[j] + lift : p[j]);
            out.put(' ');
        }
        out.put('\n');
    }
}

void printToolOptionsDescription(Output& out) {
    const Options& o = options;
    out.write("\t-x1 double\tx-start value for bump (Default: ");
    out.f(o.x1);
    out.write(").\n\t-x2 double\tx-value for maximum (Default: x1+ (x3-x1)/2).\n");
    out.write("\t-x3 double\tx-end value for bump (Default: ");
    out.f(o.x3);
    out.write(").\n\t-y double\ty-value for maximum (Default: ");
    out.f(o.y);
    out.write(").\n\t-curvature double\tCurvature iat maximum (Default: ");
    out.f(o.fx);
    out.write(
        ").\n"
        "\t-b0 \t\t\tAdd bump to 0. coordinate.\n"
        "\t-b1 \t\t\tAdd bump to 1. coordinate.\n"
        "\t .\n"
        "\t .\n"
        "\t-bn \t\t\tAdd bump to n. coordinate.\n\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description = "\tAdding a bump to a curve.\n",
    .option_list = "x1 x2 x3 y curvature 0 1 .. n ",
    .example = "-1 1\n0 1\n0.1 1\n0.2 1\n0.3 1\n0.4 1\n0.5 1\n0.6 1\n0.7 1\n0.8 1\n0.9 1\n1.0 1\n2.0 1\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
