// ptk_range: fits every chosen coordinate into a range of its own (the
// aspect ratio is not kept). With -all the extremes of all acted-on sets are
// used, and those sets are written at the end of the run.
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

PointSet range;                                // point 0: low ends, point 1: high ends
std::vector<int> coordinate;                   // 1 when the coordinate has a range
std::vector<int> flag_minmax_not_initialized;  // 1 while the extremes start afresh
Point minimum, maximum, factor;
int range_over_all_sets = 0;

// The sets kept for -all, written by printFooter. The tables grow with the
// sets actually stored.
std::vector<PointSet> points;
std::vector<int> points_per_set;
std::vector<int> dim_in_set;
std::vector<std::string> set_separator;  // slot k: the separator in front of stored set k
int setcounter = 0;                      // sets handed to printSetPoints so far

void initSpecialArgs(int argc, char** argv) { range_over_all_sets = getArgNo(argc, argv, "-all"); }

void readRange(int argc, char** argv, const char* option, int c) {
    double low = 0.0, high = 0.0;
    if (!getArgValue2(argc, argv, option, "%lf", &low, &high)) return;
    range[0][c] = low;
    range[1][c] = high;
    coordinate[c] = 1;
}

int setSpecialDim(int argc, char** argv, int dim) {
    range = allocatePoints(2, dim);
    factor = allocatePoint(dim);
    minimum = allocatePoint(dim);
    maximum = allocatePoint(dim);
    coordinate = allocateInt(dim);
    flag_minmax_not_initialized = allocateInt(dim);
    for (int i = 0; i < dim; ++i) {
        flag_minmax_not_initialized[i] = 1;
        minimum[i] = 0.0;
        factor[i] = 1.0;
    }
    double low = 0.0, high = 0.0;
    const bool all = getArgValue2(argc, argv, "-r", "%lf", &low, &high);
    for (int i = 0; i < dim; ++i) {
        coordinate[i] = all ? 1 : 0;
        range[0][i] = all ? low : 0.0;
        range[1][i] = all ? high : 0.0;
    }
    if (dim > 0) readRange(argc, argv, "-rx", 0);
    if (dim > 1) readRange(argc, argv, "-ry", 1);
    if (dim > 2) readRange(argc, argv, "-rz", 2);
    for (int i = 0; i < dim; ++i) readRange(argc, argv, i2s("-r%d", i).c_str(), i);
    return dim;
}

int printSetSeparator(Output& out, const std::string& separator) {
    if (range_over_all_sets) {
        if (set_separator.size() <= static_cast<size_t>(setcounter)) set_separator.resize(setcounter + 1);
        set_separator[setcounter] = separator;
    } else {
        out.write(separator);
    }
    return 1;
}

// low + (p - minimum) * factor for every coordinate.
void printMapped(Output& out, const double* p, int dim) {
    for (int j = 0; j < dim; ++j) {
        out.g(range[0][j] + (p[j] - minimum[j]) * factor[j]);
        out.put(' ');
    }
    out.put('\n');
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i < dim; ++i) {
        factor[i] = 1.0;
        if (!coordinate[i]) continue;
        int start = flag_minmax_not_initialized[i];
        if (start == 1) minimum[i] = maximum[i] = first[0][i];
        for (int k = start; k < count; ++k) {
            if (first[k][i] < minimum[i]) minimum[i] = first[k][i];
            if (first[k][i] > maximum[i]) maximum[i] = first[k][i];
        }
        if (range_over_all_sets) flag_minmax_not_initialized[i] = 0;
        if (maximum[i] != minimum[i]) factor[i] = (range[1][i] - range[0][i]) / (maximum[i] - minimum[i]);
    }
    if (range_over_all_sets) {
        PointSet copy = allocatePoints(count, dim);
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < dim; ++j) copy[k][j] = first[k][j];
        points.push_back(std::move(copy));
        points_per_set.push_back(count);
        dim_in_set.push_back(dim);
    } else {
        for (int k = 0; k < count; ++k) printMapped(out, first[k], dimension);
    }
    ++setcounter;
}

void printFooter(Output& out) {
    if (!range_over_all_sets) return;
    for (int k = 0; k < setcounter; ++k) {
        if (k > 0 && static_cast<size_t>(k) < set_separator.size()) out.write(set_separator[k]);
        for (int i = 0; i < points_per_set[k]; ++i) printMapped(out, points[k][i], dim_in_set[k]);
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
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
