// ptk_smooth: smooths one coordinate of the acted-on points of every set.
//
// The smoothed values r solve a penalised least-squares problem: they stay
// close to the input values y, each point weighted by w, while the squares of
// the m-th differences of consecutive smoothed values stay small. With the
// first point held fixed, the unknowns r(1) .. r(N) (N = n-1) solve
//
//     (W/lambda + D'D) r = W y / lambda,
//
// W the diagonal of the weights and D the m-th backward differences that end
// at points m+1 .. N. The matrix is symmetric with bandwidth m, so it is
// assembled as a band, factorised as L D L' without pivoting and solved by
// forward and back substitution: O(n m^2) per set. A zero or non-finite pivot
// leaves the set unsmoothed (with a warning) rather than writing garbage.
//
// The work is done in printSetFooter, so the smoothed interval comes out after
// the points that follow it; printSetPoints writes nothing.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/output.h"
#include "geometry/points.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

// Weight rules besides "coordinate k" (k >= 0) and "difference of coordinate
// k between the neighbours" (kDifferenceBase - k, so <= -10).
constexpr int kSquareWeights = -1;
constexpr int kEuclidianWeights = -2;
constexpr int kEqualWeights = -3;
constexpr int kDifferenceBase = -10;

struct Options {
    // 1: the last point of the interval gets its input value back afterwards.
    int end_pointInterpolation = 1;
    // Order m of the differences, 1 .. 5.
    int differences = 2;
    // The smoothed coordinate, counted from 0.
    int smoothed_coordinate = 1;
    // Smoothing factor; it divides the weights, so larger is smoother.
    double lambda = 2.0;
    // Weight rule: k >= 0 coordinate k; -1 square; -2 euclidian; -3 equal;
    // k' <= -10 difference of coordinate -(k'+10); -4 .. -9 illegal.
    int weights_mode = kEuclidianWeights;
};

Options options;

// Coordinate k of p, 0.0 beyond the points' coordinates.
double coordinate(const double* p, int k, int dim) { return k >= 0 && k < dim ? p[k] : 0.0; }

// The weight of point i by the rule; neighbours are clamped at the ends.
double weightOf(ConstSetView points, int i, int n, int dim) {
    const int next = i + 1 < n ? i + 1 : i;
    const int prev = i > 0 ? i - 1 : 0;
    const int mode = options.weights_mode;
    if (mode >= 0) return coordinate(points[i], mode, dim);
    if (mode == kSquareWeights)
        return calcDistance2(points[next], points[i], dim) + calcDistance2(points[i], points[prev], dim);
    if (mode == kEuclidianWeights)
        return calcDistance(points[next], points[i], dim) + calcDistance(points[i], points[prev], dim);
    if (mode == kEqualWeights) return 1.0;
    if (mode <= kDifferenceBase) {
        const int k = -(mode - kDifferenceBase);
        return coordinate(points[next], k, dim) - coordinate(points[prev], k, dim);
    }
    msg("Warning: illegal weights mode %d !\n", mode);
    return 1.0;
}

// c(j) = (-1)^j C(m, j), j = 0 .. m: the coefficients of the m-th backward
// difference, built by differencing (1, 0, .., 0) m times.
void pascalrow(std::vector<double>& c, int m) {
    for (double& v : c) v = 0.0;
    c[0] = 1.0;
    for (int k = 0; k < m; ++k)
        for (int j = m; j >= 1; --j) c[j] = c[j] - c[j - 1];
}

// Where the factorisation met a pivot it cannot divide by.
struct Breakdown {
    int row = 0;
    double pivot = 0.0;
};

// Solves the band system for r(1) .. r(N); r(0) is left to the caller. False
// (with the row in *failed) when a pivot is zero or not finite.
bool asmooth(const std::vector<double>& w, const std::vector<double>& y, std::vector<double>& r,
             const std::vector<double>& c, double lambda, int N, int m, Breakdown* failed) {
    if (N < 1) return true;
    // v(k) = 1 for the differences that end at k and stay clear of point 0.
    std::vector<int> v = allocateInt(N + m + 1);
    for (int k = 1; k <= N + m; ++k) v[k] = (m < k && k <= N) ? 1 : 0;

    // Row i holds matrix row i from the diagonal (column 0) rightwards.
    PointSet B = allocatePoints(N + 1, m + 1);
    for (int i = 1; i <= N; ++i) {
        const int last = std::min(N - i, m);
        for (int l = 0; l <= last; ++l) {
            double b = l == 0 ? w[i] / lambda : 0.0;
            for (int j = l; j <= m; ++j) b += v[i + j] * c[j] * c[j - l];
            B[i][l] = b;
        }
    }

    // L D L' in place: B(i,0) becomes d(i), B(i,l) the entry of L below it.
    for (int i = 1; i <= N; ++i) {
        double d = B[i][0];
        for (int k = std::max(1, i - m); k < i; ++k) d -= B[k][0] * B[k][i - k] * B[k][i - k];
        if (d == 0.0 || !std::isfinite(d)) {
            *failed = {i, d};
            return false;
        }
        B[i][0] = d;
        const int last = std::min(i + m, N);
        for (int j = i + 1; j <= last; ++j) {
            double e = B[i][j - i];
            for (int k = std::max(1, j - m); k < i; ++k) e -= B[k][0] * B[k][i - k] * B[k][j - k];
            B[i][j - i] = e / d;
        }
    }

    for (int i = 1; i <= N; ++i) {
        double x = w[i] * y[i] / lambda;
        for (int k = std::max(1, i - m); k < i; ++k) x -= r[k] * B[k][i - k];
        r[i] = x;
    }
    for (int i = N; i >= 1; --i) {
        double x = r[i] / B[i][0];
        const int last = std::min(i + m, N);
        for (int j = i + 1; j <= last; ++j) x -= r[j] * B[i][j - i];
        r[i] = x;
    }
    return true;
}

// Smooths y into r with the first point fixed.
bool gensmooth(const std::vector<double>& w, const std::vector<double>& y, std::vector<double>& r, double lambda,
               int N, int m, Breakdown* failed) {
    std::vector<double> c = allocateScalar(m + 1);
    pascalrow(c, m);
    r[0] = y[0];
    return asmooth(w, y, r, c, lambda, N, m, failed);
}

void printSetFooter(Output& out, int dim, int n, SetView first) {
    if (n <= 0) return;
    const ConstSetView points = first;
    const int s = options.smoothed_coordinate;
    // A coordinate the points do not have: nothing to smooth, nothing to read.
    if (s < 0 || s >= dim) {
        printPointSet(out, points, dim, 0, n);
        return;
    }
    std::vector<double> y = allocateScalar(n);
    std::vector<double> w = allocateScalar(n);
    std::vector<double> r = allocateScalar(n);
    for (int i = 0; i < n; ++i) {
        y[i] = points[i][s];
        w[i] = weightOf(points, i, n, dim);
    }
    Breakdown failed;
    if (!gensmooth(w, y, r, options.lambda, n - 1, options.differences, &failed)) {
        if (settings.warnings)
            msg("%s: Warning: cannot smooth a set of %d points (pivot %g at point %d); written unchanged.\n",
                getToolName().c_str(), n, failed.pivot, failed.row);
        printPointSet(out, points, dim, 0, n);
        return;
    }
    if (options.end_pointInterpolation) r[n - 1] = points[n - 1][s];
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < dim; ++c) {
            out.g(c == s ? r[i] : points[i][c]);
            out.put(' ');
        }
        out.put('\n');
    }
}

// A weight coordinate the points do not have falls back to square weights.
int setSpecialDim(int, char**, int dim) {
    const int mode = options.weights_mode;
    if ((mode >= 0 && mode >= dim) || (mode <= kDifferenceBase && -(mode - kDifferenceBase) >= dim))
        options.weights_mode = kSquareWeights;
    return dim;
}

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-no_endpoint")) options.end_pointInterpolation = 0;
    getArgValue(argc, argv, "-diff", "%d", &options.differences);
    if (options.differences > 5) {
        msg("Warning: Only allowed to upto 5. difference!\n");
        options.differences = 5;
    }
    if (options.differences < 1) {
        msg("Warning: Taking 1. difference!\n");
        options.differences = 1;
    }
    // Later options override earlier ones.
    getArgValue(argc, argv, "-coord", "%d", &options.smoothed_coordinate);
    for (int c = 0; c <= 2; ++c)
        if (getArgNo(argc, argv, letterOption(c).c_str())) options.smoothed_coordinate = c;
    for (int c = 0; c <= 9; ++c)
        if (getArgNo(argc, argv, coordinateOption("-%d", c).c_str())) options.smoothed_coordinate = c;
    getArgValue(argc, argv, "-lambda", "%lf", &options.lambda);

    // The first weight option present decides; the ones after it are not looked up.
    if (getArgNo(argc, argv, "-equi")) {
        options.weights_mode = kEqualWeights;
    } else if (const int i = getArgNo(argc, argv, "-weight")) {
        getArgNoValue(argc, argv, i, "%d", &options.weights_mode);
    } else if (const int i = getArgNo(argc, argv, "-dweight")) {
        int k = 0;
        if (getArgNoValue(argc, argv, i, "%d", &k)) {
            // -k-10 in a wider type: the extreme k would overflow an int. The
            // rule then names a coordinate far beyond any point, as it would
            // without the clamp.
            const long long mode = -static_cast<long long>(k) + kDifferenceBase;
            options.weights_mode = mode < INT_MIN ? INT_MIN : static_cast<int>(mode);
        }
    } else if (getArgNo(argc, argv, "-square")) {
        options.weights_mode = kSquareWeights;
    } else if (getArgNo(argc, argv, "-euclidian")) {
        options.weights_mode = kEuclidianWeights;
    }
}

void printToolOptionsDescription(Output& out) {
    out.printf("\t-lambda double\tSmoothing factor. (Default: %g)\n", options.lambda);
    out.write("\t\t\t(Higher value is smoother)\n");
    out.printf("\t-diff int\tOrder of difference equation. (Default: %d)\n", options.differences);
    out.write("\t\t\t(Higher value is smoother. Value Range:1-5)\n");
    out.printf("\t-coord int\tCoordinate Number to be smoothed. (Default: %d)\n", options.smoothed_coordinate);
    out.write("\t-x\t\tSmooth x-coordinate (Same as -coord 0)\n");
    out.write("\t-y\t\tSmooth y-coordinate (Same as -coord 1)\n");
    out.write("\t-z\t\tSmooth z-coordinate (Same as -coord 2)\n");
    out.write("\t-1\t\tSmooth x-coordinate (Same as -coord 0)\n");
    out.write("\t-2\t\tSmooth y-coordinate (Same as -coord 1)\n");
    out.write("\t-3\t\tSmooth z-coordinate (Same as -coord 2)\n");
    out.write("\t-4\t\tSmooth 4th-coordinate (Same as -coord 4)\n");
    out.write("\t-N\t\tSmooth Nth-coordinate (Same as -coord nN\n");
    out.write("\t-weight int\tWeight coordinate number.\n");
    out.write("\t-dweight int\tDifference of coordinate pt[i+1]-pt[i-1].\n");
    out.write("\t-equi\tEquidistant weights.\n");
    out.write("\t-euclidian\tTake the euclidian length of polygon\n\t\t\tpt[i+1], pt[i], pt[i-1] as weights (DEFAULT).\n");
    out.write("\t-square\tTake the square length of polygon\n\t\t\tpt[i+1], pt[i], pt[i-1] as weights.\n");
    out.write("\t\t\t(Strong weights=>Curves not that smooth)\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description =
        "\tSmoothing and interpolation with any difference equation.\n"
        "\tThe smoothneth can be controled by the coeffecient lambda and \n"
        "\tby the order of differences taken.\n"
        "\tData can only be smoothed in one direction.\n"
        "\tDifferent weights can be used.\n",
    .option_list = " diff lambda coord x y z 0 1 2 3 4 5 ... weight dweight equi square euclidian",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetFooter = printSetFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
