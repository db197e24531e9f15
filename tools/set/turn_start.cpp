// ptk_turn_start: gives a closed curve a new starting point. The points before
// the new start are appended after the last one, a start point doubled at the
// end is written once, and "-last" closes the curve.
#include "framework/args.h"
#include "framework/driver.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

struct Options {
    int index_start = 0;  // the new start, counted in the interval points (-index)
    int last = 0;         // close the curve with its new start point (-last)
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-index", "%d", &options.index_start);
    options.last = getArgNo(argc, argv, "-last") ? 1 : 0;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int k = options.index_start;
    // A start outside the set names no point to turn to: the set stays as it is.
    if (k < 0 || k >= count) {
        printPointSet(out, first, dim, 0, count);
        return;
    }
    // A closed curve repeats its start at the end; that copy is not written again.
    const int doubled = points_equal(first[0], first[count - 1], dim);
    // With "-last" the turned curve runs on to its new start point, so that its
    // last point is its first; for an already closed curve turned at 0 that
    // adds nothing.
    const int end = options.last ? k + 1 : k;
    printPointSet(out, first, dim, k, count - k);
    printPointSet(out, first, dim, doubled, end - doubled);
}

const Tool tool = {
    .version = "Tool Status: Version 1 ALPHA\tApr 28 1999\n",
    .description =
        "\tTurn the starting index of a closed curve.\n"
        "\tPoints with index smaller than start index will\n"
        "\tbe appended.\n"
        "\tCan also be used for closing curves (-last and index ==0).\n"
        "\tIf start and endpoint in the original curve are the\n"
        "\tsame, one point will be removed.\n",
    .option_list = "index last",
    .options_help =
        "\t-index int\tNew starting index.\n"
        "\t-last \t\tLast point will be same as first.\n",
    .example =
        "-1 1.22465e-16\n-0.5 0.866025\n0.5 0.866025\n1 0\n&\n"
        "-1 1.22465e-16\n-0.5 -0.866025\n0.5 -0.866025\n1 -2.44929e-16\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
