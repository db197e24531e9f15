// ptk_cross_product: appends to every line the cross product of two
// 3-vectors held in it: a from coordinate d1 on, b from coordinate d2 on.
//
// Algorithm, per point: the coordinates are written (under -cut without
// those of a and b); when both vectors lie inside the point, r = a x b is
// appended, under -unit scaled to length 1 unless it is zero. A vector that
// would start before coordinate 0 or end beyond the point gives no product.
#include <climits>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

struct Options {
    int cut = 0;             // the coordinates of both vectors are left out
    int normalize_flag = 0;  // the product is scaled to length 1
    int d1 = 0;              // first coordinate of vector a
    int d2 = 3;              // first coordinate of vector b
};

Options options;

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    o.cut = getArgNo(argc, argv, "-cut");
    o.normalize_flag = getArgNo(argc, argv, "-unit");
    getArgValue(argc, argv, "-d1", "%d", &o.d1);
    // Three places after a; a start too large for that gives no product anyway.
    o.d2 = o.d1 <= INT_MAX - 3 ? o.d1 + 3 : INT_MAX;
    getArgValue(argc, argv, "-d2", "%d", &o.d2);
}

int setSpecialDim(int, char**, int dim) {
    if (dim < 6)
        msg("#%s: Warning: For calculation of the cross product, at least 2x3 coordinates are needed per line.",
            getToolName().c_str());
    return dim;
}

// Whether the three coordinates from start on lie inside a point of dim.
bool vectorInside(int start, int dim) { return start >= 0 && static_cast<long long>(start) + 2 < dim; }

// Whether coordinate j belongs to the vector from start on.
bool inVector(int j, int start) {
    return start <= j && static_cast<long long>(j) <= static_cast<long long>(start) + 2;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const Options& o = options;
    const bool product = vectorInside(o.d1, dim) && vectorInside(o.d2, dim);
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            if (o.cut && (inVector(j, o.d1) || inVector(j, o.d2))) continue;
            out.g(p[j]);
            out.put(' ');
        }
        if (product) {
            double r[3];
            cross_product(p + o.d1, p + o.d2, r, 3);
            if (o.normalize_flag && !(r[0] == 0.0 && r[1] == 0.0 && r[2] == 0.0)) normalize(r, 3);
            for (const double v : r) {
                out.g(v);
                out.put(' ');
            }
        }
        out.put('\n');
    }
}

void printToolOptionsDescription(Output& out) {
    out.printf("\t-d1 int\tVector 1 first coordinate (Default: %d).\n", options.d1);
    out.write(
        "\t-d2 int\tVector 2 first coordinate (Default: d1+3).\n"
        "\t-cut\tIf flag is set, only the vector product will be printed.\n"
        "\t-unit\tNormalize to unit vectors.\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0 \tApr 28 1999\n",
    .description = "\tCalculates the 3D cross product and adds the\n\tand adds the coordinates at the end of each line.\n",
    .option_list = "d1 d2 cut unit",
    .example = "0 0 1 1 0 0\n0 1 0 1 0 0\n0 1 0 2 0 0\n0 1 0 3 0 0\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
