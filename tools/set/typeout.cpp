// ptk_typeout: sends the acted-on data to standard error, so that it can be
// watched on a terminal while the rest goes on through the pipe.
#include <unistd.h>

#include "framework/driver.h"

using namespace ptk;

namespace {

// Standard error, written at once so that it keeps its order with messages.
Output& err() {
    static Output stream(STDERR_FILENO, true);
    return stream;
}

void printSetPoints(Output&, int dim, int count, SetView first) { printPointSet(err(), first, dim, 0, count); }

int printSetSeparator(Output&, const std::string& separator) {
    err().write(separator);
    return 1;
}

void printLine(Output&, std::string_view line) { err().write(line); }

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description = "\tOutput to stderr! (needed for output in vuplot).\n",
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFunctionLine = printLine,
    .printCommentLine = printLine,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
