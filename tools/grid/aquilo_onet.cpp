// ptk_aquilo_onet: writes the sets of an O-net as an aquilo multi-block grid
// file.
//
// An O-net is a ring of sets: after the last set the first follows again.
// Every set is stored (at most three coordinates a point; the first stored
// set fixes the point count n, longer sets are cut, shorter ones padded with
// zero points) and at the end the file is written: a file header, then
// -nblock blocks. The ring runs through the stored sets in reverse order:
// ring position s is stored set m-1-s of the m stored. Block b (from 1) takes
// the ring positions (b-1)(isize-1) .. b(isize-1), sharing its end positions
// with its neighbours, plus one more position on either side; positions
// outside 0 .. m-1 wrap round the ring. For every layer k from -dummy to
// +dummy the block writes, row by row over these positions, -dummy rows
// extrapolated before the sets' first points (P0 - d(P1 - P0), nearest
// first), the n point rows, and -dummy rows extrapolated after the last
// points (Pn-1 + d(Pn-1 - Pn-2)). Every grid point is three values "  %12.9lf  ";
// coordinates the data lacks are the layer number k. Cost: one pass over the
// grid points written.
//
// The grid is consistent only when -jsize is m + nblock - 1; otherwise only a
// message is written. The separators between the input sets pass at once, so
// they stand before the file; head comment and function lines are dropped.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

struct Options {
    int isize = 40;       // ring positions of a block (-isize)
    int jsize = 40;       // second block size, must be m + nblock - 1 (-jsize)
    int ksize = 1;        // third block size, written in the block header (-ksize)
    int iwidth = 1;       // written in the block header (-iwidth)
    int nblock = 2;       // number of blocks (-nblock)
    int nlevel = 1;       // written in the file header (-nlevel)
    int icoord = 1;       // written in the file header (-icoord)
    int dummy_cells = 1;  // dummy rows at each end of a set, layers on each side of layer 0 (-dummy)
};

struct State {
    SetStore store;    // the sets of the ring, in input order
    int this_dim = 0;  // coordinates kept per point (the dimension, at most 3)
};

Options options;
State state;

const TooManyPoints kTooMany{true, "Use Option -mu -mv  \n"};

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-isize", "%d", &options.isize);
    getArgValue(argc, argv, "-jsize", "%d", &options.jsize);
    getArgValue(argc, argv, "-ksize", "%d", &options.ksize);
    getArgValue(argc, argv, "-iwidth", "%d", &options.iwidth);
    getArgValue(argc, argv, "-nblock", "%d", &options.nblock);
    getArgValue(argc, argv, "-nlevel", "%d", &options.nlevel);
    getArgValue(argc, argv, "-icoord", "%d", &options.icoord);
    getArgValue(argc, argv, "-dummy", "%d", &options.dummy_cells);
}

int setSpecialDim(int, char**, int dim) {
    state.this_dim = cappedStoreAllocator(state.store, dim);
    return state.this_dim;
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    paddedCollector(state.store, dim, count, first, kTooMany, state.this_dim);
}

// Head lines of the input have no place in the grid file.
void dropLine(Output&, std::string_view) {}

// One grid point: the kept coordinates of p, the layer number for the others.
void writeGridPoint(Output& out, const double* p, double layer) {
    for (int c = 0; c < 3; ++c) out.printf("  %12.9lf  ", c < state.this_dim ? p[c] : layer);
    out.put('\n');
}

// The stored set at ring position i; positions wrap round the ring of m sets
// in both directions.
int storedSetAt(long long i, int m) {
    const long long s = ((i % m) + m) % m;
    return m - 1 - static_cast<int>(s);
}

// One layer of block b (from 1): the dummy rows before, the point rows, the
// dummy rows after, each row over the block's ring positions.
void writeLayer(Output& out, long long b, long long layer) {
    const SetStore& store = state.store;
    const int m = store.size();
    const int n = store.points_number;
    const int dim = state.this_dim;
    const long long step = static_cast<long long>(options.isize) - 1;
    const long long from = (b - 1) * step - 1;
    const long long to = b * step + 1;
    const double k = static_cast<double>(layer);
    double p[3] = {0.0, 0.0, 0.0};
    for (long long d = 1; d <= options.dummy_cells; ++d) {
        for (long long i = from; i <= to; ++i) {
            const int s = storedSetAt(i, m);
            const double* p0 = store.point(s, 0);
            const double* p1 = store.point(s, 1);
            for (int c = 0; c < dim; ++c) p[c] = p0[c] - d * (p1[c] - p0[c]);
            writeGridPoint(out, p, k);
        }
    }
    for (int row = 0; row < n; ++row)
        for (long long i = from; i <= to; ++i) writeGridPoint(out, store.point(storedSetAt(i, m), row), k);
    for (long long d = 1; d <= options.dummy_cells; ++d) {
        for (long long i = from; i <= to; ++i) {
            const int s = storedSetAt(i, m);
            const double* last = store.point(s, n - 1);
            const double* before = store.point(s, n - 2);
            for (int c = 0; c < dim; ++c) p[c] = last[c] + d * (last[c] - before[c]);
            writeGridPoint(out, p, k);
        }
    }
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    const int m = store.size();
    if (options.jsize != static_cast<long long>(m) + options.nblock - 1) {
        fail("%s:Error: jsize!=setcounter+nblock-1\n", getToolName().c_str());
    }
    // The ring needs sets, and the dummy rows extrapolate from two points.
    if (m == 0) {
        fail("%s:Error: no set to write\n", getToolName().c_str());
    }
    if (options.dummy_cells > 0 && store.points_number < 2) {
        fail("%s:Error: dummy rows need sets of at least two points\n", getToolName().c_str());
    }
    out.write("$$  NBLOCK  NLEVEL  ICOORD\n");
    out.printf(" %4d   %4d   %4d\n", options.nblock, options.nlevel, options.icoord);
    // Counters in long long: a loop up to INT_MAX must not overflow at its end.
    for (long long b = 1; b <= options.nblock; ++b) {
        out.printf("$$  block no.  %4d level no.  %4d\n", static_cast<int>(b), 1);
        out.write("$$  physical block dimensions:\n");
        out.write("$$     i       j       k    iwidth\n");
        out.printf(" %4d   %4d   %4d   %4d\n", options.isize, options.jsize, options.ksize, options.iwidth);
        out.write("$$  coordinates:\n");
        out.write("$$      x                y                z\n");
        for (long long layer = -static_cast<long long>(options.dummy_cells); layer <= options.dummy_cells; ++layer)
            writeLayer(out, b, layer);
    }
}

void printToolDescription(Output& out) {
    out.printf("-isize int\tGrid size. Default :%d\n", options.isize);
    out.printf("-ksize int\tGrid size. Default :%d\n", options.ksize);
    out.printf("-iwidth int\tNumber of Dummy Cells. Default :%d\n", options.iwidth);
    out.printf("-nblock int\tNumber of blocks. Default :%d\n", options.nblock);
    out.printf("-nlevel int\tNumber of Levels. Default :%d\n", options.nlevel);
    out.printf("-icoord int\t??. Default :%d\n", options.icoord);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .option_list = "isize ksize iwidth nblock nlevel icoord",
    .options_help = "\tTranslates a ptk-onet-file to a aquilo file .\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printFunctionLine = dropLine,
    .printCommentLine = dropLine,
    .printFooter = printFooter,
    .printToolDescription = printToolDescription,
    .printExample = stoppingNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
