// ptk_blade_analysis: characteristic values of a blade section from its
// camber line.
//
// Every acted-on set is read as a camber table: columns x, y and thickness
// (the first three columns of ptk_blade_camber -all; a thickness column that
// is absent reads 0.0). The chord runs from the leading-edge to the
// trailing-edge point given by the comment lines "#Leading Edge: x y" and
// "#Trailing Edge: x y", which hold for every later set until new ones come;
// an edge that no such line has given is the set's first (leading) or last
// (trailing) point.
//
// Algorithm, one pass over the set: the maximum camber is the largest height
// over the chord line (measured perpendicular to the chord, its position
// along the chord), the maximum thickness the largest thickness (its position
// along x relative to the chord's x extent), both in per cent of the chord;
// the blade angles are the inclinations of the first and the last camber
// segment, the wedge angles those of the first and the last thickness
// segment, in degrees. The results are written as comment lines; the points
// themselves only with -printPointSet.
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

// Degrees from radians as the suite converts them.
constexpr double kPi = 3.14159265;

struct Options {
    int printPointSet_flag = 0;  // write the set's points after its results (-printPointSet)
};

struct State {
    double xle[2] = {0.0, 0.0};  // leading-edge point from the edge point lines
    double xte[2] = {0.0, 0.0};  // trailing-edge point from the edge point lines
    bool le_given = false;       // an edge point line has set xle
    bool te_given = false;       // an edge point line has set xte
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-printPointSet")) options.printPointSet_flag = 1;
}

// Edge point lines set the chord's ends; every comment line passes through.
void printCommentLine(Output& out, std::string_view line) {
    const std::string text(line);
    if (std::sscanf(text.c_str(), "#Leading Edge: %lf %lf", &state.xle[0], &state.xle[1]) >= 1)
        state.le_given = true;
    if (std::sscanf(text.c_str(), "#Trailing Edge: %lf %lf", &state.xte[0], &state.xte[1]) >= 1)
        state.te_given = true;
    out.write(line);
}

void writeResult(Output& out, const char* label, double v) {
    out.write(label);
    out.g(v);
    out.put('\n');
}

// Inclination of the thickness distribution between two points.
double wedgeAngle(const double* p0, const double* p1) {
    const double dt = p1[2] - p0[2];
    const double dx = p1[0] - p0[0];
    return std::asin(dt / std::sqrt(dt * dt + dx * dx));
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (count < 2) {
        if (settings.warnings)
            msg("%s: Warning: A set of fewer than 2 points is not analysed.\n", getToolName().c_str());
        return;
    }
    const double* P0 = first[0];
    const double* P1 = first[1];
    const double* Pm = first[count - 2];
    const double* Pe = first[count - 1];
    const double xle[2] = {state.le_given ? state.xle[0] : P0[0], state.le_given ? state.xle[1] : P0[1]};
    const double xte[2] = {state.te_given ? state.xte[0] : Pe[0], state.te_given ? state.xte[1] : Pe[1]};

    const double c = calcDistance(xle, xte, 2);
    const double cos_c = (xte[0] - xle[0]) / c;
    const double sin_c = (xte[1] - xle[1]) / c;
    const double dxc = xte[0] - xle[0];

    const double alpha_in = calculateLineAngle(P0, P1, 2);
    const double alpha_out = calculateLineAngle(Pm, Pe, 2);

    auto height = [&](const double* p) { return -sin_c * (p[0] - xle[0]) + cos_c * (p[1] - xle[1]); };
    int b = 0;
    double h_max = height(first[0]);
    int m = 0;
    for (int i = 1; i < count; ++i) {
        const double h = height(first[i]);
        if (h > h_max) {
            h_max = h;
            b = i;
        }
        if (first[i][2] > first[m][2]) m = i;
    }
    const double* pb = first[b];
    writeResult(out, "#Pos. Max. Camber: ", (cos_c * (pb[0] - xle[0]) + sin_c * (pb[1] - xle[1])) * 100 / c);
    writeResult(out, "#Max. Camber: ", h_max * 100 / c);
    writeResult(out, "#Blade Angle In: ", alpha_in * 180 / kPi);
    writeResult(out, "#Blade Angle Out: ", alpha_out * 180 / kPi);

    const double w_in = wedgeAngle(P0, P1);
    const double w_out = wedgeAngle(Pm, Pe);
    writeResult(out, "#Pos. Max. Thickness: ", (first[m][0] - xle[0]) * 100 / dxc);
    writeResult(out, "#Max. Thickness: ", first[m][2] * 100 / c);
    writeResult(out, "#Wedge Angle In: ", w_in * 180 / kPi);
    writeResult(out, "#Wedge Angle Out: ", w_out * 180 / kPi);

    if (options.printPointSet_flag) printPointSet(out, first, dim, 0, count);
}

const Tool tool = {
    .version = "Tool Status: Version 1\tApr 28 1999\n",
    .description =
        "\tAnalyze a blade file. This program expect pairs of two sets.\n"
        "\tThe first set contains only the chord, and the second\n"
        "\tcontains the thickness distribution. It can combined\n"
        "\tdirectly eith the ptk_thickness - tool.\n"
        "\tIf the incomming sets contains only either chords or.\n"
        "\tthickness distributions, use the flags -chord or -thickness.\n"
        "\tThe values for positions and maximum values for chord and\n"
        "\tthickness are given relative the chord length in %.\n"
        "\tIf no camber distribution is specified, absolute values\n"
        "\twill be printed.\n"
        "\tNeeds ptk_blade_camber -all type data for input.\n",
    .option_list = "printPointSet chord thickness",
    .options_help = "\t-printPointSet \t\tPrint points also.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printCommentLine = printCommentLine,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
