// ptk_globalMatrix: turns every point "x y z xt yt zt xn yn zn" (a position,
// a tangent and a normal vector) into the 4 x 4 matrix of the local frame,
// written on one line.
//
// Algorithm, per point: t and n are the tangent and the normal scaled to
// length 1 (a zero vector stays zero), b = t x n. A is the matrix with rows
// t, b, n; P swaps the first and the third axis. (A P) x = e_k is solved for
// the three unit vectors e_k by Gaussian elimination; solution k is column k
// of (A P)^-1. The line holds the three solutions, each with 0 appended, and
// then -x -y -z 1. A frame that cannot be inverted (tangent and normal
// parallel or zero) has no solutions: its rows are written as zeros, and
// one warning after the set counts such points. Coordinates a point does not
// have read 0.0. All work per point is on fixed-size local arrays.
#include <array>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

using Matrix3 = std::array<double, 9>;  // 3 x 3, row-major

struct State {
    int mode3D = 0;  // "-3D" given with nine-coordinate data; changes nothing
};

State state;

int setSpecialDim(int argc, char** argv, int dim) {
    if (dim == 9) state.mode3D = getArgNo(argc, argv, "-3D");
    return dim;
}

// The row-major product A * B, each entry summed over k from 0.0 upward.
Matrix3 matrix_multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += a[i * 3 + k] * b[k * 3 + j];
            c[i * 3 + j] = sum;
        }
    return c;
}

// v scaled to length 1 in place; a zero vector stays zero.
void normalizeOrZero(double* v) {
    if (calcLength(v, 3) == 0.0) {
        v[0] = v[1] = v[2] = 0.0;
        return;
    }
    normalize(v, 3);
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    static constexpr Matrix3 kSwap = {0.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0};
    static constexpr Matrix3 kIdentity = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    int singular = 0;  // points of the set whose frame cannot be inverted
    for (int k = 0; k < count; ++k) {
        const double* p = first[k];
        double q[9];
        for (int i = 0; i < 9; ++i) q[i] = i < dim ? p[i] : 0.0;
        double t[3] = {q[3], q[4], q[5]};
        double n[3] = {q[6], q[7], q[8]};
        double b[3];
        normalizeOrZero(t);
        normalizeOrZero(n);
        cross_product(t, n, b, 3);
        const Matrix3 a = {t[0], t[1], t[2], b[0], b[1], b[2], n[0], n[1], n[2]};
        Matrix3 x{};
        if (!solveGEV(matrix_multiply(a, kSwap).data(), kIdentity.data(), x.data(), 3, 3)) ++singular;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                out.put(' ');
                out.g(x[r * 3 + c]);
            }
            out.write(" 0 ");
        }
        for (int c = 0; c < 3; ++c) {
            out.put(' ');
            out.g(-q[c]);
        }
        out.write(" 1\n");
    }
    if (singular == 0 || !settings.warnings) return;
    if (singular == 1)
        msg("%s: Warning: Tangent and normal do not form a frame at 1 point of a set; its rows are written as 0.\n",
            getToolName().c_str());
    else
        msg("%s: Warning: Tangent and normal do not form a frame at %d points of a set; their rows are written "
            "as 0.\n",
            getToolName().c_str(), singular);
}

void printExample(Output& out, int, char**) {
    out.write(getToolName());
    out.write(" unfinished\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tCalculates the global matrix from position vector and two vectors as local coordinate system \n"
        "\tdefinition and will return three angles for transforming one\n"
        "\tcoordinate system into the other. Tool is not ready yet.\n",
    .options_help = "\t-3d\tAssuming point information + coordinatesystem\n\t\t\tFormat requested: x y z xt yt zt xn yn zn.\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printExample = printExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
