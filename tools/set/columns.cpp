// ptk_columns: writes all values of a set as one stream, n values a line.
#include "framework/args.h"
#include "framework/driver.h"

using namespace ptk;

namespace {

int num = 2;  // values per output line

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-n", "%d", &num); }

// With n of 0 or less the line never fills, so the set becomes one line.
void printSetPoints(Output& out, int dim, int count, SetView first) {
    int k = 0;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < dim; ++c) {
            out.g(first[i][c]);
            out.put(' ');
            if (++k == num) {
                out.put('\n');
                k = 0;
            }
        }
    }
    if (k > 0) out.put('\n');
}

void printToolDescription(Output& out) {
    out.write("\tPrint all values in n columns.\n");
    out.write("\tTakes all values of one set ignoring line breacks.\n");
}

void printToolOptionsDescription(Output& out) { out.write("\t-n\tTransform in several columns.\n"); }

void printToolVersion(Output& out) { out.write("Tool Status\t: Version 1.0\tApr 28 1999\n"); }

const Tool tool = {
    .initSpecialArgs = initSpecialArgs,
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
    .printToolOptionsDescription = printToolOptionsDescription,
    .printToolVersion = printToolVersion,
    .printExample = eightPointExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
