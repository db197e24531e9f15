// ptk_add: adds the y values of all later curves onto the first curve,
// interpolating linearly at the first curve's x stations, and writes the
// sum as x y pairs at the end of the run.
//
// Algorithm: the first acted-on set is copied. For every later set P and
// every stored point with abscissa X: X equal to P[0].x adds P[0].y; X
// smaller leaves it; X larger looks for the first i >= 1 with X <= P[i].x
// and adds the linear interpolation between P[i-1] and P[i], or leaves the
// point when there is none (X beyond the curve's end). Comparisons are
// exact.
//
// The first such i is the first place where the running maximum of
// P[1].x .. P[i].x reaches X (not-a-number abscissae never do), and that
// running maximum only grows, so it is found by binary search: n log n per
// set, with the same result as a scan for curves in any order.
#include <algorithm>
#include <limits>
#include <vector>

#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct State {
    int used_dim = 2;             // the run's dimension once it is known
    PointSet points;              // the copy of the first curve
    int points_num_points = -1;   // its point count; -1 until it is stored
    std::vector<double> reach;    // per set: reach[i] = max of P[1].x .. P[i].x (reach[0] unused)
};

State state;

int setSpecialDim(int, char**, int dim) {
    state.used_dim = dim;
    if (dim < 2) msg("#%s: Warning: Dimension is less than 2\n", getToolName().c_str());
    return dim;
}

double yOf(const double* p, int dim) { return dim > 1 ? p[1] : 0.0; }

void addCurve(int dim, int count, SetView curve) {
    State& s = state;
    std::vector<double>& reach = s.reach;
    reach.assign(static_cast<size_t>(count), 0.0);
    double running = -std::numeric_limits<double>::infinity();
    for (int i = 1; i < count; ++i) {
        if (curve[i][0] > running) running = curve[i][0];
        reach[i] = running;
    }
    const double x0 = curve[0][0];
    for (int k = 0; k < s.points_num_points; ++k) {
        double* q = s.points[k];
        const double X = q[0];
        if (X == x0) {
            q[1] += yOf(curve[0], dim);
        } else if (X > x0) {
            const auto found = std::lower_bound(reach.begin() + 1, reach.end(), X);
            if (found == reach.end()) continue;
            const int i = static_cast<int>(found - reach.begin());
            const double* a = curve[i - 1];
            const double* b = curve[i];
            const double ya = yOf(a, dim);
            q[1] += ya + (X - a[0]) * (yOf(b, dim) - ya) / (b[0] - a[0]);
        }
    }
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    State& s = state;
    if (s.points_num_points < 0) {
        // Room for y also on one-coordinate data, where it reads 0.0.
        s.points = allocatePoints(count, s.used_dim);
        for (int i = 0; i < count; ++i) std::copy(first[i], first[i] + s.used_dim, s.points[i]);
        s.points_num_points = count;
        return;
    }
    addCurve(dim, count, first);
}

void printFooter(Output& out) {
    const State& s = state;
    for (int k = 0; k < s.points_num_points; ++k) {
        const double* q = s.points[k];
        out.g(q[0]);
        out.put(' ');
        out.g(s.used_dim > 1 ? q[1] : 0.0);
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tAdd's the y-values of all curves to the first curve.\n"
        "\tIf the x-stations do not match in the different sets,\n"
        "\tthe curves will be interpolated linear. All curves must\n"
        "\tbe sorted. in the same direction.\n"
        "\tPoints that lie not inside the interval, that\n"
        "\tis given by the first curves start and end point\n"
        "\twill be ignored.\n",
    .example = "1 2\n3 4\n5 6\n8 9\n10 11\n&\n0 1\n2 3\n3 4\n4 9\n6 4\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
