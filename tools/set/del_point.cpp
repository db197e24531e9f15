// ptk_del_point: deletes the points for which one of the coordinate tests holds
// (a coordinate equal to a value, at or above an upper bound, at or below a
// lower bound, each widened by a tolerance).
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

// Bounds that were not given stay at the largest single-precision value, so a
// coordinate beyond it still counts as at or above the open upper bound.
constexpr double kFloatMax = 3.4028234663852886e+38;

// Per-coordinate tables, sized once the dimension is known.
struct Options {
    Point del;               // value of the equality test
    Point del_do;            // lower bound
    Point del_up;            // upper bound
    Point eps;               // tolerance
    std::vector<int> flag1;  // a bound was given for the coordinate
    std::vector<int> flag2;  // an equality value was given for the coordinate
    int table_dim = 0;       // the coordinates the tables have
};
Options options;

int setSpecialDim(int argc, char** argv, int dim) {
    options.table_dim = dim;
    options.del = allocatePoint(dim);
    options.del_do = allocatePoint(dim);
    options.del_up = allocatePoint(dim);
    options.eps = allocatePoint(dim);
    options.flag1 = allocateInt(dim);
    options.flag2 = allocateInt(dim);

    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        options.del[k] = 0.0;
        options.del_do[k] = -kFloatMax;
        options.del_up[k] = kFloatMax;
        options.eps[k] = 0.0;
        if (readCoordinateValue(argc, argv, coordinateOption("-%d", j), options.del[k])) options.flag2[k] = 1;
        if (readCoordinateValue(argc, argv, coordinateOption("-%d-", j), options.del_do[k])) options.flag1[k] = 1;
        if (readCoordinateValue(argc, argv, coordinateOption("-%d+", j), options.del_up[k])) options.flag1[k] = 1;
        readCoordinateEps(argc, argv, j, options.eps[k]);
    }

    // The letter options are looked up whatever the dimension; a coordinate
    // the points do not have keeps its tables untouched.
    for (int j = 0; j < 3; ++j)
        if (readLetterValue(argc, argv, j, "", dim, options.del)) options.flag2[static_cast<size_t>(j)] = 1;
    for (int j = 0; j < 3; ++j)
        if (readLetterValue(argc, argv, j, "-", dim, options.del_do)) options.flag1[static_cast<size_t>(j)] = 1;
    for (int j = 0; j < 3; ++j)
        if (readLetterValue(argc, argv, j, "+", dim, options.del_up)) options.flag1[static_cast<size_t>(j)] = 1;
    for (int j = 0; j < 3; ++j) readLetterValue(argc, argv, j, "eps", dim, options.eps);

    // Without a test on x, y or z, points with a zero in one of them go.
    const int xyz = std::min(dim, 3);
    bool any = false;
    for (int j = 0; j < xyz; ++j)
        if (options.flag1[static_cast<size_t>(j)] || options.flag2[static_cast<size_t>(j)]) any = true;
    if (!any)
        for (int j = 0; j < xyz; ++j) options.flag2[static_cast<size_t>(j)] = 1;
    return dim;
}

bool isDeleted(const double* p, int dim) {
    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        if (options.flag1[k] &&
            (p[j] >= options.del_up[k] - options.eps[k] || p[j] <= options.del_do[k] + options.eps[k]))
            return true;
        if (options.flag2[k] && options.del[k] - options.eps[k] <= p[j] && p[j] <= options.del[k] + options.eps[k])
            return true;
    }
    return false;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int tested = std::min(dim, options.table_dim);
    for (int i = 0; i < count; ++i)
        if (!isDeleted(first[i], tested)) out.point(first[i], dim);
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description = "\tDelete points with certain given values.\n",
    .option_list = "eps x y z 0 1 ... n x+ y+ z + 0+ 1+ ... n+ x- y- z- 0- 1- ... n-",
    .options_help =
        "\t-eps double\t Epsilon accuracy. (Default : 0)\n"
        "\t-0eps double\t Epsilon accuracy in 1. coordinate.\n"
        "\t-1eps double\t Epsilon accuracy in 2. coordinate.\n"
        "\t-neps double\t Epsilon accuracy in (n+1). coordinate.\n"
        "\t-eps0 double\t Epsilon accuracy in 1. coordinate.\n"
        "\t-eps1 double\t Epsilon accuracy in 2. coordinate.\n"
        "\t-epsn double\t Epsilon accuracy in (n+1). coordinate.\n"
        "\t-xeps double\t Epsilon accuracy in x-direction.\n"
        "\t-yeps double\t Epsilon accuracy in y-direction.\n"
        "\t-zeps double\t Epsilon accuracy in z-direction.\n"
        "\t-0 double\t Delete point, if 1. coordinate is equal.\n"
        "\t-1 double\t Delete point, if 2. coordinate is equal.\n"
        "\t-n double\t Delete point, if (n+1). coordinate is equal.\n"
        "\t-0+ double\t Delete point, if 1. coordinate is higher.\n"
        "\t-1+ double\t Delete point, if 2. coordinate is higher.\n"
        "\t-n+ double\t Delete point, if (n+1). coordinate is higher.\n"
        "\t-0- double\t Delete point, if 1. coordinate is lower.\n"
        "\t-1- double\t Delete point, if 2. coordinate is lower.\n"
        "\t-n- double\t Delete point, if (n+1). coordinate is lower.\n"
        "\t-x double\t Delete point, if x coordinate is equal.\n"
        "\t-y double\t Delete point, if y coordinate is equal.\n"
        "\t-z double\t Delete point, if z coordinate is equal.\n"
        "\t-x+ double\t Delete point, if x coordinate is higher.\n"
        "\t-y+ double\t Delete point, if y coordinate is higher.\n"
        "\t-z+ double\t Delete point, if z coordinate is higher.\n"
        "\t-x- double\t Delete point, if x coordinate is lower.\n"
        "\t-y- double\t Delete point, if y coordinate is lower.\n"
        "\t-z- double\t Delete point, if z coordinate is lower.\n"
        "\tIf more then one value is specified, all conditions of a\n"
        "\tpoint must be satisfied to delete the point.\n",
    .example = "1 0\n1 1\n1 1\n1 1\n2 1\n&\n1 0\n3 4\n5 2\n8 0\n10 3\n&\n0 1\n2 3\n3 4\n4 9\n",
    .reset = [] { resetState(options); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
