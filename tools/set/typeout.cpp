// ptk_typeout: sends the acted-on data (points, separators, comment and
// function lines) to standard error, so that it can be watched on a terminal
// while the rest goes on through the pipe.
//
// Algorithm: the hooks write to a buffered stream on standard error, which is
// sent on at the end of every acted-on set and at the end of the run (and
// before every message, so that it keeps its order with them): one system
// call per set or per buffer, not per line.
#include <unistd.h>

#include <memory>

#include "framework/driver.h"

using namespace ptk;

namespace {

struct State {
    std::unique_ptr<Output> err;  // standard error, buffered; made on first use
};
State state;

Output& err() {
    if (!state.err) state.err = std::make_unique<Output>(STDERR_FILENO);
    return *state.err;
}

void printSetPoints(Output&, int dim, int count, SetView first) { printPointSet(err(), first, dim, 0, count); }

void printSetFooter(Output&, int, int, SetView) { err().flush(); }

int printSetSeparator(Output&, const std::string& separator) {
    err().write(separator);
    return 1;
}

void printLine(Output&, std::string_view line) { err().write(line); }

void printFooter(Output&) {
    if (state.err) state.err->flush();
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description = "\tOutput to stderr! (needed for output in vuplot).\n",
    .reset = [] { resetState(state); },
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printSetFooter = printSetFooter,
    .printFunctionLine = printLine,
    .printCommentLine = printLine,
    .printFooter = printFooter,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
