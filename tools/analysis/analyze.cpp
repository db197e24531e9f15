// ptk_analyze: counts the acted-on sets, points and head lines, tracks the
// smallest and largest set and the value range of every coordinate, and writes
// a summary block of comment lines or one selected number (or point) at the end.
#include <cfloat>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

// Which single result the run writes instead of the summary.
enum Info { kSummary = 0, kSets = 1, kPoints = 2, kPointsOfSet = 3, kDimension = 4, kMinPoint = 5, kMaxPoint = 6 };

struct Options {
    int info = kSummary;
    int info_arg = 0;  // the counted set whose point count -points_per_set asks for
};

struct State {
    // The per-set point counts are only ever read for the first set, the
    // shortest and the longest set and the one -points_per_set names, so those
    // are kept instead of a table: memory stays the same however many sets are
    // counted.
    int first_set_count = 0;
    int shortest_count = 0;
    int longest_count = 0;
    int info_arg_count = 0;

    // Per-coordinate minimum and maximum of every counted point; stat_dim of
    // their coordinates hold a value (the rest is room).
    Point min_point;
    Point max_point;
    int stat_dim = 0;

    int min_dim = 10000;
    int max_dim = 0;
    int set_counter = 0;    // counted sets: selected sets with points in their interval
    int point_counter = 0;  // points of all counted sets
    int shortest_set = 0;
    int longest_set = 0;
    int function_count = 0;
    int comment_count = 0;
};

Options options;
State state;

// Widens the range points to dim coordinates. New coordinates start at the
// largest single-precision value (minimum) and its negative (maximum), so the
// first value seen replaces them. The reader can still raise the dimension
// after setSpecialDim (a -d run whose first input holds no data line).
void fitRange(int dim) {
    if (dim <= state.stat_dim) return;
    state.min_point.resize(static_cast<size_t>(pointRoom(dim)), 0.0);
    state.max_point.resize(static_cast<size_t>(pointRoom(dim)), 0.0);
    for (int j = state.stat_dim; j < dim; ++j) {
        state.min_point[j] = FLT_MAX;
        state.max_point[j] = -FLT_MAX;
    }
    state.stat_dim = dim;
}

void initSpecialArgs(int argc, char** argv) {
    // The first option given decides; the ones after it are never looked up.
    if (getArgNo(argc, argv, "-sets")) {
        options.info = kSets;
    } else if (getArgNo(argc, argv, "-points")) {
        options.info = kPoints;
    } else if (getArgNo(argc, argv, "-points_per_set")) {
        options.info = kPointsOfSet;
        getArgValue(argc, argv, "-points_per_set", "%d", &options.info_arg);
    } else if (getArgNo(argc, argv, "-dim")) {
        options.info = kDimension;
    } else if (getArgNo(argc, argv, "-min")) {
        options.info = kMinPoint;
    } else if (getArgNo(argc, argv, "-max")) {
        options.info = kMaxPoint;
    }
}

int setSpecialDim(int, char**, int dim) {
    state.min_point = allocatePoint(dim);
    state.max_point = allocatePoint(dim);
    state.stat_dim = 0;
    fitRange(dim);
    return dim;
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    // Room for max_number sets: one more ends the run before anything of it counts.
    if (state.set_counter >= settings.max_number)
        fail("Error: Fields not big enough!Use -m to set number of points needed!\n");
    if (dim < state.min_dim) state.min_dim = dim;
    if (dim > state.max_dim) state.max_dim = dim;

    state.point_counter += count;
    if (state.set_counter == 0) {
        state.first_set_count = state.shortest_count = state.longest_count = count;
    } else {
        // Strict comparisons: on ties the earlier set stays.
        if (count < state.shortest_count) {
            state.shortest_set = state.set_counter;
            state.shortest_count = count;
        }
        if (count > state.longest_count) {
            state.longest_set = state.set_counter;
            state.longest_count = count;
        }
    }
    if (state.set_counter == options.info_arg) state.info_arg_count = count;

    fitRange(dim);
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            if (p[j] < state.min_point[j]) state.min_point[j] = p[j];
            if (p[j] > state.max_point[j]) state.max_point[j] = p[j];
        }
    }
    ++state.set_counter;
}

void printRangePoint(Output& out, Point& p) {
    fitRange(dimension);
    for (int j = 0; j < dimension; ++j) {
        out.g(p[j]);
        out.put(' ');
    }
    out.put('\n');
}

void printSummary(Output& out) {
    out.printf("#Number of Sets: \t\t%d\n", state.set_counter);
    out.printf("#Number of Points: \t\t%d\n", state.point_counter);
    if (state.shortest_set == state.longest_set) {
        out.printf("#Number of Points per Set: \t%d\n", state.first_set_count);
    } else {
        out.printf("#Minimum Number of Points per Set \t(in set %d): \t%d\n", state.shortest_set, state.shortest_count);
        out.printf("#Maximum Number of Points per Set \t(in set %d): \t%d\n", state.longest_set, state.longest_count);
    }
    if (state.max_dim == state.min_dim || state.set_counter == 0) {
        out.printf("#Dimension of Points:\t\t%d\n", state.max_dim);
    } else {
        out.printf("#Minimum Dimension of Points: \t%d\n", state.min_dim);
        out.printf("#Maximum Dimension of Points: \t%d\n", state.max_dim);
    }
    fitRange(dimension);
    for (int j = 0; j < dimension; ++j)
        out.printf("#%d. Dimension Value Range: \t%g,\t %g\n", j + 1, state.min_point[j], state.max_point[j]);
    if (state.function_count != 0) out.printf("#Number of Functions:\t\t%d\n", state.function_count);
    if (state.comment_count != 0) out.printf("#Number of Comments:\t\t%d\n", state.comment_count);
}

void printFooter(Output& out) {
    switch (options.info) {
        case kSets:
            out.printf("%d\n", state.set_counter);
            break;
        case kPoints:
            out.printf("%d\n", state.point_counter);
            break;
        case kPointsOfSet:
            // A set that was not counted has no points.
            out.printf("%d\n",
                       options.info_arg >= 0 && options.info_arg < state.set_counter ? state.info_arg_count : 0);
            break;
        case kDimension:
            out.printf("%d\n", state.max_dim);
            break;
        case kMinPoint:
            printRangePoint(out, state.min_point);
            break;
        case kMaxPoint:
            printRangePoint(out, state.max_point);
            break;
        default:
            printSummary(out);
            break;
    }
}

void printFunctionLine(Output&, std::string_view) { ++state.function_count; }

void printCommentLine(Output&, std::string_view) { ++state.comment_count; }

const Tool tool = {
    .version = "Tool Status: Version 1\tApr 28 1999\n",
    .description = "\tAnalyze a file. Number of Sets, Ranges etc...\n",
    .option_list = "dim max min points points_per_set sets",
    .options_help =
        "\t-dim \t\t Print max dimension only.\n"
        "\t-max \t\t Print max point only.\n"
        "\t-min \t\t Print min point only.\n"
        "\t-points \t\t Print number of points only.\n"
        "\t-points_per_set int \t Print number of points in set int only.\n"
        "\t-sets \t\t Print number of sets only.\n",
    .example = "1 2\n3 4\n5 6\n8 9\n10 11\n&\n0 1\n2 3\n3 4\n4 9\n6 4\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFunctionLine = printFunctionLine,
    .printCommentLine = printCommentLine,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
