// ptk_nurbs: takes the acted-on points of every set as the control polygon of
// a uniform rational B-spline curve (NURBS) of degree r and writes samples of
// the curve in their place. With -w the last coordinate of every control
// point is its weight (and is not written), otherwise every weight is 1.
//
// Knots and padding are those of ptk_bspline (tools/common/uniform_bspline.h).
// Each of the n spans is sampled -n times including both of its ends, so the
// joint of two spans comes out twice; with -n 1 a span is sampled once, at its
// start. Every sample is evaluated with the rational form of de Boor's
// algorithm, coordinate by coordinate: O(n * dense * dim * r^2) per set.
#include <vector>

#include "framework/driver.h"
#include "framework/output.h"
#include "tools/common/uniform_bspline.h"

using namespace ptk;

namespace {

struct Options {
    int dense = 10;      // samples per span (-n)
    int degree = 3;      // degree r of the B-spline (-r)
    int hasWeights = 0;  // 1 with -w: the last coordinate is the weight
};

Options options;

// The rational de Boor algorithm for span i at t on the slots i-r+1 .. i+1,
// values in Q[0] .. Q[r] and weights in W[0] .. W[r]; the curve value ends in
// Q[r], its weight in W[r].
int rational_de_boor(double* Q, double* W, double t, long long i, int r) {
    const long long base = i - r + 1;
    for (long long m = 1; m <= r; ++m) {
        for (long long k = i + 1; k >= i + m - r + 1; --k) {
            const double upper = uniformKnot(k + r - m, r);
            const double alpha = (upper - t) / (upper - uniformKnot(k - 1, r));
            const long long a = k - 1 - base, b = k - base;
            const double q = alpha * Q[a] * W[a] + (1.0 - alpha) * Q[b] * W[b];
            W[b] = alpha * W[a] + (1.0 - alpha) * W[b];
            Q[b] = q / W[b];
        }
    }
    return 1;
}

void printSetPoints(Output& out, int dim, int n, SetView first) {
    const int r = options.degree;
    const int dense = options.dense;
    if (dense <= 0) return;
    const int written = dim - options.hasWeights;
    std::vector<double> Q = allocateSlots(r);
    std::vector<double> W = allocateSlots(r);
    // Without a second sample there is no step: the one sample sits at the start.
    const int steps = dense > 1 ? dense - 1 : 1;
    for (long long i = r - 1; i <= static_cast<long long>(n) + r - 2; ++i) {
        const double low = uniformKnot(i, r);
        const double high = uniformKnot(i + 1, r);
        if (!(high > low)) continue;
        const long long base = i - r + 1;
        for (int j = 0; j < dense; ++j) {
            const double t = low + j * (high - low) / steps;
            for (int c = 0; c < written; ++c) {
                // The weights are filled again for every coordinate: the
                // evaluation overwrites them.
                for (long long k = base; k <= i + 1; ++k) {
                    const double* p = first[get_index(n, r, k)];
                    Q[k - base] = p[c];
                    W[k - base] = options.hasWeights ? p[dim - 1] : 1.0;
                }
                if (rational_de_boor(Q.data(), W.data(), t, i, r) != 1)
                    msg(" Fehler im rational_de_boor Algorithmus\n");
                out.g(Q[r]);
                out.put(' ');
            }
            out.put('\n');
        }
    }
}

void initSpecialArgs(int argc, char** argv) {
    readBSplineOptions(argc, argv, &options.dense, &options.degree);
    if (getArgNo(argc, argv, "-w")) options.hasWeights = 1;
}

void printExample(Output& out, int, char**) {
    out.printf(
        "@title \"%s:Use -w to use third column for weights.\"\n1 0 1\n3 4 2\n5 2 2\n8 9 10\n10 3 1\n&\n"
        "0 1 1 \n2 3 100\n3 4 1 \n4 9 1\n",
        getToolName().c_str());
}

const Tool tool = {
    .version = "Tool Status: Version 1.2\tApr 28 1999\n",
    .description =
        "\tCalculates nurbs curve. Input points\n\twill be taken as controlpoints for the de-boor algorithm.\n"
        "\tThe last cordinate row will be interpreted as\n"
        "\tweigths, if -w is set. Otherwise  pieces are equal weighted.\n",
    .option_list = "n r w",
    .options_help =
        "\t-n int\t number of points between to ctrl-points.\n"
        "\t-r int\t degree of nurbs\n"
        "\t-w int\t Use last column as weights.\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printExample = printExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
