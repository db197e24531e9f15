// ptk_merge: joins consecutive sets by dropping the separators between them,
// optionally keeping the separator after every n-th set.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct Options {
    int num_sets = 0;  // keep the separator after every num_sets-th set (-n); 0 or less: drop all
};
struct State {
    int set_counter = 0;  // separator-hook calls so far
};
Options options;
State state;

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-n", "%d", &options.num_sets); }

int printSetSeparator(Output& out, const std::string& separator) {
    ++state.set_counter;
    if (options.num_sets >= 1 && state.set_counter % options.num_sets == 0) out.write(separator);
    return 1;
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description = "\tMerging point sets by removing the separator.\n",
    .option_list = "n",
    .options_help = "\t-n int\tLeave separators after nth set. (0 = merge all).\n",
    .example = "1 2\n&\n3 4\n5 6\n7 8\n&\n9 10\n11 12\n13 14\n15 16\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = plainPrintSetPoints,
    .printSetSeparator = printSetSeparator,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
