// ptk_curvature: writes the curvature of every acted-on set, read as a plane
// curve (x(t), y(t)) with the point index as parameter t, as a new set of
// (x, curvature) pairs. On request the points themselves and the first and
// second derivatives (as slopes dy/dx) come first, each as a set of its own,
// with xvgr legend lines.
//
// Algorithm: central differences of the neighbours (one-sided, doubled, at
// the ends) give the first derivative d at every point; the same differences
// of d give the second derivative dd; the curvature is
// (d.x dd.y - dd.x d.y) / (d.x^2 + d.y^2)^(3/2).
#include <cmath>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/points.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

struct Options {
    int printPointSet_flag = 0;     // -points: the points come first, as a set
    int print_derivative1_flag = 0; // -derivative1: the slopes of d as a set
    int print_derivative2_flag = 0; // -derivative2: the slopes of dd as a set
    int print_legend_flag = 0;      // -legend: xvgr legend block and strings
    int print_curvature_flag = 1;   // 0 with -no_curvature
};

struct State {
    int set_counter = 0;     // sets handed to printSetPoints over the whole run
    int legend_counter = 0;  // legend strings written so far over the whole run
    PointSet d;              // first derivatives of the current set (reused)
    PointSet dd;             // second derivatives of the current set (reused)
};

Options options;
State state;

constexpr const char* kLegendBlock =
    "@ legend on\n@ legend loctype view\n@ legend layout 0\n@ legend vgap 2\n@ legend hgap 1\n"
    "@ legend length 4\n@ legend box off\n@ legend box fill off\n@ legend box fill with color\n"
    "@ legend box fill color 0\n@ legend box fill pattern 1\n@ legend box color 1\n"
    "@ legend box linewidth 1\n@ legend box linestyle 1\n@ legend x1 0.776942\n@ legend y1 0.949919\n"
    "@ legend font 4\n@ legend char size 1.000000\n@ legend linestyle 1\n@ legend linewidth 1\n"
    "@ legend color 1\n";

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-points")) options.printPointSet_flag = 1;
    if (getArgNo(argc, argv, "-derivative1")) options.print_derivative1_flag = 1;
    if (getArgNo(argc, argv, "-derivative2")) options.print_derivative2_flag = 1;
    if (getArgNo(argc, argv, "-legend")) options.print_legend_flag = 1;
    if (getArgNo(argc, argv, "-no_curvature")) options.print_curvature_flag = 0;
}

// "@ legend string N \"Curve S<what>\"", numbered on over the whole run.
void legendString(Output& out, const char* what) {
    if (!options.print_legend_flag) return;
    out.write("@ legend string ");
    out.write(std::to_string(state.legend_counter++));
    out.write(" \"Curve ");
    out.write(std::to_string(state.set_counter));
    out.write(what);
    out.write("\"\n");
}

void printSetHeader(Output& out, int, int, SetView) {
    if (state.set_counter == 0 && options.print_legend_flag) out.write(kLegendBlock);
}

// Derivatives of the points src[0..count-1] (plane curve) into dst.
void differentiate(ConstSetView src, int count, PointSet& dst) {
    growPointSet(dst, count, count);
    for (int i = 0; i < count; ++i) {
        const int prev = i > 0 ? i - 1 : 0;
        const int next = i < count - 1 ? i + 1 : count - 1;
        // Straight into the row: dst has room for x and y, and src is
        // another set.
        calcDerivative(src[prev], src[i], src[next], dst[i], 2);
    }
}

// One "%g %g" line per point: x and the slope of the derivative.
void writeSlopes(Output& out, SetView points, const PointSet& d, int count) {
    for (int i = 0; i < count; ++i) {
        out.g(points[i][0]);
        out.put(' ');
        out.g(d[i][1] / d[i][0]);
        out.put('\n');
    }
    out.write("&\n");
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (options.printPointSet_flag) {
        legendString(out, "");
        printPointSet(out, first, dim, 0, count);
        out.write("&\n");
    }
    if (state.d.dim() < 2) state.d = allocatePoints(0, 2);
    if (state.dd.dim() < 2) state.dd = allocatePoints(0, 2);
    differentiate(first, count, state.d);
    if (options.print_derivative1_flag) {
        legendString(out, ": First Derivative");
        writeSlopes(out, first, state.d, count);
    }
    differentiate(state.d.view(), count, state.dd);
    if (options.print_derivative2_flag) {
        legendString(out, ": Second Derivative");
        writeSlopes(out, first, state.dd, count);
    }
    legendString(out, ": Curvature");
    if (options.print_curvature_flag) {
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
    }
    ++state.set_counter;
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculate the curvature for a 2D curve.\n"
        "\tOptionally the geometry can be displayed in\n"
        "\t0., 1., and 2. order derivative.\n",
    .option_list = "points derivative1 derivative2 no_curvature legend",
    .options_help =
        "\t-points\tPrint original points also.\n"
        "\t-derivative1\tPrint first derivative also.\n"
        "\t-derivative2\tPrint second derivative also.\n"
        "\t-no_curvature\tDon't print the curvature.\n"
        "\t-legend\tPrint xvgr-style legend.\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetHeader = printSetHeader,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
