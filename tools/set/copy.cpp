// ptk_copy: copies point data and chooses which acted-on sets reach the output.
#include <cstring>
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

int margc = 1;
char** margv = nullptr;
int print_set = 1;    // decision for the set last handed to printSetPoints
int set_counter = 0;  // the tool's own set count; grows in its separator hook
int plus_sets_warned = 0;
int minus_sets_warned = 0;

int isSetActive(int argc, char** argv, int n) {
    if (getArgNo(argc, argv, "-even")) {
        if (n % 2 != 0) return 0;
    } else if (getArgNo(argc, argv, "-odd") && n % 2 == 0) {
        return 0;
    }
    const std::string text = i2s("%d", n);
    for (const char* option : {"-set", "+set", "-l", "+l"}) {
        if (getArgNo(argc, argv, option)) {
            int v = -1;
            getArgValue(argc, argv, option, "%d", &v);
            const bool equal = v == n;
            return option[0] == '-' ? !equal : equal;
        }
    }
    if (int i = getArgNo(argc, argv, "+sets")) {
        warnUnterminatedList(argc, argv, plus_sets_warned, "+sets");
        return argListHolds(argc, argv, i, text) ? 1 : 0;
    }
    if (int i = getArgNo(argc, argv, "-sets")) {
        warnUnterminatedList(argc, argv, minus_sets_warned, "-sets");
        return argListHolds(argc, argv, i, text) ? 0 : 1;
    }
    return 1;
}

void initSpecialArgs(int argc, char** argv) {
    margc = argc;
    margv = argv;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    print_set = isSetActive(margc, margv, set_counter);
    if (print_set == 1) printPointSet(out, first, dim, 0, count);
}

int printSetSeparator(Output& out, const std::string& separator) {
    if (print_set == 1) out.write(separator);
    ++set_counter;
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
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
