// ptk_format_y: turns rows x y1 y2 ... into one set of (x, y_j) pairs for
// every column j.
#include "framework/driver.h"

using namespace ptk;

namespace {

// Every column set ends with a separator of its own, so the input separator
// that follows adds an empty set between input sets.
void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int j = 1; j < dim; ++j) {
        for (int i = 0; i < count; ++i) {
            out.g(first[i][0]);
            out.put(' ');
            out.g(first[i][j]);
            out.write(" \n");
        }
        copyingPrintSetSeparator(out, "&\n");
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 3.0\tApr 28 1999\n",
    .description =
        "\tReformats block x y1 y2 y3... data. The result\n"
        "\tformat will have a set for every y-value with pairs\n"
        "\tx y1\n...\n&\n"
        "\tx y2\n...\n&\n"
        "\tx y2\n...\n&\n",
    .example = "0 1 2 3 4\n5 6 7 8 9\n10 11 12 13 14\n15 16 17 18 19\n20 21 22 23 24\n",
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
