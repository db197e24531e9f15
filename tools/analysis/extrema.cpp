// ptk_extrema: writes the minimal and/or maximal point of every acted-on set,
// chosen by one coordinate or by the length of the point vector.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

int min_flag = 1;
int max_flag = 1;
int min_length_flag = 0;
int max_length_flag = 0;
int sortcoord = 0;  // the compared coordinate, counted from 0

void initSpecialArgs(int argc, char** argv) {
    // All looked up, in this order; a later match overrides an earlier one.
    if (getArgNo(argc, argv, "-max")) min_flag = 0;
    if (getArgNo(argc, argv, "-min")) max_flag = 0;
    if (getArgNo(argc, argv, "-length")) {
        min_flag = max_flag = 0;
        min_length_flag = max_length_flag = 1;
        if (getArgNo(argc, argv, "-max")) min_length_flag = 0;
        if (getArgNo(argc, argv, "-min")) max_length_flag = 0;
    }
    if (getArgNo(argc, argv, "-minlength")) {
        min_flag = max_flag = 0;
        min_length_flag = 1;
        max_length_flag = 0;
    }
    if (getArgNo(argc, argv, "-maxlength")) {
        min_flag = max_flag = 0;
        min_length_flag = 0;
        max_length_flag = 1;
    }
    if (getArgNo(argc, argv, "-x")) sortcoord = 0;
    if (getArgNo(argc, argv, "-y")) sortcoord = 1;
    if (getArgNo(argc, argv, "-z")) sortcoord = 2;
    // Only the first two coordinates have numbered options.
    for (int j = 0; j < 2; ++j)
        if (getArgNo(argc, argv, i2s("-%d", j).c_str())) sortcoord = j;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (count < 1 || sortcoord >= dim) return;
    int min_index = 0;
    int max_index = 0;
    if (max_flag == 0 && min_flag == 0) {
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
            if (first[i][sortcoord] > first[max_index][sortcoord]) max_index = i;
            if (first[i][sortcoord] < first[min_index][sortcoord]) min_index = i;
        }
    }
    if (min_flag) out.point(first[min_index], dim);
    if (max_flag) out.point(first[max_index], dim);
    if (min_length_flag) out.point(first[min_index], dim);
    if (max_length_flag) out.point(first[max_index], dim);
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
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
