// ptk_surface: writes the area of the surface spanned by the acted-on sets,
// read as the rows of a structured grid (set = row, point index = column).
//
// Algorithm: every quad of neighbouring rows and columns is split into two
// triangles along either diagonal; the triangle areas come from their side
// lengths (Heron's formula, over all coordinates of the points); the smaller
// of the two splits is the quad's area, and the quads are summed. The first
// stored set fixes the row length: longer sets are cut, shorter ones read as
// padded with zero points.
#include <cmath>

#include "framework/driver.h"
#include "framework/set_store.h"
#include "geometry/points.h"
#include "tools/common/surface_options.h"

using namespace ptk;

namespace {

struct State {
    SurfaceOptions options;  // read for the shared command line; none applies here
    SetStore store;          // the rows of the grid
};

State state;

void initSpecialArgs(int argc, char** argv) { readSurfaceOptions(argc, argv, state.options, ClosedOptions::Surface); }

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(state.store, dim, count, first, kUseOptionMuMv, dim);
}

// Area of a triangle from its sides. Rounding can make the product slightly
// negative for a flat triangle: that is an area of 0, not a not-a-number.
double heron(double a, double b, double c) {
    const double h = (a + b + c) / 2;
    const double product = h * (h - a) * (h - b) * (h - c);
    return std::sqrt(product < 0.0 ? 0.0 : product);
}

double quadArea(const double* A, const double* B, const double* C, const double* D, int dim) {
    const double ac = calcDistance(A, C, dim);
    const double ab = calcDistance(A, B, dim);
    const double bd = calcDistance(B, D, dim);
    const double cd = calcDistance(C, D, dim);
    const double bc = calcDistance(B, C, dim);
    const double ad = calcDistance(A, D, dim);
    const double along_bc = heron(ac, ab, bc) + heron(bd, cd, bc);
    const double along_ad = heron(ac, cd, ad) + heron(ab, bd, ad);
    return along_bc < along_ad ? along_bc : along_ad;
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    double sum = 0.0;
    if (store.size() >= 2) {
        const int m = store.sets[0].count;
        for (int s = 0; s + 1 < store.size(); ++s) {
            const int dim = store.dim(s);
            for (int p = 0; p + 1 < m; ++p)
                sum += quadArea(store.point(s, p), store.point(s, p + 1), store.point(s + 1, p),
                                store.point(s + 1, p + 1), dim);
        }
    }
    out.write("#Surface-Integral : ");
    out.f(sum);
    out.put('\n');
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description = "\tCalculates surface-integral (simple by dividing into triangles).\n",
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
