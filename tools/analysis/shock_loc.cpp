// ptk_shock_loc: writes, for every acted-on set read as a curve (a pressure
// distribution along x, say), the x position of its steepest descent.
//
// Algorithm: at every point the central difference of its neighbours (one-
// sided, doubled, at the ends) is made a unit tangent; the point whose tangent
// has the smallest y component wins, the first of equal ones. One pass, no
// storage: the tangents are compared as they are formed.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "geometry/points.h"
#include "tools/common/user_format.h"

using namespace ptk;

namespace {

struct Options {
    std::string format = "#Shock at x= %lf \n";  // -format: one double conversion
    int print_set = 0;  // -points/-pts: echo the points, separators and head lines
};

Options options;

void initSpecialArgs(int argc, char** argv) {
    if (const char* format = getArgString(argc, argv, "-format")) {
        checkUserFormat("-format", format);
        options.format = format;
    }
    if (getArgNo(argc, argv, "-points")) options.print_set = 1;
    if (getArgNo(argc, argv, "-pts")) options.print_set = 1;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    int j = 0;
    double lowest = 0.0;
    Point t = allocatePoint(dim);  // the unit tangent at point i, reused for every point of the set
    for (int i = 0; i < count; ++i) {
        calcDerivative(first[i > 0 ? i - 1 : 0], first[i], first[i < count - 1 ? i + 1 : count - 1], t.data(), dim);
        normalize(t.data(), dim);
        // t has room for two coordinates at least; beyond the dimension it reads 0.0.
        if (i == 0 || t[1] < lowest) {
            lowest = t[1];
            j = i;
        }
    }
    writeUserFormat(out, options.format, first[j][0]);
    out.put('\n');
    if (options.print_set) printPointSet(out, first, dim, 0, count);
}

// Separators and head lines pass only with the point echo.
int printSetSeparator(Output& out, const std::string& separator) {
    if (options.print_set) out.write(separator);
    return 1;
}

void printLine(Output& out, std::string_view line) {
    if (options.print_set) out.write(line);
}

const Tool tool = {
    .version = "Tool Status: Version 1.0\tApr 28 1999\n",
    .description = "\tXtracts Values in functio and comment lines after Keywords\n",
    .option_list = "pts points -ss -ss0 -ss1 -ssn... -ssep",
    .options_help =
        "\t-ssep string\tSeparator String between points and values\n"
        "\t\t\t\t(only needed with -points)\n"
        "\t-points\t\t\tPrint points also.\n"
        "\t-pts\t\t\tsame as -points.\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFunctionLine = printLine,
    .printCommentLine = printLine,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
