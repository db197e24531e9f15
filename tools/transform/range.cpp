// ptk_range: fits every chosen coordinate into a range of its own (the
// aspect ratio is not kept). With -all the extremes of all acted-on sets are
// used, and those sets are written at the end of the run.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/set_store.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

struct Options {
    PointSet range;               // point 0: low ends, point 1: high ends
    std::vector<int> coordinate;  // 1 when the coordinate has a range
    int range_over_all_sets = 0;  // -all: the extremes of all sets, written at the end
};

struct State {
    std::vector<int> flag_minmax_not_initialized;  // 1 while the extremes start afresh
    Point minimum, maximum, factor;
    // The sets kept for -all, written by printFooter; set_separator[k] is the
    // separator in front of stored set k.
    SetStore store;
    std::vector<std::string> set_separator;
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) { options.range_over_all_sets = getArgNo(argc, argv, "-all"); }

void readRange(int argc, char** argv, const std::string& option, int c) {
    double low = 0.0, high = 0.0;
    if (!readCoordinateRange(argc, argv, option, low, high)) return;
    options.range[0][c] = low;
    options.range[1][c] = high;
    options.coordinate[c] = 1;
}

int setSpecialDim(int argc, char** argv, int dim) {
    options.range = allocatePoints(2, dim);
    state.factor = allocatePoint(dim);
    state.minimum = allocatePoint(dim);
    state.maximum = allocatePoint(dim);
    options.coordinate = allocateInt(dim);
    state.flag_minmax_not_initialized = allocateInt(dim);
    for (int i = 0; i < dim; ++i) {
        state.flag_minmax_not_initialized[i] = 1;
        state.minimum[i] = 0.0;
        state.factor[i] = 1.0;
    }
    double low = 0.0, high = 0.0;
    const bool all = readCoordinateRange(argc, argv, "-r", low, high);
    for (int i = 0; i < dim; ++i) {
        options.coordinate[i] = all ? 1 : 0;
        options.range[0][i] = all ? low : 0.0;
        options.range[1][i] = all ? high : 0.0;
    }
    // The letters of the coordinates the points have, then the numbers, which win.
    for (int i = 0; i < std::min(dim, 3); ++i) readRange(argc, argv, prefixedLetterOption("-r", i), i);
    for (int i = 0; i < dim; ++i) readRange(argc, argv, coordinateOption("-r%d", i), i);
    return dim;
}

int printSetSeparator(Output& out, const std::string& separator) {
    if (options.range_over_all_sets) {
        const auto k = static_cast<size_t>(state.store.size());
        if (state.set_separator.size() <= k) state.set_separator.resize(k + 1);
        state.set_separator[k] = separator;
    } else {
        out.write(separator);
    }
    return 1;
}

// low + (p - minimum) * factor for every coordinate.
void printMapped(Output& out, const double* p, int dim) {
    for (int j = 0; j < dim; ++j) {
        out.g(options.range[0][j] + (p[j] - state.minimum[j]) * state.factor[j]);
        out.put(' ');
    }
    out.put('\n');
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i < dim; ++i) {
        state.factor[i] = 1.0;
        if (!options.coordinate[i]) continue;
        int start = state.flag_minmax_not_initialized[i];
        if (start == 1) state.minimum[i] = state.maximum[i] = first[0][i];
        for (int k = start; k < count; ++k) {
            if (first[k][i] < state.minimum[i]) state.minimum[i] = first[k][i];
            if (first[k][i] > state.maximum[i]) state.maximum[i] = first[k][i];
        }
        if (options.range_over_all_sets) state.flag_minmax_not_initialized[i] = 0;
        if (state.maximum[i] != state.minimum[i])
            state.factor[i] = (options.range[1][i] - options.range[0][i]) / (state.maximum[i] - state.minimum[i]);
    }
    if (options.range_over_all_sets) {
        // Every set is kept, however many: -all has no limit of its own.
        PointSet copy = allocatePoints(count, dim);
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < dim; ++j) copy[k][j] = first[k][j];
        state.store.sets.push_back({std::move(copy), count});
    } else {
        for (int k = 0; k < count; ++k) printMapped(out, first[k], dim);
    }
}

void printFooter(Output& out) {
    if (!options.range_over_all_sets) return;
    const SetStore& store = state.store;
    for (int k = 0; k < store.size(); ++k) {
        if (k > 0 && static_cast<size_t>(k) < state.set_separator.size()) out.write(state.set_separator[k]);
        for (int i = 0; i < store.sets[k].count; ++i) printMapped(out, store.point(k, i), store.dim(k));
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 3.1\tApr 28 1999\n",
    .description =
        "\tScaling of the object by giving ranges for\n"
        "\tall coordinates (-r...)\n"
        "\tIf a range is specified only for some coordiates.\n"
        "\tall the other coordinates will stay the same.\n"
        "\tThis operation will not respect the aspect ratio of.\n"
        "\tthe object (see also: ptk_scale -h).\n",
    .option_list = "all r rx ry rz r0 r1 ...rn",
    .options_help =
        "\t-all\t\tUse Min and Max values of all sets!\n\n"
        "\t-r double double\tRange in x- direction.\n\n"
        "\t-r0 double double\tRange 1.direction (x).\n"
        "\t-r1 double double\tRange 2.direction(y).\n"
        "\t-rn double double\tRange n.direction.\n\n"
        "\t-rx double double\tRange in x-direction.\n"
        "\t-ry double double\tRange in y-direction.\n"
        "\t-rz double double\tRange in z-direction.\n",
    .example = "0 1 2\n3 4 5 4\n6 7 8\n9 10 11\n12 13 14\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
