// ptk_bspline: takes the acted-on points of every set as the control polygon
// of a uniform B-spline curve of degree r and writes samples of the curve in
// their place.
//
// Knots are integers one apart, U(k) = k - r + 1, and the polygon is padded
// by repeating its first and last point (tools/common/uniform_bspline.h), so
// the curve starts at the first point. The n spans i = r-1 .. n+r-2 cover the
// parameters [0; n]; each is sampled -n times from its start (its end is the
// next span's start), and every sample is evaluated with de Boor's algorithm,
// coordinate by coordinate, on the r+1 slots that span i reads:
// O(n * dense * dim * r^2) per set.
#include <vector>

#include "framework/driver.h"
#include "framework/output.h"
#include "tools/common/uniform_bspline.h"

using namespace ptk;

namespace {

struct Options {
    int dense = 10;  // samples per span (-n)
    int degree = 3;  // degree r of the B-spline (-r)
};

Options options;

// de Boor's algorithm for span i at t on the slots i-r+1 .. i+1, held in
// Q[0] .. Q[r]; the curve value ends in Q[r] (slot i+1).
int de_boor(double* Q, double t, long long i, int r) {
    const long long base = i - r + 1;
    for (long long m = 1; m <= r; ++m) {
        for (long long k = i + 1; k >= i + m - r + 1; --k) {
            const double upper = uniformKnot(k + r - m, r);
            const double alpha = (upper - t) / (upper - uniformKnot(k - 1, r));
            Q[k - base] = alpha * Q[k - 1 - base] + (1.0 - alpha) * Q[k - base];
        }
    }
    return 1;
}

void printSetPoints(Output& out, int dim, int n, SetView first) {
    const int r = options.degree;
    const int dense = options.dense;
    if (dense <= 0) return;
    std::vector<double> Q = allocateSlots(r);
    for (long long i = r - 1; i <= static_cast<long long>(n) + r - 2; ++i) {
        const double low = uniformKnot(i, r);
        const double high = uniformKnot(i + 1, r);
        if (!(high > low)) continue;
        const long long base = i - r + 1;
        for (int j = 0; j < dense; ++j) {
            const double t = low + j * (high - low) / dense;
            for (int c = 0; c < dim; ++c) {
                for (long long k = base; k <= i + 1; ++k) Q[k - base] = first[get_index(n, r, k)][c];
                if (de_boor(Q.data(), t, i, r) != 1) msg(" Fehler im de_boor Algorithmus\n");
                out.g(Q[r]);
                out.put(' ');
            }
            out.put('\n');
        }
    }
}

void initSpecialArgs(int argc, char** argv) { readBSplineOptions(argc, argv, &options.dense, &options.degree); }

const Tool tool = {
    .version = "Tool Status: Version 1\tApr 28 1999\n",
    .description = "\tCalculates bspline curve. Input points\n\twill be taken as controlpoints for the de-boor algorithm.\n",
    .option_list = "n r",
    .options_help = "\t-n int\t number of points between to ctrl-points.\n\t-r int\t degree of bsplines\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
