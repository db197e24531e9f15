// ptk_extrema: writes the minimal and/or maximal point of every acted-on set,
// chosen by one coordinate or by the length of the point vector.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/points.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

// Which points are written: the minimum and maximum by the compared
// coordinate, or by length.
struct Options {
    int min_flag = 1;
    int max_flag = 1;
    int min_length_flag = 0;
    int max_length_flag = 0;
    int sort_coord = 0;  // the compared coordinate, counted from 0
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    // All looked up, in this order; a later match overrides an earlier one.
    if (getArgNo(argc, argv, "-max")) options.min_flag = 0;
    if (getArgNo(argc, argv, "-min")) options.max_flag = 0;
    if (getArgNo(argc, argv, "-length")) {
        options.min_flag = options.max_flag = 0;
        options.min_length_flag = options.max_length_flag = 1;
        if (getArgNo(argc, argv, "-max")) options.min_length_flag = 0;
        if (getArgNo(argc, argv, "-min")) options.max_length_flag = 0;
    }
    if (getArgNo(argc, argv, "-minlength")) {
        options.min_flag = options.max_flag = 0;
        options.min_length_flag = 1;
        options.max_length_flag = 0;
    }
    if (getArgNo(argc, argv, "-maxlength")) {
        options.min_flag = options.max_flag = 0;
        options.min_length_flag = 0;
        options.max_length_flag = 1;
    }
    readLetterCoordinate(argc, argv, options.sort_coord);
    // Only the first two coordinates have numbered options.
    readNumberedCoordinate(argc, argv, 2, options.sort_coord);
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (count < 1 || options.sort_coord >= dim) return;
    int min_index = 0;
    int max_index = 0;
    if (options.max_flag == 0 && options.min_flag == 0) {
        // By length: squared lengths compared in single precision.
        float min_length = static_cast<float>(calcLength2(first[0], dim));
        float max_length = min_length;
        for (int i = 1; i < count; ++i) {
            const float length = static_cast<float>(calcLength2(first[i], dim));
            if (length > max_length) {
                max_length = length;
                max_index = i;
            }
            if (length < min_length) {
                min_length = length;
                min_index = i;
            }
        }
    } else {
        // By one coordinate; the first of several equal extremes is kept.
        for (int i = 1; i < count; ++i) {
            if (first[i][options.sort_coord] > first[max_index][options.sort_coord]) max_index = i;
            if (first[i][options.sort_coord] < first[min_index][options.sort_coord]) min_index = i;
        }
    }
    if (options.min_flag) out.point(first[min_index], dim);
    if (options.max_flag) out.point(first[max_index], dim);
    if (options.min_length_flag) out.point(first[min_index], dim);
    if (options.max_length_flag) out.point(first[max_index], dim);
}

const Tool tool = {
    .version = "Tool Status\t: Version 10\tApr 28 1999\n",
    .description =
        "\tPrint the minimum and maximum point of each set.\n"
        "\tBy default the x coordinate is compared only.\n",
    .option_list = "x y z 0 1 2 ... n min max length minlength maxlength",
    .options_help =
        "\t-x\tCompare x - coordinates.\n"
        "\t-y\tCompare y - coordinates.\n"
        "\t-z\tCompare z - coordinates.\n"
        "\t-0\tCompare 0. coordinates.\n"
        "\t-1\tCompare 1. coordinates.\n"
        "\t...\\n"
        "\t-n\tCompare n. coordinates.\n"
        "\t-length\tCompare points by their length.\n"
        "\t-min\tPrint only minimal point.\n"
        "\t-max\tPrint only maximal point.\n"
        "\t-minlength\tPrint only minimal point compared by length.\n"
        "\t-maxlength\tPrint only maximal point compared by length.\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
