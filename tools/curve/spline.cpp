// ptk_spline: replaces the acted-on points of each set by samples of the
// natural cubic spline through them. Every coordinate is splined on its own
// over one common parameter (the knots), so curves of any dimension work.
//
// Without -g the spline is sampled -n times, evenly over the knot range. With
// -g the knots are the x values of the points and the curve is evaluated at
// every x value of the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/file_guard.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

struct Options {
    int num = 100;               // samples per set (-n)
    double eps = 0.0;            // a parameter this close to a knot is taken as the knot
    int max_knots = 10000;       // capacity of the -g table (-m)
    std::vector<double> xknot;   // x values of the -g file
    int gn = 0;                  // number of values in xknot; > 0 selects the x-value mode
    int parametrisierung = 0;    // 0 equidistant, 1 chord length, 2 |dx|, 3 dx^2
};

struct State {
    PointSet moments;            // row c: second derivatives of coordinate c at the knots
    int min_i = -1;              // knot_value: knot snapped or clamped to, -1 inside the range
    int setcounter = 0;          // sets handled so far
    int search_hint = 0;         // where the last knot search ended: samples mostly move forward
};

Options options;
State state;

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
    const int i = gallopFrom(n, state.search_hint, [&](int j) { return t <= knots[j]; });
    state.search_hint = i;
    return i;
}

// ---- The spline ----------------------------------------------------------

// Knot parameters of the points by the rule; in the x-value mode the x values.
void init_param(int n, ConstSetView points, int dim, int rule, double* knots) {
    if (n < 2 || dim == 0) return;
    if (options.gn > 0) {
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
            msg("Spline: Offending knots[i] < knots[i+1]! Set : %d Point: %d: %g %g\n", state.setcounter, i, knots[i],
                dim > 1 ? points[i][1] : 0.0);
            return false;
        }
    }
    state.moments = allocatePoints(dim, n);
    std::vector<TridiagonalRow> rows(n);
    for (int c = 0; c < dim; ++c) {
        double* d = state.moments[c];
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
    const double eps2 = options.eps * options.eps;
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
            state.min_i = nearest;
            return knots[nearest];
        }
    }
    if (t < knots[0]) {
        state.min_i = 0;
        return knots[0];
    }
    if (t > knots[n - 1]) {
        state.min_i = n - 1;
        return knots[n - 1];
    }
    state.min_i = -1;
    return t;
}

// Value of coordinate c of the spline at parameter t.
double evaluate_spline(int n, ConstSetView points, double t, int c, const double* knots) {
    t = knot_value(n, t, knots);
    if (state.min_i > 0) return points[state.min_i][c];
    // The interval [k(i), k(i+1)] that holds t: the first i with t <= k(i+1).
    const int i = std::clamp(firstKnotNotBelow(n, t, knots) - 1, 0, n - 2);
    const double* M = state.moments[c];
    const double y0 = points[i][c];
    const double y1 = points[i + 1][c];
    const double h = knots[i + 1] - knots[i];
    const double u = t - knots[i];
    const double s = (y1 - y0) / h - (2.0 * M[i] + M[i + 1]) * h / 6.0;
    return y0 + s * u + M[i] * u * u / 2.0 + (M[i + 1] - M[i]) * u * u * u / (6.0 * h);
}

// The j-th of num even steps over the distance d; one sample sits at the start.
double sampleStep(double d, int j) {
    const int num = options.num;
    return num > 1 ? d * j / (num - 1) : d * j;
}

// Fewer than three points: the straight line from the first to the last.
void printLine(Output& out, int dim, int n, ConstSetView points) {
    if (settings.warnings) out.write("#Spline: Number of points for splining should be 3.\n");
    for (int j = 0; j < options.num; ++j) {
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
        ++state.setcounter;
        return;
    }
    std::vector<double> knots = allocateScalar(n);
    init_param(n, points, dim, options.parametrisierung, knots.data());
    const bool splined = init_spline(n, points, dim, knots.data());
    ++state.setcounter;
    if (!splined) return;  // the message names the knots; nothing to sample
    const double* k = knots.data();
    state.search_hint = 0;
    if (options.gn > 0) {
        for (int j = 0; j < options.gn; ++j) {
            const double x = options.xknot[j];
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
    for (int j = 0; j < options.num; ++j) {
        const double t = k[0] + sampleStep(k[n - 1] - k[0], j);
        for (int c = 0; c < dim; ++c) {
            out.g(evaluate_spline(n, points, t, c, k));
            out.put(' ');
        }
        out.put('\n');
    }
}

[[noreturn]] void cannotOpenKnotFile(const char* name) {
    fail("%s\t: Error while opening <%s> for reading!\n", getToolName().c_str(), name);
}

// Adds the number that line begins with, if any, to the table.
void takeKnotLine(const std::string& line) {
    double x = 0.0;
    if (std::sscanf(line.c_str(), "%lf", &x) == 1) {
        options.xknot.push_back(x);
        ++options.gn;
    }
}

// One number a line: a line that begins with a number adds it to the table,
// until the table is full. The file is an input of the run: no output may
// be written over it. A read that fails (not the end of the file) ends the
// run, rather than sampling as if the file held no numbers.
void readKnotFile(const char* name) {
    noteInputFile(name);
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0) cannotOpenKnotFile(name);
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        cannotOpenKnotFile(name);
    }
    try {
        std::string line;
        std::vector<char> buffer(1 << 16);
        while (options.gn < options.max_knots) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                msg("%s\t: Error while reading <%s>: %s\n", getToolName().c_str(), name, std::strerror(errno));
                ::close(fd);
                fatal(-1);
            }
            if (n == 0) {
                if (!line.empty()) takeKnotLine(line);
                break;
            }
            const char* p = buffer.data();
            const char* end = p + n;
            while (p < end && options.gn < options.max_knots) {
                const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                line.append(p, nl ? nl : end);
                if (!nl) break;
                takeKnotLine(line);
                line.clear();
                p = nl + 1;
            }
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        fail("%s : Out of memory!!\n", getToolName().c_str());
    }
    ::close(fd);
}

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-m", "%d", &options.max_knots);
    getArgValue(argc, argv, "-eps", "%lf", &options.eps);
    if (const char* name = getArgString(argc, argv, "-g"))
        readKnotFile(name);
    else
        getArgValue(argc, argv, "-n", "%d", &options.num);
    // The first rule present decides; the ones after it are not looked up.
    if (getArgNo(argc, argv, "-arc"))
        options.parametrisierung = 1;
    else if (getArgNo(argc, argv, "-chord"))
        options.parametrisierung = 1;
    else if (getArgNo(argc, argv, "-normx"))
        options.parametrisierung = 3;
    else if (getArgNo(argc, argv, "-absx"))
        options.parametrisierung = 2;
    else
        getArgNo(argc, argv, "-equi");
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-g name\t\tFile for the knots. (Default: equidistant knots)\n");
    out.printf("\t-n int\t\tNumber of points to be splined. (Default: %d)\n", options.num);
    out.printf("\t-eps double\tAccuracy for taking known points. (Default: %g)\n", options.eps);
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
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
