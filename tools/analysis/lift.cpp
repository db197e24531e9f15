// ptk_lift: lift of an airfoil.
//
// The lift of a set is the signed area between its polyline and the x axis,
// the sum of dx * (P.y + Q.y) over its segments, halved. Sets alternately add
// and subtract, so an upper and a lower curve of the same orientation give
// the enclosed area (one closed curve gives it on its own). The sum is
// written at the end of the run (as its absolute value with -abs), or after
// every n-th set (and then started again).
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "tools/common/user_format.h"

using namespace ptk;

namespace {

struct Options {
    std::string format = "#Lift: %lf";  // checked user format of the lift, "\n" follows (-format)
    int print_set = 0;                  // echo the points and their head lines (-points, -pts)
    int num_sets = 0;                   // write the sum after every n-th set; 0: at the end (-n)
    int abs_flag = 0;                   // write the end result as its absolute value (-abs)
};

struct State {
    int set_counter = 0;  // sets handed to printSetPoints
    double lift = 0.0;    // running area sum
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    if (const char* format = getArgString(argc, argv, "-format")) {
        checkUserFormat("-format", format);
        options.format = format;
    }
    if (getArgNo(argc, argv, "-points")) options.print_set = 1;
    if (getArgNo(argc, argv, "-pts")) options.print_set = 1;
    getArgValue(argc, argv, "-n", "%d", &options.num_sets);
    if (getArgNo(argc, argv, "-abs")) options.abs_flag = 1;
}

void printLift(Output& out, double lift) {
    writeUserFormat(out, options.format, lift);
    out.put('\n');
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (dim > 1) {
        double area = 0.0;
        for (int k = 0; k + 1 < count; ++k) {
            const double* p = first[k];
            const double* q = first[k + 1];
            area += (q[0] - p[0]) * (p[1] + q[1]);
        }
        area /= 2;
        if (state.set_counter % 2 == 0)
            state.lift += area;
        else
            state.lift -= area;
    } else if (settings.warnings) {
        msg("#Warning: Dimension 2 needed for this routine\n");
    }
    ++state.set_counter;
    if (options.num_sets > 0 && state.set_counter % options.num_sets == 0) {
        printLift(out, state.lift);
        state.lift = 0.0;
    }
    if (options.print_set) printPointSet(out, first, dim, 0, count);
}

void printFooter(Output& out) {
    if (options.num_sets == 0) printLift(out, options.abs_flag ? myabs(state.lift) : state.lift);
}

int printSetSeparator(Output& out, const std::string& separator) {
    if (options.print_set) out.write(separator);
    return 1;
}

void printHeadLine(Output& out, std::string_view line) {
    if (options.print_set) out.write(line);
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.2\tApr 28 1999\n",
    .description =
        "\tCalculates the lift of an airfoil. Therefor the area between\n"
        "\teither one coherent curve or 2 curves of the same orientation\n"
        "\tis integrated. The area is calculated by calculating the \n"
        "\tformula: (x[n+1]-x[n])*(y[n+1]-y[n])/2\n",
    .option_list = "pts points format",
    .options_help =
        "\t-abs\tprint absolute value.\n"
        "\t-format string\tc-like format string for output.\n"
        "\t-points\t\t\tPrint points also. If points is chosen, the lift\n"
        "\t\t\t\t\twill be calculated for each set separatly.\n"
        "\t-pts\t\t\tsame as -points.\n"
        "\t-n int\t\tPrint Lift after each nth set (0 = print result at end).\n",
    .example =
        "@title \"Example will have centerpoint (0, 0).\" \n"
        "-1 1.22465e-16\n-0.5 0.866025\n0.5 0.866025\n1 0\n&\n"
        "-1 1.22465e-16\n-0.5 -0.866025\n0.5 -0.866025\n1 -2.44929e-16\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFunctionLine = printHeadLine,
    .printCommentLine = printHeadLine,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
