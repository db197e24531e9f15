// ptk_grid2qdx: writes all acted-on sets together as one data set (a
// structured grid, one set per grid line) of a quadrix 2.0 input file.
//
// The sets are kept in a set store of three coordinates (shorter points are
// padded with 0, further coordinates dropped) and written at the end: one data
// set with the global placement values ("-sx" .. "-rz"), the sizes (number of
// sets, point count of the first set, 1) and the points of every set in turn.
// Without a stored set there is no grid, and nothing is written.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"
#include "tools/common/quadrix.h"

using namespace ptk;

namespace {

struct State {
    SetStore store;   // the acted-on sets, three coordinates each
    QuadrixRow row0;  // placement values of the data set
};

State state;

// The options are read once the store exists, as the row is one of its tables.
int setSpecialDim(int argc, char** argv, int dim) {
    const int d = threeCoordinateStoreAllocator(state.store, dim);
    state.row0 = readQuadrixRow0(argc, argv);
    return d;
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kUseOptionMuMv);
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    if (store.size() == 0) return;
    writeQuadrixHead(out, 1);
    writeQuadrixDataSetHead(out, state.row0, store.size(), store.sets[0].count, 1);
    for (int k = 0; k < store.size(); ++k)
        for (int i = 0; i < store.sets[k].count; ++i) writeQuadrixPoint(out, store.point(k, i));
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tConverts xvgr- structured grid files to quadrix2.0.\n"
        "\tAll Sets must have the same number of points\n",
    .option_list = "rx ry rz sx sy sz tx ty tz ux uy uz",
    .options_help =
        "\t-rx double \t Scale factor in x-direction.\n"
        "\t-sx double \t Scale factor in x-direction.\n"
        "\t-tx double \t Translation in x-direction.\n"
        "\t-ux double \t Rotation Mid Point(?), x-direction.\n"
        "\n\tSame for y,z coordinates. \n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printExample = stoppingNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
