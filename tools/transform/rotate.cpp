// ptk_rotate: rotates 2D or 3D points about a centre by three angles
// (alpha in the xy-plane, beta in the xz-plane, gamma in the yz-plane); with
// -aoc also the point pair written in comment lines.
//
// Algorithm: the rotation array T is the identity with its upper-left block
// (up to 3 x 3, as far as the dimension reaches) filled from the angles; a
// point p becomes o + T^t (p - o) with o the centre: output coordinate j is
// o[j] plus the sum over i, in ascending order and starting from 0.0, of
// T[i][j] * (p[i] - o[i]). Positive angles turn clockwise. T and the centre
// are built at start for the plane (or for space when a 3D option is given)
// and rebuilt, with the options read again, only when the dimension of the
// data is larger.
//
// Beyond the block, T is the identity, so it is not stored: the terms of
// its zero entries are 0.0 times a difference, which leaves a sum that
// started at 0.0 unchanged, unless the difference is not finite (0 * inf
// and 0 * nan are not-a-number). A sum that is not-a-number stays that value,
// so only the first such term of a column changes it. Each column therefore
// adds its block or diagonal terms and its first non-finite zero term in
// index order: the same result as the full sum at a cost linear in the
// dimension, and no dim x dim array for wide data lines.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/comment_points.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

// Degrees are converted with this value of pi.
constexpr double kDegreePi = 3.14159265;

struct State {
    // The upper-left 3 x 3 block of T (row i, column j); identity where the
    // dimension T was built for does not reach.
    double block[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    int used_dim = 0;  // the dimension T and the centre were built for
    Point origin;      // the rotation centre, used_dim coordinates
    double alpha = 0.0, beta = 0.0, camma = 0.0;  // the angles in radians
    int action_on_comment = 0;                    // comment-line points are rotated too
};

State state;

// Entry [i][j] of T.
double entry(int i, int j) {
    if (i < 3 && j < 3) return state.block[i][j];
    return i == j ? 1.0 : 0.0;
}

// An angle in radians, replaced by the degree option when that is given.
void readAngle(int argc, char** argv, const char* radians, const char* degrees, double* angle) {
    getArgValue(argc, argv, radians, "%lf", angle);
    double value = 0.0;
    if (getArgValue(argc, argv, degrees, "%lf", &value)) *angle = value * kDegreePi / 180.0;
}

void buildRotation(int argc, char** argv, int dim) {
    State& s = state;
    s.origin = allocatePoint(dim);
    for (int i = 0; i < dim; ++i) getArgValue(argc, argv, coordinateOption("-t%d", i).c_str(), "%lf", &s.origin[i]);
    getArgValue(argc, argv, "-x", "%lf", &s.origin[0]);
    getArgValue(argc, argv, "-tx", "%lf", &s.origin[0]);
    getArgValue(argc, argv, "-y", "%lf", &s.origin[1]);
    getArgValue(argc, argv, "-ty", "%lf", &s.origin[1]);
    if (dim >= 3) {
        getArgValue(argc, argv, "-z", "%lf", &s.origin[2]);
        getArgValue(argc, argv, "-tz", "%lf", &s.origin[2]);
    }
    readAngle(argc, argv, "-a", "-alpha", &s.alpha);
    readAngle(argc, argv, "-b", "-beta", &s.beta);
    readAngle(argc, argv, "-g", "-gamma", &s.camma);

    const double ca = std::cos(s.alpha), sa = std::sin(s.alpha);
    const double cb = std::cos(s.beta), sb = std::sin(s.beta);
    const double cg = std::cos(s.camma), sg = std::sin(s.camma);
    double (&t)[3][3] = s.block;
    t[0][0] = 1.0; t[0][1] = 0.0; t[0][2] = 0.0;
    t[1][0] = 0.0; t[1][1] = 1.0; t[1][2] = 0.0;
    t[2][0] = 0.0; t[2][1] = 0.0; t[2][2] = 1.0;
    if (dim >= 1) t[0][0] = ca * cb;
    if (dim >= 2) {
        t[1][0] = cg * sa - sg * sb * ca;
        t[0][1] = -sa * cb;
        t[1][1] = cg * ca + sg * sb * sa;
    }
    if (dim >= 3) {
        t[0][2] = -sb;
        t[1][2] = -sg * cb;
        t[2][0] = sa * sg + sb * ca * cg;
        t[2][1] = sg * ca - cg * sa * sb;
        t[2][2] = cb * cg;
    }
}

int setSpecialDim(int argc, char** argv, int dim) {
    if (settings.warnings && dim > 3) msg("Dimension has to be 2 or 3!\n");
    // Every one of them is looked up, so none is reported as unused.
    bool space = false;
    for (const char* option : {"-z", "-tz", "-2", "-t2", "-g", "-gamma"})
        if (getArgNo(argc, argv, option)) space = true;
    if (space && dim < 3) dim = 3;
    if (dim > state.used_dim) {
        state.used_dim = dim;
        buildRotation(argc, argv, dim);
    }
    return dim;
}

void initSpecialArgs(int argc, char** argv) {
    // T exists before any data, for the points in head comments.
    setSpecialDim(argc, argv, 2);
    // Both spellings are looked up, so neither is reported as unused.
    const int long_name = getArgNo(argc, argv, "-action_on_comment");
    const int short_name = getArgNo(argc, argv, "-aoc");
    state.action_on_comment = long_name || short_name ? 1 : 0;
}

// The sum over i of T[i][j] * d[i] in index order, for the terms that can
// change it: column j's block or diagonal entries and the first zero entry
// whose difference is not finite (first_bad: the first and second index
// >= 3 with a non-finite difference, or dim when there is none).
double columnSum(const double* d, int dim, int j, const int first_bad[2]) {
    double sum = 0.0;
    const int block_rows = dim < 3 ? dim : 3;
    for (int i = 0; i < block_rows; ++i) sum += entry(i, j) * d[i];
    if (j < 3) {
        if (first_bad[0] < dim) sum += 0.0 * d[first_bad[0]];
        return sum;
    }
    const int bad = first_bad[0] != j ? first_bad[0] : first_bad[1];
    if (bad < j) {
        sum += 0.0 * d[bad];
        sum += d[j];
    } else {
        sum += d[j];
        if (bad < dim) sum += 0.0 * d[bad];
    }
    return sum;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const double* o = state.origin.data();
    // Differences of one point; a plain array for the usual plane and space
    // data, reused storage for wider points.
    double small[3] = {0.0, 0.0, 0.0};
    Point wide;
    if (dim > 3) wide = allocatePoint(dim);
    double* d = dim > 3 ? wide.data() : small;
    for (int k = 0; k < count; ++k) {
        const double* p = first[k];
        int first_bad[2] = {dim, dim};
        for (int i = 0; i < dim; ++i) {
            d[i] = p[i] - o[i];
            if (i >= 3 && !std::isfinite(d[i])) {
                if (first_bad[0] == dim)
                    first_bad[0] = i;
                else if (first_bad[1] == dim)
                    first_bad[1] = i;
            }
        }
        for (int j = 0; j < dim; ++j) {
            out.g(o[j] + columnSum(d, dim, j, first_bad));
            out.put(' ');
        }
        out.put('\n');
    }
}

void printCommentLine(Output& out, std::string_view line) {
    printCommentPoints(out, line, state.action_on_comment, printSetPoints);
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tRotation of 2 or 3D point data.\n"
        "\tThe center of the rotation will be moved to the given\n\trotation center before calculation and returnd "
        "afterwords\n",
    .option_list = "tx ty tz a b c alpha beta gamma\n\t",
    .options_help =
        "\t-a double\tAlpha in arclength. Angle for rotation in xy-plane.\n"
        "\t-b double\tBeta in arclength. Angle for rotation in xz-plane.\n"
        "\t-g double\tGamma in arclength. Angle for rotation in yz-plane.\n"
        "\t-alpha double\tAlpha degree. Angle for rotation in xy-plane\n"
        "\t-beta double\tBeta in degree. Angle for rotation in xz-plane.\n"
        "\t-gamma double\tGamma in degree. Angle for rotation in yz-plane.\n"
        "\t-x double\t X-coordinate of rotation center.\n"
        "\t-y double\t Y-coordinate of rotation center.\n"
        "\t-z double\t Z-coordinate of rotation center.\n",
    .example = "0 0\n0 1\n&\n0 0\n1 0\n",
    .reset = [] { resetState(state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printCommentLine = printCommentLine,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
