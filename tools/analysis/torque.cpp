// ptk_torque: lift and torque of an airfoil.
//
// Every segment of a set, with the x axis below it, bounds a trapezoid: its
// signed area dx * (P.y + Q.y) / 2 adds to the set's lift, and its moment
// about x = 0, taken as a rectangle under the lower end plus the triangle
// above it, adds to the set's torque. Sets alternately add and subtract, so
// an upper and a lower curve of the same orientation give the enclosed area
// (one closed curve gives it on its own). The sums are written at the end of
// the run, or after every n-th set (and then started again).
#include <cmath>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/user_format.h"

using namespace ptk;

namespace {

struct Options {
    std::string torqueformat = "#Torque: %lf\n";  // checked user format of the torque (-torque)
    std::string liftformat = "#Lift: %lf\n";      // checked user format of the lift (-lift)
    int print_set = 0;                             // echo the points and their head lines (-points, -pts)
    int num_sets = 0;                              // write the sums after every n-th set; 0: at the end (-n)
};

struct State {
    int set_counter = 0;  // sets handed to printSetPoints
    double torque = 0.0;  // running moment sum
    double lift = 0.0;    // running area sum
};

Options options;
State state;

double smaller_of(double a, double b) { return a < b ? a : b; }

void initSpecialArgs(int argc, char** argv) {
    if (const char* format = getArgString(argc, argv, "-torque")) {
        checkUserFormat("-torque", format);
        options.torqueformat = format;
    }
    if (const char* format = getArgString(argc, argv, "-lift")) {
        checkUserFormat("-lift", format);
        options.liftformat = format;
    }
    if (getArgNo(argc, argv, "-points")) options.print_set = 1;
    if (getArgNo(argc, argv, "-pts")) options.print_set = 1;
    getArgValue(argc, argv, "-n", "%d", &options.num_sets);
}

void printResults(Output& out) {
    writeUserFormat(out, options.torqueformat, state.torque);
    writeUserFormat(out, options.liftformat, state.lift);
    out.put('\n');
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (dim > 1) {
        double moment = 0.0;
        double area = 0.0;
        for (int k = 0; k + 1 < count; ++k) {
            const double* p = first[k];
            const double* q = first[k + 1];
            const double dx = q[0] - p[0];
            const double dy = std::fabs(q[1] - p[1]);
            const double a = dx * (p[1] + q[1]) / 2;
            // A segment of zero area still has a moment when it crosses y = 0
            // (its two triangles lie on either side of the axis at different x).
            if (a != 0 || dx != 0) {
                const int h = q[1] > p[1] ? 1 : 0;  // the triangle's centroid lies a third of dx from the higher end
                moment += (p[0] + dx / 2) * dx * smaller_of(p[1], q[1]) + (p[0] + (h * dx + dx) / 3) * dx * dy / 2;
                area += a;
            }
        }
        if (state.set_counter % 2 == 0) {
            state.torque += moment;
            state.lift += area;
        } else {
            state.torque -= moment;
            state.lift -= area;
        }
    } else if (settings.warnings) {
        msg("#Warning: Dimension 2 needed for this routine\n");
    }
    ++state.set_counter;
    if (options.num_sets > 0 && state.set_counter % options.num_sets == 0) {
        printResults(out);
        state.torque = 0.0;
        state.lift = 0.0;
    }
    if (options.print_set) printPointSet(out, first, dim, 0, count);
}

void printFooter(Output& out) {
    if (options.num_sets == 0) printResults(out);
}

int printSetSeparator(Output& out, const std::string& separator) {
    if (options.print_set) out.write(separator);
    return 1;
}

void printHeadLine(Output& out, std::string_view line) {
    if (options.print_set) out.write(line);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculates lift and torque of an airfoil. Therefor the area between\n"
        "\teither one coherent curve or 2 curves of the same orientation\n"
        "\tis integrated. The area is calculated by calculating the \n"
        "\tformula: (x[n+1]-x[n])*(y[n+1]-y[n])/2\n",
    .option_list = "pts points lift torque",
    .options_help =
        "\t-lift string\tc-like format string for lift output.\n"
        "\t-torque string\tc-like format string for torque output.\n"
        "\t-points\t\t\tPrint points also. If points is chosen, the torque\n"
        "\t\t\t\t\twill be calculated for each set separatly.\n"
        "\t-pts\t\t\tsame as -points.\n"
        "\t-n int\t\tPrint Lift after each nth set (0 = print result at end).\n",
    .example =
        "@title \"Example will 0 torque.\" \n"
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
