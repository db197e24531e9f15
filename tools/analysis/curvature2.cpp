// ptk_curvature2: writes the curvature of every acted-on set, read as a plane
// curve with the point index as parameter, as a new set of (x, curvature)
// pairs, each followed by "&".
//
// Algorithm: the first derivative d at every point is the chord of its two
// neighbours weighted by the local point distances (calcWeightedDerivative),
// which makes it roughly a unit tangent; the second derivative dd is the
// central difference of d (doubled at the ends); the curvature is
// (d.x dd.y - dd.x d.y) / (d.x^2 + d.y^2)^(3/2).
#include <cmath>

#include "framework/driver.h"
#include "framework/points.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

struct State {
    PointSet d;   // first derivatives of the current set (reused from set to set)
    PointSet dd;  // second derivatives of the current set
};

State state;

int neighbourBefore(int i) { return i > 0 ? i - 1 : 0; }
int neighbourAfter(int i, int count) { return i < count - 1 ? i + 1 : count - 1; }

void printSetPoints(Output& out, int dim, int count, SetView first) {
    // Both sets get at least two coordinates: the curvature reads x and y,
    // which are 0.0 beyond the dimension of the points.
    if (state.d.dim() != dim) {
        state.d = allocatePoints(0, dim);
        state.dd = allocatePoints(0, dim);
    }
    growPointSet(state.d, count, count);
    growPointSet(state.dd, count, count);
    // Each derivative goes straight into its row (room for every coordinate);
    // it is computed from another set, so no input is overwritten.
    for (int i = 0; i < count; ++i)
        calcWeightedDerivative(first[neighbourBefore(i)], first[i], first[neighbourAfter(i, count)], state.d[i], dim);
    for (int i = 0; i < count; ++i)
        calcDerivative(state.d[neighbourBefore(i)], state.d[i], state.d[neighbourAfter(i, count)], state.dd[i], dim);
    for (int i = 0; i < count; ++i) {
        const double* d = state.d[i];
        const double* dd = state.dd[i];
        const double s = d[0] * d[0] + d[1] * d[1];
        const double k = (d[0] * dd[1] - dd[0] * d[1]) / std::sqrt(s * s * s);
        out.f(first[i][0]);
        out.put(' ');
        out.f(k);
        out.put('\n');
    }
    out.write("&\n");
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculate the curvature for a 2D curve.\n"
        "\tThe derivatives are calculated by weigthed central\n"
        "\tdifferences.\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(state); },
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
