// ptk_roll: shifts the coordinate columns of every point cyclically by one
// place.
//
// Algorithm: output column j is input column (j + direction) mod dim. By
// default column j takes column j+1 (3D: y z x); with the lone option "-"
// it takes column j-1 (3D: z x y).
#include "framework/args.h"
#include "framework/driver.h"

using namespace ptk;

namespace {

struct State {
    int direction = 1;  // the shift of the column index, 1 or -1
};

State state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-")) state.direction = -1;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int shift = state.direction + dim;  // never negative for dim >= 1
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            out.g(p[(j + shift) % dim]);
            out.put(' ');
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tCyclic rotation of point coordinates.\n"
        "\tThe coordinates will be rotated in the way, that\n\tthe old x-value will become the new y-value.\n"
        "\tIn case for 2D data the old y- will be new x-value.\n"
        "\tIn case for 3D data the old y- will be new z-value.\n",
    .option_list = "-",
    .options_help = "\t-\t\tRotate in reverse direction.",
    .example = "0 1 2\n3 4 5 4\n6 7 8\n9 10 11\n12 13 14\n",
    .reset = [] { resetState(state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
