// ptk_reduce: keeps every n-th point of each set (and on request the last one).
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct Options {
    int num = 1;   // the step n (-n)
    int last = 0;  // "-last": the last point of a set is written as well
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.num);
    if (getArgNo(argc, argv, "-last")) options.last = 1;
}

// A step of 0 keeps every point, as a step of 1 does; a negative step acts
// as its absolute value, since only the remainder's zero test counts.
bool isKept(int i, int count) {
    if (options.num == 0 || i % options.num == 0) return true;
    return options.last && i == count - 1;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i < count; ++i)
        if (isKept(i, count)) out.point(first[i], dim);
}

void printToolOptionsDescription(Output& out) {
    out.printf("\t-n int\t\tPrint only each nth point. (Default : %d)\n", options.num);
    out.write("\t-last \t\tPrint the last point of any set anyway.\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description = "\tReduce the number of points of a set by printing only each nth-point.\n",
    .option_list = "n ",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
