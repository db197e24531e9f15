// ptk_pts2qdx: writes every acted-on set as a data set of its own (a line of
// points) of a quadrix 2.0 input file.
//
// The sets are kept in a set store of three coordinates (shorter points are
// padded with 0, further coordinates dropped) and written at the end: the
// number of data sets, then per set its twelve placement values, its sizes
// (point count, 1, 1) and its points. The placement of data set n is row n:
// a copy of the global row 0 ("-sx" .. "-rz") changed by the numbered options
// ("-sx3" .. "-rz3" for data set 3). Only rows that such options change are
// held; every other data set uses row 0.
#include <map>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/set_store.h"
#include "tools/common/quadrix.h"

using namespace ptk;

namespace {

struct State {
    SetStore store;                        // the acted-on sets, three coordinates each
    QuadrixRow row0;                       // global placement values
    std::map<int, QuadrixRow> numbered;    // rows 1 .. max_number-1 that options change
};

State state;

// The options are read once the store exists, as the rows are its tables.
int setSpecialDim(int argc, char** argv, int dim) {
    const int d = threeCoordinateStoreAllocator(state.store, dim);
    state.row0 = readQuadrixRow0(argc, argv);
    state.numbered = readQuadrixRows(argc, argv, state.row0, settings.max_number);
    return d;
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kUseOptionMuMv);
}

const QuadrixRow& row(int n) {
    const auto it = state.numbered.find(n);
    return it != state.numbered.end() ? it->second : state.row0;
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    writeQuadrixHead(out, store.size());
    for (int k = 0; k < store.size(); ++k) {
        const int count = store.sets[k].count;
        writeQuadrixDataSetHead(out, row(k), count, 1, 1);
        for (int i = 0; i < count; ++i) writeQuadrixPoint(out, store.point(k, i));
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description = "\tConverts xvgr-point files to quadrix2.0.\n",
    .option_list = "rx ry rz sx sy sz tx ty tz ux uy uz",
    .options_help =
        "\t-rx double \t Scale factor in x-direction, all sets\n"
        "\t-rxn double \t Scale factor in x-direction, n-th sets\n"
        "\t-sx double \t Scale factor in x-direction, all sets\n"
        "\t-sxn double \t Scale factor in x-direction, n-th sets\n"
        "\t-tx double \t Translation in x-direction, all sets\n"
        "\t-txn double \t Translation in x-direction, n-th sets\n"
        "\t-ux double \t Rotation Mid Point(?), x-direction, all sets\n"
        "\t-uxn double \t Rotation Mid Point(?), n-th sets\n"
        "\\ntSame for y,z coordinates \n",
    .reset = [] { resetState(state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
