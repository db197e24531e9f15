// ptk_invert: writes the points of every acted-on set in reverse order.
#include "framework/driver.h"

using namespace ptk;

namespace {

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = count - 1; i >= 0; --i) out.point(first[i], dim);
}

void printToolDescription(Output& out) { out.write("\tInverts the order of each sets.\n"); }
void printToolVersion(Output& out) { out.write("Tool Status\t: Version 1.0\tApr 28 1999\n"); }

const Tool tool = {
    .initSpecialArgs = emptyInitSpecialArgs,
    .setSpecialDim = identitySetSpecialDim,
    .printSetHeader = emptyPrintSetHeader,
    .printSetPoints = printSetPoints,
    .printSetSeparator = copyingPrintSetSeparator,
    .printSetFooter = emptyPrintSetFooter,
    .printFunctionLine = copyingPrintFunctionLine,
    .printCommentLine = copyingPrintCommentLine,
    .printFooter = emptyPrintFooter,
    .listToolOptions = emptyListToolOptions,
    .printToolDescription = printToolDescription,
    .printToolOptionsDescription = emptyPrintToolOptionsDescription,
    .printToolVersion = printToolVersion,
    .printExample = eightPointExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
