// ptk_aquilo_conv: writes every acted-on point on two lines, as the aquilo
// program reads points: the first half of its coordinates (dimension / 2,
// rounded down) on the first line, the rest on the second, each coordinate
// as "%g ". A one-dimensional point thus gives an empty line, then its value.
#include "framework/driver.h"

using namespace ptk;

namespace {

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int half = dim / 2;
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int c = 0; c < half; ++c) {
            out.g(p[c]);
            out.put(' ');
        }
        out.put('\n');
        for (int c = half; c < dim; ++c) {
            out.g(p[c]);
            out.put(' ');
        }
        out.put('\n');
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description = "\tCopy point data.\n",
    .printSetPoints = printSetPoints,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
