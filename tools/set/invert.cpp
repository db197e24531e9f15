// ptk_invert: writes the points of every acted-on set in reverse order.
#include "framework/driver.h"

using namespace ptk;

namespace {

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = count - 1; i >= 0; --i) out.point(first[i], dim);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description = "\tInverts the order of each sets.\n",
    .example = kEightPointExample,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
