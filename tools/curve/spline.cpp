// ptk_spline: replaces the acted-on points of each set by samples of the
// natural cubic spline through them. Every coordinate is splined on its own
// over one common parameter (the knots), so curves of any dimension work.
//
// Without -g the spline is sampled -n times, evenly over the knot range. With
// -g the knots are the x values of the points and the curve is evaluated at
// every x value of the file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

int num = 100;                 // samples per set (-n)
double eps = 0.0;              // a parameter this close to a knot is taken as the knot
int max_knots = 10000;         // capacity of the -g table (-m)
std::vector<double> xknot;     // x values of the -g file
int gn = 0;                    // number of values in xknot; > 0 selects the x-value mode
int parametrisierung = 0;      // 0 equidistant, 1 chord length, 2 |dx|, 3 dx^2
PointSet moments;              // row c: second derivatives of coordinate c at the knots
int min_i = -1;                // knot_value: knot snapped or clamped to, -1 inside the range
int setcounter = 0;            // sets handled so far
int search_hint = 0;           // where the last knot search ended: samples mostly move forward

// ---- Searches on the strictly increasing knots --------------------------

// First index in [lo, hi) where pred holds (pred false...false true...true),
// hi when there is none.
template <class Pred>
int firstTrue(int lo, int hi, Pred pred) {
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// First index in [0, n) for which pred holds, n when there is none, searched
// outwards from hint; consecutive samples thus cost O(1) each, a jump
// O(log distance).
template <class Pred>
int gallopFrom(int n, int hint, Pred pred) {
    hint = std::clamp(hint, 0, n);
    if (hint < n && pred(hint)) {
        int hi = hint, step = 1;
        for (;;) {
            const int j = hi - step;
            if (j < 0) return firstTrue(0, hi, pred);
            if (!pred(j)) return firstTrue(j + 1, hi, pred);
            hi = j;
            step *= 2;
        }
    }
    int lo = hint < n ? hint + 1 : 0, step = 1;
    for (;;) {
        const int j = lo + step - 1;
        if (j >= n) return firstTrue(lo, n, pred);
        if (pred(j)) return firstTrue(lo, j, pred);
        lo = j + 1;
        step *= 2;
    }
}

// The first knot at or beyond t (n when t lies beyond all, or is not a number).
int firstKnotNotBelow(int n, double t, const double* knots) {
    const int i = gallopFrom(n, search_hint, [&](int j) { return t <= knots[j]; });
    search_hint = i;
    return i;
}

// ---- The spline ----------------------------------------------------------

// Knot parameters of the points by the rule; in the x-value mode the x values.
void init_param(int n, ConstSetView points, int dim, int rule, double* knots) {
    if (n < 2 || dim == 0) return;
    if (gn > 0) {
        for (int i = 0; i < n; ++i) knots[i] = points[i][0];
        return;
    }
    knots[0] = 0.0;
    for (int i = 1; i < n; ++i) {
        double step = 1.0;
        switch (rule) {
            case 1: step = calcDistance(points[i - 1], points[i], dim); break;
            case 2: step = calcAbsDistanceX(points[i - 1], points[i], dim); break;
            case 3: step = calcSqrDistanceX(points[i - 1], points[i], dim); break;
            default: break;
        }
        knots[i] = knots[i - 1] + step;
    }
}

// Checks that the knots increase strictly and computes the moments of every
// coordinate (natural ends: M(0) = M(n-1) = 0). False when the set cannot be
// splined.
bool init_spline(int n, ConstSetView points, int dim, const double* knots) {
    if (n < 3) return false;
    for (int i = 0; i < n - 1; ++i) {
        if (!(knots[i + 1] - knots[i] > 0)) {
            msg("Spline: Offending knots[i] < knots[i+1]! Set : %d Point: %d: %g %g\n", setcounter, i, knots[i],
                dim > 1 ? points[i][1] : 0.0);
            return false;
        }
    }
    moments = allocatePoints(dim, n);
    std::vector<TridiagonalRow> rows(n);
    for (int c = 0; c < dim; ++c) {
        double* d = moments[c];
        d[0] = 0.0;
        d[n - 1] = 0.0;
        // The solver reduces the rows in place: every coordinate starts from
        // fresh coefficients.
        for (int i = 1; i < n - 1; ++i) {
            const double h0 = knots[i] - knots[i - 1];
            const double h1 = knots[i + 1] - knots[i];
            rows[i] = {h0, 2.0 * (knots[i + 1] - knots[i - 1]), h1};
            d[i] = 6.0 * ((points[i + 1][c] - points[i][c]) / h1 - (points[i][c] - points[i - 1][c]) / h0);
        }
        if (!solveGEVTridiagonal2(n, rows.data(), d)) return false;
    }
    return true;
}

// t snapped to a knot within eps, or clamped to the knot range; sets min_i.
double knot_value(int n, double t, const double* knots) {
    const double eps2 = eps * eps;
    if (eps2 > 0) {
        // The nearest knot by squared distance, the lowest index among equals.
        // The distances fall towards t from both sides, so the candidates are
        // the neighbours of t's place.
        const int pos = firstKnotNotBelow(n, t, knots);
        auto sqr = [&](int j) { return (t - knots[j]) * (t - knots[j]); };
        int nearest = -1;
        double d2 = 0.0;
        if (pos > 0) {
            nearest = pos - 1;
            d2 = sqr(nearest);
        }
        if (pos < n && (nearest < 0 || sqr(pos) < d2)) {
            nearest = pos;
            d2 = sqr(pos);
        }
        if (d2 < eps2) {
            if (nearest < pos) {
                // Knots below t that round to the same distance: the first wins.
                const double same = d2;
                nearest = gallopFrom(nearest + 1, nearest, [&](int j) { return sqr(j) <= same; });
            }
            min_i = nearest;
            return knots[nearest];
        }
    }
    if (t < knots[0]) {
        min_i = 0;
        return knots[0];
    }
    if (t > knots[n - 1]) {
        min_i = n - 1;
        return knots[n - 1];
    }
    min_i = -1;
    return t;
}

// Value of coordinate c of the spline at parameter t.
double evaluate_spline(int n, ConstSetView points, double t, int c, const double* knots) {
    t = knot_value(n, t, knots);
    if (min_i > 0) return points[min_i][c];
    // The interval [k(i), k(i+1)] that holds t: the first i with t <= k(i+1).
    const int i = std::clamp(firstKnotNotBelow(n, t, knots) - 1, 0, n - 2);
    const double* M = moments[c];
    const double y0 = points[i][c];
    const double y1 = points[i + 1][c];
    const double h = knots[i + 1] - knots[i];
    const double u = t - knots[i];
    const double s = (y1 - y0) / h - (2.0 * M[i] + M[i + 1]) * h / 6.0;
    return y0 + s * u + M[i] * u * u / 2.0 + (M[i + 1] - M[i]) * u * u * u / (6.0 * h);
}

// The j-th of num even steps over the distance d; one sample sits at the start.
double sampleStep(double d, int j) { return num > 1 ? d * j / (num - 1) : d * j; }

// Fewer than three points: the straight line from the first to the last.
void printLine(Output& out, int dim, int n, ConstSetView points) {
    if (settings.warnings) out.write("#Spline: Number of points for splining should be 3.\n");
    for (int j = 0; j < num; ++j) {
        for (int c = 0; c < dim; ++c) {
            out.g(points[0][c] + sampleStep(points[n - 1][c] - points[0][c], j));
            out.put(' ');
        }
        out.put('\n');
    }
}

void printSetPoints(Output& out, int dim, int n, SetView first) {
    const ConstSetView points = first;
    if (n < 3) {
        printLine(out, dim, n, points);
        ++setcounter;
        return;
    }
    std::vector<double> knots = allocateScalar(n);
    init_param(n, points, dim, parametrisierung, knots.data());
    const bool splined = init_spline(n, points, dim, knots.data());
    ++setcounter;
    if (!splined) return;  // the message names the knots; nothing to sample
    const double* k = knots.data();
    search_hint = 0;
    if (gn > 0) {
        for (int j = 0; j < gn; ++j) {
            const double x = xknot[j];
            out.g(x);
            out.put(' ');
            const int i = firstKnotNotBelow(n, x, k);  // first point with x <= its x
            for (int c = 1; c < dim; ++c) {
                if (i == 0)
                    out.g(points[0][c]);
                else if (i == n)
                    out.g(points[n - 1][c]);
                else
                    out.g(evaluate_spline(n, points, x, c, k));
                out.put(' ');
            }
            out.put('\n');
        }
        return;
    }
    for (int j = 0; j < num; ++j) {
        const double t = k[0] + sampleStep(k[n - 1] - k[0], j);
        for (int c = 0; c < dim; ++c) {
            out.g(evaluate_spline(n, points, t, c, k));
            out.put(' ');
        }
        out.put('\n');
    }
}

// One number a line: a line that begins with a number adds it to the table.
void readKnotFile(const char* name) {
    std::ifstream in;
    std::error_code ec;
    if (!std::filesystem::is_directory(name, ec)) in.open(name);
    if (!in.is_open()) {
        msg("%s\t: Error while opening <%s> for reading!\n", getToolName().c_str(), name);
        fatal(-1);
    }
    try {
        std::string line;
        while (gn < max_knots && std::getline(in, line)) {
            double x = 0.0;
            if (std::sscanf(line.c_str(), "%lf", &x) == 1) {
                xknot.push_back(x);
                ++gn;
            }
        }
    } catch (const std::bad_alloc&) {
        msg("%s : Out of memory!!\n", getToolName().c_str());
        fatal(-1);
    }
}

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-m", "%d", &max_knots);
    getArgValue(argc, argv, "-eps", "%lf", &eps);
    if (const char* name = getArgString(argc, argv, "-g"))
        readKnotFile(name);
    else
        getArgValue(argc, argv, "-n", "%d", &num);
    // The first rule present decides; the ones after it are not looked up.
    if (getArgNo(argc, argv, "-arc"))
        parametrisierung = 1;
    else if (getArgNo(argc, argv, "-chord"))
        parametrisierung = 1;
    else if (getArgNo(argc, argv, "-normx"))
        parametrisierung = 3;
    else if (getArgNo(argc, argv, "-absx"))
        parametrisierung = 2;
    else
        getArgNo(argc, argv, "-equi");
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-g name\t\tFile for the knots. (Default: equidistant knots)\n");
    out.printf("\t-n int\t\tNumber of points to be splined. (Default: %d)\n", num);
    out.printf("\t-eps double\tAccuracy for taking known points. (Default: %g)\n", eps);
    out.write("\tParametrization:\n");
    out.write("\t-chord\t\tUsing chordal parametrization, which is an\n");
    out.write("\t\t\t\tapproximation to the arclength.\n");
    out.write("\t-arc\t\tSame as -chord.\n");
    out.write("\t-normx\t\tUsing (x[i+1]-x_[i])*(x[i+1]-x_[i])\n\t\t\tas knots.\n");
    out.write("\t-absx\t\tUsing (x[i+1]-x_[i])*(x[i+1]-x_[i])\n\t\t\tas knots.\n");
    out.write("\t-equi\t\tUsing equidistant spacing between as knots (Default).\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.7\tApr 28 1999\n",
    .description =
        "\tSplining 2 or 3D point data.\n"
        "Different parmetrizations can be chosen.\n"
        "\tAll points must be distinct.\n",
    .option_list = "eps g n arc chord normx absx equi",
    .example = kTwoSetExample,
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
