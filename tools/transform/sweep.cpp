// ptk_sweep: stores every acted-on set and writes the whole store -n times,
// copy s with the last coordinate of every point raised by s steps, so that a
// planar section becomes a stack of sections.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

struct Options {
    int number_of_sections = 1;  // copies of the store written (-n)
    double step_size = 1.0;      // added to the last coordinate per copy (-step)
};

struct State {
    SetStore store;  // the acted-on sets, in input order
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.number_of_sections);
    getArgValue(argc, argv, "-step", "%lf", &options.step_size);
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kUseOptionM);
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    if (store.size() == 0) return;
    bool first_set = true;
    for (int s = 0; s < options.number_of_sections; ++s) {
        const double raise = s * options.step_size;
        for (int k = 0; k < store.size(); ++k) {
            if (!first_set) printNonStandardSeparator(out, "&\n");
            first_set = false;
            const int dim = store.dim(k);
            const PointSet& points = store.sets[k].points;
            for (int i = 0; i < store.sets[k].count; ++i) {
                const double* p = points[i];
                for (int j = 0; j < dim - 1; ++j) {
                    out.g(p[j]);
                    out.put(' ');
                }
                out.g(p[dim - 1] + raise);
                out.put(' ');
                out.put('\n');
            }
        }
    }
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-n int\t\tNumber of sections.\n");
    out.printf("\t-step \t\tStep size between sections (Default %g)\n", options.step_size);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.2\tApr 28 1999\n",
    .description =
        "\tSweeps the data by copying all sets -n times\n"
        "\twith a different last coordinate value.\n",
    // The option list has always read so; the tool's own options are -n and -step.
    .option_list = "merge reverse ",
    .example = kTwoSetExample,
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
