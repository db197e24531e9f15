// ptk_raster3: fills a quarter cross-section of a wind-tunnel body with a
// raster net of blended curves, for every cross-section of the input.
//
// Every acted-on set is one cross-section, a contour of n points P[0] ..
// P[n-1] (the first stored set fixes n: longer ones are cut, shorter ones
// padded with zero points), divided at the split point P[split] (-split; by
// default n / 2). All sets are stored; at the end each one gives a net of
// split + 1 rows of n - split points. Row r < split starts with its contour
// point P[r] and goes on with one inner point per column q > split: where a
// horizontal cubic Bezier curve A from the y axis to P[q] meets a vertical one
// B from the x axis to P[r]. Both leave the axis at right angles (the inner
// control point at -cl of the contour point's coordinate) and end on the
// contour, their last leg -nl along the contour's normal there (the normal of
// the central difference, -scale long). The intersection is found by a Newton
// search from the curves' middles; the inner point is B at the parameter
// found, with the z of P[r]. The last row is the contour from the split point
// on. All values are written with six decimals; the IJK line with the net
// sizes heads the output and "&\n" stands between the nets.
//
// Cost: one Newton search per inner net point; the normals of a set are
// computed once into a table reused for every set.
#include <cmath>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/set_store.h"
#include "geometry/intersections.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"
#include "tools/common/ijk_line.h"

using namespace ptk;

namespace {

struct Options {
    int split = 0;         // index of the split point (-split); 0: half of the first stored set
    double nlength = 0.05;  // relative length of the blending curves' last leg along the normal (-nl)
    double clength = 0.4;   // relative position of the control point next to the axis (-cl)
    double scale = 1.0;     // length of the contour normals (-scale)
};

struct State {
    SetStore store;                // the cross-sections, padded to the first one's point count
    std::vector<double> normals;   // normal x, y of every point of the set being written
};

Options options;
State state;

const TooManyPoints kTooMany{true, "Use Option -mu -mv\n"};

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-split", "%d", &options.split);
    getArgValue(argc, argv, "-nl", "%lf", &options.nlength);
    getArgValue(argc, argv, "-cl", "%lf", &options.clength);
    getArgValue(argc, argv, "-scale", "%lf", &options.scale);
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(state.store, dim, count, first, kTooMany, dim);
}

// x, y and z of p, "%lf " "%lf " "%lf\n".
void writeXYZ(Output& out, double x, double y, double z) {
    out.f(x);
    out.put(' ');
    out.f(y);
    out.put(' ');
    out.f(z);
    out.put('\n');
}

// The normals of every point of stored set k, neighbours clamped at the ends.
void computeNormals(int k, int n) {
    const SetStore& store = state.store;
    state.normals.resize(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double* prev = store.point(k, i > 0 ? i - 1 : 0);
        const double* next = store.point(k, i < n - 1 ? i + 1 : n - 1);
        double d[2];
        calcDerivative(prev, store.point(k, i), next, d, 2);
        const double length = calcLength(d, 2);
        state.normals[2 * i] = d[1] * options.scale / length;
        state.normals[2 * i + 1] = -d[0] * options.scale / length;
    }
}

// The control point before the contour point p: back from p along the
// normal N, relative to p's coordinates.
void innerControl(const double* p, const double* N, double& x, double& y) {
    x = p[0] - options.nlength * std::fabs(N[0]) * p[0];
    y = p[1] - options.nlength * std::fabs(N[1]) * p[1];
}

void writeNet(Output& out, int k, int n, int split) {
    const SetStore& store = state.store;
    computeNormals(k, n);
    const double* N = state.normals.data();
    const double* ps = store.point(k, split);
    const double* p0 = store.point(k, 0);
    const double* plast = store.point(k, n - 1);
    const double cl = options.clength;
    for (int r = 0; r < split; ++r) {
        const double* pr = store.point(k, r);
        writeXYZ(out, pr[0], pr[1], pr[2]);
        // The vertical curve B from the x axis to P[r].
        const double X = plast[0] * pr[0] / ps[0];
        double b2x, b2y;
        innerControl(pr, N + 2 * r, b2x, b2y);
        for (int q = split + 1; q < n; ++q) {
            const double* pq = store.point(k, q);
            // The horizontal curve A from the y axis to P[q].
            const double Y = p0[1] * pq[1] / ps[1];
            double a2x, a2y;
            innerControl(pq, N + 2 * q, a2x, a2y);
            const double t = calcIntersection3(0.0, Y, cl * pq[0], Y, a2x, a2y, pq[0], pq[1], X, 0.0, X,
                                               cl * pr[1], b2x, b2y, pr[0], pr[1], 0.5, 0.5);
            writeXYZ(out, calcBezierCurveOfDegree3(X, X, b2x, pr[0], t),
                     calcBezierCurveOfDegree3(0.0, cl * pr[1], b2y, pr[1], t), pr[2]);
        }
    }
    for (int q = split; q < n; ++q) {
        const double* pq = store.point(k, q);
        writeXYZ(out, pq[0], pq[1], pq[2]);
    }
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    const int m = store.size();
    // Without a stored cross-section there is no net and nothing to size it.
    if (m == 0) return;
    const int n = store.points_number;
    if (options.split == 0) options.split = n / 2;
    const int split = options.split;
    if (split < 0 || split >= n) {
        fail("%s: Error: split point %d lies outside the sets of %d points\n", getToolName().c_str(), split, n);
    }
    writeIJKLine(out, split + 1LL, n - split, m);
    for (int k = 0; k < m; ++k) {
        if (k > 0) out.write("&\n");
        writeNet(out, k, n, split);
    }
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-split int\tCurve will be separated at this point number\n");
    out.write("\t\t\t\tto build the horizontal and vertical lines.\n");
    out.write("\t\t\t\t(Default: Split at half of the points.\n");
    out.write("\t-nl double\tlength of normal ((0-1) Default: ");
    out.f(options.nlength);
    out.write(").\n");
    out.write("\t-cl double\tlength of normal on centerline ((0-1) Default: ");
    out.f(options.clength);
    out.write(").\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description =
        "\nBuilding an inner raster net for a quarter of a windtunnel-body.\n"
        "\nlower quarter!.\n",
    .option_list = "split nl",
    .example =
        "@title \"Generated by: ptk_ball -n 20 | ptk_cut -unit | ptk_del_empty_sets\"\n"
        "0.986361 0.164595 0\n0.986361 0.155676 0.0534438\n0.986361 0.129888 0.101096\n"
        "0.986361 0.0900247 0.137793\n0.986361 0.0404056 0.159558\n"
        "&\n0.945817 0.324699 0\n0.945817 0.307106 0.10543\n0.945817 0.256234 0.199435\n"
        "0.945817 0.177594 0.271828\n0.945817 0.079709 0.314764\n"
        "&\n0.879474 0.475947 0\n0.879474 0.450159 0.15454\n0.879474 0.375589 0.292333\n"
        "0.879474 0.260319 0.398447\n0.879474 0.116838 0.461384\n"
        "&\n0.789141 0.614213 0\n0.789141 0.580933 0.199435\n0.789141 0.4847 0.377257\n"
        "0.789141 0.335943 0.514198\n0.789141 0.15078 0.595418\n"
        "&\n0.677282 0.735724 0\n0.677282 0.69586 0.238889\n0.677282 0.58059 0.451891\n"
        "0.677282 0.402403 0.615923\n0.677282 0.18061 0.713211\n"
        "&\n0.546948 0.837166 0\n0.546948 0.791806 0.271828\n0.546948 0.660642 0.514198\n"
        "0.546948 0.457887 0.700848\n0.546948 0.205512 0.811549\n"
        "&\n0.401695 0.915773 0\n0.401695 0.866154 0.297351\n0.401695 0.722674 0.56248\n"
        "0.401695 0.500881 0.766655\n0.401695 0.224809 0.887751\n"
        "&\n0.245485 0.9694 0\n0.245485 0.916875 0.314764\n0.245485 0.764993 0.595418\n"
        "0.245485 0.530212 0.811549\n0.245485 0.237974 0.939737\n"
        "&\n0.0825793 0.996584 0\n0.0825793 0.942587 0.32359\n0.0825793 0.786445 0.612115\n"
        "0.0825793 0.54508 0.834307\n0.0825793 0.244647 0.966089\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printCommentLine = dropIJKCommentLine,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
