// ptk_copy: copies point data and chooses which acted-on sets reach the output.
//
// Algorithm: every set the framework acts on is tested with the tool's own
// set number (counted by its separator hook): "-even"/"-odd" first, then the
// first of "-set", "+set", "-l", "+l" present decides alone (one value
// each), else the lists "+sets" and "-sets". The tests are the framework's
// selection pieces, so they cost the same per set however long the lists are.
// A set that fails is dropped together with the separator that ends it.
#include <string>

#include "framework/driver.h"
#include "framework/selection.h"

using namespace ptk;

namespace {

struct State {
    int margc = 1;          // the command line, kept for the hooks that test sets
    char** margv = nullptr;
    int print_set = 1;      // decision for the set last handed to printSetPoints
    int set_counter = 0;    // the tool's own set count; grows in its separator hook
    int plus_sets_warned = 0;   // once-flags of the "Missing '-1'" warnings
    int minus_sets_warned = 0;
};
State state;

int isSetActive(int argc, char** argv, int n) {
    if (!setParityChoice(argc, argv, n)) return 0;
    for (const char* option : {"-set", "+set", "-l", "+l"})
        if (int choice = setValueChoice(argc, argv, option, n); choice >= 0) return choice;
    if (int choice = setListChoice(argc, argv, "+sets", n, state.plus_sets_warned); choice >= 0) return choice;
    if (int choice = setListChoice(argc, argv, "-sets", n, state.minus_sets_warned); choice >= 0) return choice;
    return 1;
}

void initSpecialArgs(int argc, char** argv) {
    state.margc = argc;
    state.margv = argv;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    state.print_set = isSetActive(state.margc, state.margv, state.set_counter);
    if (state.print_set == 1) printPointSet(out, first, dim, 0, count);
}

int printSetSeparator(Output& out, const std::string& separator) {
    if (state.print_set == 1) out.write(separator);
    ++state.set_counter;
    return 1;
}

const Tool tool = {
    .version = "Tool Status\t: Version 3.0\tApr 28 1999\n",
    .description = "\tCopy point data and select sets.\n",
    .options_help =
        "\t-set int\t\tDon't print this set.\n "
        "\t+set int\t\tPrint only this set.\n "
        "\t-sets int int ... -1\t\tDon't print these sets.\n "
        "\t+sets int int ... -1\t\tPrint these sets.\n "
        "The following arguments have a slightly differnt meaning than usually:\n "
        "\t-l int int ... -1\t\tDon't print these sets.\n "
        "\t+l int int ... -1\t\tPrint these sets.\n "
        "\t-odd\t\tPrint only sets with odd number (starting with 0).\n "
        "\t-even\t\tPrint only sets with even number (starting with 0).\n ",
    .example = kEightPointExample,
    .reset = [] { resetState(state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
