// ptk_surfacenormals: takes all acted-on sets together as a grid (set = row,
// point index = column) and writes the grid moved along its normals.
//
// The sets are kept in the set store; the first one fixes the row length
// (longer rows are cut with a warning, shorter ones read as padded with zero
// points). At the end, at every grid point, Du is the central difference
// along the row and Dv the one across the rows at the same column (clamped at
// the ends, or cyclic with -closedu / -closedv), and the normal is their
// cross product (in the plane: Du turned clockwise). The point moves by the
// normal times -scale, or by -distance along it (not at all where the normal
// vanishes). Every coordinate is written as "%lf ", the line ends in " \n",
// and the rows are separated by "&\n". Where the dimension has no cross
// product (not 2 or 3) the library says so and the point is written as it is.
//
// The derivatives are formed point by point as each line is written: they
// depend on the stored points only.
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/set_store.h"
#include "geometry/points.h"
#include "tools/common/surface_options.h"

using namespace ptk;

namespace {

struct State {
    SurfaceOptions options;  // -distance, -scale, -outside, -closed, -closedu, -closedv
    SetStore store;          // the rows, padded to the length of the first
};

State state;

void initSpecialArgs(int argc, char** argv) {
    readSurfaceOptions(argc, argv, state.options, ClosedOptions::Surface);
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(state.store, dim, count, first, kUseOptionMuMv, dim);
}

// The neighbours of index i of m, clamped at the ends or taken cyclically.
void neighbours(int i, int m, bool closed, int& prev, int& next) {
    if (closed) {
        prev = (i - 1 + m) % m;
        next = (i + 1) % m;
    } else {
        prev = i > 0 ? i - 1 : 0;
        next = i < m - 1 ? i + 1 : m - 1;
    }
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    const int rows = store.size();
    if (rows == 0) return;
    const SurfaceOptions& o = state.options;
    const int d = dimension;
    const int m = store.sets[0].count;
    // Derivatives along u and v and their cross product at the current
    // point, reused for every point.
    Point du = allocatePoint(d);
    Point dv = allocatePoint(d);
    Point normal = allocatePoint(d);
    for (int s = 0; s < rows; ++s) {
        if (s > 0) printNonStandardSeparator(out, "&\n");
        int sprev = 0, snext = 0;
        neighbours(s, rows, o.closedv, sprev, snext);
        for (int p = 0; p < m; ++p) {
            int pprev = 0, pnext = 0;
            neighbours(p, m, o.closedu, pprev, pnext);
            calcDerivative(store.point(s, pprev), store.point(s, p), store.point(s, pnext), du.data(), d);
            calcDerivative(store.point(sprev, p), store.point(s, p), store.point(snext, p), dv.data(), d);
            const double* point = store.point(s, p);
            if (!cross_product(du.data(), dv.data(), normal.data(), d)) {
                // No normal in this dimension: the point stays where it is.
                for (int c = 0; c < d; ++c) {
                    out.f(point[c]);
                    out.put(' ');
                }
            } else {
                double f = o.scale;
                if (o.distance != 0.0) {
                    const double length = calcLength(normal.data(), d);
                    f = length == 0.0 ? 0.0 : o.distance / length;
                }
                for (int c = 0; c < d; ++c) {
                    out.f(point[c] + normal[c] * f);
                    out.put(' ');
                }
            }
            out.write(" \n");
        }
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description = "\tCalculates the normal vectors of a surface..\n",
    .option_list = "closed closedu closedv distance scale ",
    .options_help =
        "\t-closed\tAssume, that the curves are closed.\n"
        "\t-distance double\tDistance between curve and normal curve.\n"
        "\t-scale double\tScale factor for length of normals.\n",
    .example = kSphereExample,
    .reset = [] { resetState(state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
