// ptk_del_double: drops the points that repeat the last written point within a
// tolerance box.
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

constexpr double kDefaultEps = 1e-05;

struct Options {
    int last = 0;  // "-last": the last point of a set is always written
    // Per-coordinate tables, read once the dimension is known.
    Point eps;              // half width of the box per coordinate
    std::vector<int> flag;  // 1 when the coordinate is tested
    int table_dim = 0;      // the coordinates the tables have
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-last")) options.last = 1;
}

int setSpecialDim(int argc, char** argv, int dim) {
    options.table_dim = dim;
    options.eps = allocatePoint(dim);
    options.flag = allocateInt(dim);
    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        options.eps[k] = kDefaultEps;
        if (readCoordinateEps(argc, argv, j, options.eps[k])) options.flag[k] = 1;
    }
    // The letter options are looked up whatever the dimension; a coordinate
    // the points do not have is left alone.
    for (int j = 0; j < 3; ++j)
        if (readLetterValue(argc, argv, j, "eps", dim, options.eps)) options.flag[static_cast<size_t>(j)] = 1;
    // No coordinate named: every coordinate is tested.
    if (std::find(options.flag.begin(), options.flag.end(), 1) == options.flag.end())
        std::fill(options.flag.begin(), options.flag.end(), 1);
    return dim;
}

// Whether p lies in the box around the reference point r.
bool inBox(const double* r, const double* p, int dim) {
    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        if (!options.flag[k]) continue;
        if (!(r[j] - options.eps[k] <= p[j] && p[j] <= r[j] + options.eps[k])) return false;
    }
    return true;
}

// The reference is the last point written, not the last one read, so a slow
// drift of small steps is thinned to steps of at least the tolerance.
void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int tested = std::min(dim, options.table_dim);
    const double* reference = first[0];
    out.point(reference, dim);
    for (int i = 1; i < count; ++i) {
        const double* p = first[i];
        if (!inBox(reference, p, tested) || (options.last && i == count - 1)) {
            out.point(p, dim);
            reference = p;
        }
    }
}

void printToolOptionsDescription(Output& out) {
    out.printf("\t-eps double\tAccurracy. (Default: %g)\n", kDefaultEps);
    out.write("\t-0eps double\t Epsilon accuracy in 1. coordinate.\n");
    out.write("\t-1eps double\t Epsilon accuracy in 2. coordinate.\n");
    out.write("\t-neps double\t Epsilon accuracy in (n+1). coordinate.\n");
    out.write("\t-eps0 double\t Epsilon accuracy in 1. coordinate.\n");
    out.write("\t-eps1 double\t Epsilon accuracy in 2. coordinate.\n");
    out.write("\t-epsn double\t Epsilon accuracy in (n+1). coordinate.\n");
    out.write("\t-last \tif specified, the last point of any set\n");
    out.write("\t\t\twill be printed in any case. This is useful, \n");
    out.write("\t\t\twhen using -eps.\n");
    out.write("\t-x\t\tTest only x-coordinate.\n");
    out.write("\t-xeps double\tAccuracy for x coordinate.\n");
    out.write("\t-y\t\tTest only x-coordinate.\n");
    out.write("\t-yeps double\tAccuracy for y coordinate.\n");
    out.write("\t-z\t\tTest only x-coordinate.\n");
    out.write("\t-zeps double\tAccuracy for z coordinate.\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1 \tApr 28 1999\n",
    .description =
        "\tPoints that appear several times in a row will\n"
        "\tbe discarded. By specifying a epsilon box surrounding\n"
        "\tneighbored points that lie within the box\n"
        "\tcan be discarded as well.\n",
    .option_list = "eps x xeps y yeps z zeps 0 1 ... n",
    .example = "1 0\n1 1\n1 1\n1 1\n2 1\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
