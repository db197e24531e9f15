// ptk_del_empty_sets: removes empty sets by dropping the separators that
// would enclose them.
#include "framework/driver.h"

using namespace ptk;

namespace {

struct State {
    int points_in_set = 0;  // interval points of the last set seen since the last separator
};
State state;

void printSetHeader(Output&, int, int count, SetView) { state.points_in_set = count; }

int printSetSeparator(Output& out, const std::string& separator) {
    if (state.points_in_set > 0) out.write(separator);
    state.points_in_set = 0;
    return 1;
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description = "\tRemoves all empty sets.\n",
    .example = "&\n&\n1 0\n1 1\n1 1\n1 1\n2 1\n&\n&\n1 0\n3 4\n5 2\n8 9\n10 3\n&\n0 1\n2 3\n3 4\n4 9\n",
    .reset = [] { resetState(state); },
    .printSetHeader = printSetHeader,
    .printSetPoints = plainPrintSetPoints,
    .printSetSeparator = printSetSeparator,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
