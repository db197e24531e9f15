// ptk_blade_attack0: turns a blade section to zero angle of attack.
//
// The acted-on sets are taken in pairs, the two sides of the section: the
// first set of a pair is kept, the second completes it, and the separator
// after the first set is dropped. Algorithm: the nose is the midpoint of the
// two first points, the tail the midpoint of the two last points; both sides
// are turned about the nose by the angle that makes the line from the nose to
// the tail horizontal, and written as two sets after the angle and the nose.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/pending_pair.h"

using namespace ptk;

namespace {

// Degrees from radians as the suite converts them.
constexpr double kPi = 3.14159265;

struct Options {
    int draw_chord = 0;      // -chord: read for compatibility, changes nothing
    int draw_thickness = 0;  // -thickness: read for compatibility, changes nothing
};

Options options;
PendingPair state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-chord")) {
        options.draw_chord = 1;
        if (getArgNo(argc, argv, "-thickness")) options.draw_thickness = 1;
    }
}

// Only x and y are turned.
int setSpecialDim(int, char**, int dim) {
    if (settings.warnings) {
        if (dim < 2) msg("Warning: Thickness: Dimension set to 2.");
        if (dim > 2) msg("Warning: Thickness: Dimension reduced to 2.");
    }
    return 2;
}

// The separator after the first set of a pair is dropped.
int printSetSeparator(Output& out, const std::string& separator) {
    state.writeSeparator(out, separator);
    return 1;
}

// Writes the n points of P turned by the angle with sine s and cosine c about N.
void writeTurned(Output& out, ConstSetView P, int n, const double* N, double s, double c) {
    for (int i = 0; i < n; ++i) {
        const double dx = P[i][0] - N[0];
        const double dy = P[i][1] - N[1];
        out.put(' ');
        out.g(N[0] + c * dx + s * dy);
        out.put(' ');
        out.g(N[1] - s * dx + c * dy);
        out.put('\n');
    }
}

void printSetPoints(Output& out, int, int count, SetView first) {
    if (!state.waiting()) {
        state.keep(first, count);
        return;
    }
    const ConstSetView A = state.points;
    const int nA = state.points_num_points;
    const ConstSetView B = first;
    const int nB = count;
    const double N[2] = {A[0][0] + (B[0][0] - A[0][0]) / 2, A[0][1] + (B[0][1] - A[0][1]) / 2};
    const double T[2] = {A[nA - 1][0] + (B[nB - 1][0] - A[nA - 1][0]) / 2,
                         A[nA - 1][1] + (B[nB - 1][1] - A[nA - 1][1]) / 2};
    const double dyN = N[1] - T[1];
    const double dxN = N[0] - T[0];
    const double a = -std::asin(dyN / std::sqrt(dxN * dxN + dyN * dyN));
    const double s = std::sin(a);
    const double c = std::cos(a);
    out.write("#Angle: ");
    out.g(a * 180 / kPi);
    out.write("\n#Nose X: ");
    out.g(N[0]);
    out.write("\n#Nose Y: ");
    out.g(N[1]);
    out.put('\n');
    writeTurned(out, A, nA, N, s, c);
    out.write("&\n");
    writeTurned(out, B, nB, N, s, c);
    state.release();
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculates the thickness of an airfoil. Therefore the area between\n"
        "\t2 curves of the same orientation\n"
        "\tis integrated. The area is calculated using the \n"
        "\tformula: (x[n+1]-x[n])*(y[n+1]-y[n])/2\n"
        "\a"
        "nd linear interpolation between two points.\n",
    .option_list = "chord thickness",
    .options_help =
        "\t-chord\t\t\tPrints only the chord.\n"
        "\t-thickness\t\t\tPrints only the thickness.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
