// ptk_raster: fills a quarter cross-section of a wind-tunnel body with a
// product raster net.
//
// Each acted-on set is one cross-section, a contour of c points P[0] ..
// P[c-1] divided at the split point P[split] (-split; by default half of the
// first set's points, fixed by the first set for the whole run). The net has
// split + 1 rows of c - split points: the point of row r and column q scales
// the column's contour point by the row's one,
//   x = P[q].x * P[r].x / P[split].x,   y = P[q].y * P[r].y / P[split-1].y,
// and carries the row point's further coordinates along. Rows are written as
// sets ("&\n" after each); the IJK line with the net sizes heads the output,
// the third size being -kk (by default split). Short data lines are warned
// about from the second set on (the first one fixes the dimension). Cost:
// one pass over the net points written.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "tools/common/ijk_line.h"

using namespace ptk;

namespace {

struct Options {
    int split = 0;  // index of the split point (-split); 0: half of the first set
    int kk = 0;     // third size of the IJK line (-kk); 0: split
};

struct State {
    bool ijk_written = false;  // the IJK line is written once, for the first acted-on set
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-split", "%d", &options.split);
    getArgValue(argc, argv, "-kk", "%d", &options.kk);
}

// Short data lines are warned about from here on: the first set, read before
// this hook runs, was padded silently.
int setSpecialDim(int, char**, int dim) {
    settings.allow_dimension_less = 0;
    return dim;
}

// The first acted-on set fixes the split point and writes the IJK line.
void printSetHeader(Output& out, int, int count, SetView) {
    if (state.ijk_written) return;
    state.ijk_written = true;
    if (options.split == 0) options.split = count / 2;
    if (options.kk == 0) options.kk = options.split;
    writeIJKLine(out, options.split + 1LL, static_cast<long long>(count) - options.split, options.kk);
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int split = options.split;
    // The net divides by the split point and the point before it.
    if (split < 1 || split >= count) {
        fail("%s: Error: split point %d lies outside a set of %d points\n", getToolName().c_str(), split, count);
    }
    const double* ps = first[split];
    const double* pb = first[split - 1];
    for (int r = 0; r <= split; ++r) {
        const double* pr = first[r];
        for (int q = split; q < count; ++q) {
            const double* pq = first[q];
            out.g(pq[0] * pr[0] / ps[0]);
            out.put(' ');
            out.g(pq[1] * pr[1] / pb[1]);
            out.put(' ');
            for (int c = 2; c < dim; ++c) {
                out.g(pr[c]);
                out.put(' ');
            }
            out.put('\n');
        }
        out.write("&\n");
    }
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description = "\nBuilding an inner raster net for a quarter of a windtunnel-body.\n",
    .option_list = "split",
    .options_help =
        "\t-split int\tCurve will be separated at this point number \n"
        "\t\t\t\tto build the horizontal and vertical lines.\n"
        "\t\t\t\t(Default: Split at half of the points.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetHeader = printSetHeader,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printCommentLine = dropIJKCommentLine,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
