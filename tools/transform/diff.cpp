// ptk_diff: writes the differences of neighbouring points of every acted-on
// set, the previous point minus the current one; a set of n points gives
// n - 1 lines.
//
// In the 3D mode (-3D, nine coordinates x y z xt yt zt xn yn zn: a position,
// a tangent and a normal) each line holds the position differences, the
// differences of the polar angles phi and theta of the two tangents, and the
// change of the angle of the normal about the tangent: the current normal is
// turned back by the tangent's change of direction, and the angle of its z
// against the previous point's zn is compared with the one of the line before.
#include <cmath>
#include <utility>

#include "framework/args.h"
#include "framework/driver.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

struct State {
    int mode3D = 0;  // the 3D mode: asked for with -3D on nine-coordinate data
};

State state;

// The 3D mode needs a position, a tangent and a normal: -3D is looked up only
// for nine coordinates (and reported as unknown otherwise).
int setSpecialDim(int argc, char** argv, int dim) {
    if (dim == 9) state.mode3D = getArgNo(argc, argv, "-3D");
    return dim;
}

void printDifferences(Output& out, int dim, int count, SetView first) {
    for (int i = 1; i < count; ++i) {
        const double* prev = first[i - 1];
        const double* cur = first[i];
        for (int j = 0; j < dim; ++j) {
            out.g(prev[j] - cur[j]);
            out.put(' ');
        }
        out.put('\n');
    }
}

void printFrameDifferences(Output& out, int count, SetView first) {
    double carried = 0.0;  // the normal's angle of the line before
    if (count < 2) return;
    // Polar forms of the tangents of the line before and of this one, and
    // the rotated normal: fixed three-coordinate work points, no allocation
    // per line.
    double polar[2][3];
    double* q_prev = calcPolarCoordinates(first[0] + 3, polar[0]);
    double* q = polar[1];
    double r[3];
    for (int i = 1; i < count; ++i) {
        const double* prev = first[i - 1];
        const double* cur = first[i];
        calcPolarCoordinates(cur + 3, q);
        for (int k = 0; k < 3; ++k) {
            out.g(prev[k] - cur[k]);
            out.put(' ');
        }
        out.g(q_prev[1] - q[1]);
        out.put(' ');
        out.g(q_prev[2] - q[2]);
        out.put(' ');
        rotatePoint3D(cur + 6, q[1] - q_prev[1], q[2] - q_prev[2], r);
        const double angle = std::atan2(r[2], prev[8]);
        out.g(angle - carried);
        out.put(' ');
        carried = angle;
        out.put('\n');
        std::swap(q_prev, q);
    }
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (state.mode3D)
        printFrameDifferences(out, count, first);
    else
        printDifferences(out, dim, count, first);
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tCalculates the differences in the coordinates between every two points.\n"
        "\tIn special 3D mode it takes two vectors as local coordinate system \n"
        "\tdefinition and will return three angles for transforming one\n"
        "\tcoordinate system into the other.\n",
    .options_help =
        "\t-3d\tAssuming point information + coordinatesystem\n"
        "\t\t\tFormat requested: x y z xt yt zt xn yn zn.\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
