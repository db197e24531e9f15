// ptk_split_auto: splits every acted-on plane curve at its point of largest
// curvature; the split point ends one part and begins the next.
#include <cmath>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "geometry/points.h"
#include "tools/common/split_output.h"

using namespace ptk;

namespace {

struct Options {
    std::string this_sep = "&";  // line written at a split (-splitsep), taken as typed
};
Options options;

void initSpecialArgs(int argc, char** argv) { options.this_sep = readSplitSeparator(argc, argv); }

// Derivative of every point of p with its neighbours; the ends are their own
// missing neighbour.
PointSet derivatives(ConstSetView p, int dim, int count) {
    PointSet d = allocatePoints(count, dim);
    // Straight into row i: d is another set than p, and has room for dim coordinates.
    for (int i = 0; i < count; ++i)
        calcDerivative(p[i > 0 ? i - 1 : 0], p[i], p[i < count - 1 ? i + 1 : count - 1], d[i], dim);
    return d;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    // The work arrays live for this set only.
    const PointSet d1 = derivatives(first, dim, count);
    const PointSet d2 = derivatives(d1, dim, count);
    std::vector<double> k = allocateScalar(count);
    for (int i = 0; i < count; ++i) {
        // Plane curvature from coordinates 0 and 1 (every point has room for them).
        const double s = d1[i][0] * d1[i][0] + d1[i][1] * d1[i][1];
        k[i] = s != 0.0 ? std::fabs(d1[i][0] * d2[i][1] - d2[i][0] * d1[i][1]) / std::sqrt(s * s * s) : 0.0;
    }
    int m = 0;
    if (count >= 2) {
        for (int i = 1; i < count; ++i)
            if (k[i] > k[m]) m = i;
        writeFixedPoints(out, first, dim, 0, m);
        writeSplitLine(out, options.this_sep);
    }
    writeFixedPoints(out, first, dim, m, count - 1);
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description = "\tSplits the curve at the point of maximum curvature\n",
    .options_help = "\t-splitsep string\tSeparator at split positions ('&' Default)\n",
    .example = kOneSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
