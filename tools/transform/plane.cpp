// ptk_plane: writes only the chosen coordinate columns of every point.
//
// Algorithm: when the dimension is known, one flag per coordinate is set from
// the options "-0", "-1", ... and the letter options "-x", "-y", "-z" (these
// only for columns the points have); with no column chosen, column 0 is.
// Each point writes its flagged coordinates in ascending order, whatever the
// order of the options.
#include <new>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

struct State {
    std::vector<int> flag;  // per coordinate: nonzero when the column is written
};

State state;

int setSpecialDim(int argc, char** argv, int dim) {
    std::vector<int>& flag = state.flag;
    try {
        flag.assign(static_cast<size_t>(dim > 0 ? dim : 0), 0);
    } catch (const std::bad_alloc&) {
        fail("Out of memory!!\n");
    }
    for (int i = 0; i < dim; ++i) flag[i] = getArgNo(argc, argv, coordinateOption("-%d", i).c_str());
    for (int i = 0; i < dim && i < 3; ++i) flag[i] += getArgNo(argc, argv, letterOption(i).c_str());
    bool any = false;
    for (const int f : flag) any = any || f != 0;
    if (!any && dim > 0) flag[0] = 1;
    return dim;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const std::vector<int>& flag = state.flag;
    const int columns = dim < static_cast<int>(flag.size()) ? dim : static_cast<int>(flag.size());
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < columns; ++j) {
            if (!flag[j]) continue;
            out.g(p[j]);
            out.put(' ');
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1.1\tApr 28 1999\n",
    .description = "\tExtracts one or more planes from point file.\n",
    .option_list = "x y z",
    .options_help =
        "\t-0 \t\t\tWrite the 0 coordinate plane.\n"
        "\t-1 \t\t\tWrite the 1 coordinate plane.\n"
        "\t-.\n"
        "\t-.\n"
        "\t-n \t\t\tWrite the n coordinate plane.\n\n"
        "\t-x \t\t\tWrite the x coordinate plane.\n"
        "\t-y \t\t\tWrite the y coordinate plane.\n"
        "\t-z \t\t\tWrite the z coordinate plane.\n",
    .example =
        "@title Choose options to print all columns\n0   0  0    1 1 1   0 1 1\n10  0  0    0 1 1   1 0 0\n10 10  0    1 "
        "0 1   0 1 0\n10 10 10    1 1 0   0 1 0\n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
