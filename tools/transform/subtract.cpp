// ptk_subtract: writes x and y minus all further coordinates of every point.
//
// Algorithm: the second value is p[1] - p[2] - p[3] - ... - p[dim-1],
// subtracted in that order; on plane data the points are copied. Data with
// one coordinate reads y as 0.0.
#include "framework/driver.h"

using namespace ptk;

namespace {

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        double y = dim > 1 ? p[1] : 0.0;
        for (int j = 2; j < dim; ++j) y -= p[j];
        out.g(p[0]);
        out.put(' ');
        out.g(y);
        out.write(" \n");
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description = "\tSubtracts 3rd (and 4th and 5th ...) coordinate from 2nd.\n",
    .example = kTwoSetExample,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
