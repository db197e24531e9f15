// ptk_del_empty_sets: removes empty sets by dropping the separators that
// would enclose them.
#include "framework/driver.h"

using namespace ptk;

namespace {

int pts_in_set = 0;  // interval points of the last set seen since the last separator

void printSetHeader(Output&, int, int count, SetView) { pts_in_set = count; }

int printSetSeparator(Output& out, const std::string& separator) {
    if (pts_in_set > 0) out.write(separator);
    pts_in_set = 0;
    return 1;
}

void printExample(Output& out, int, char**) {
    out.write("&\n&\n1 0\n1 1\n1 1\n1 1\n2 1\n&\n&\n1 0\n3 4\n5 2\n8 9\n10 3\n&\n0 1\n2 3\n3 4\n4 9\n");
}
void printToolDescription(Output& out) { out.write("\tRemoves all empty sets.\n"); }
void printToolVersion(Output& out) { out.write("Tool Status\t: Version 2.0\tApr 28 1999\n"); }

const Tool tool = {
    .initSpecialArgs = emptyInitSpecialArgs,
    .setSpecialDim = identitySetSpecialDim,
    .printSetHeader = printSetHeader,
    .printSetPoints = plainPrintSetPoints,
    .printSetSeparator = printSetSeparator,
    .printSetFooter = emptyPrintSetFooter,
    .printFunctionLine = copyingPrintFunctionLine,
    .printCommentLine = copyingPrintCommentLine,
    .printFooter = emptyPrintFooter,
    .listToolOptions = emptyListToolOptions,
    .printToolDescription = printToolDescription,
    .printToolOptionsDescription = emptyPrintToolOptionsDescription,
    .printToolVersion = printToolVersion,
    .printExample = printExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
