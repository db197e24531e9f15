// ptk_del_point: deletes the points for which one of the coordinate tests holds
// (a coordinate equal to a value, at or above an upper bound, at or below a
// lower bound, each widened by a tolerance).
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

// Bounds that were not given stay at the largest single-precision value, so a
// coordinate beyond it still counts as at or above the open upper bound.
constexpr double kFloatMax = 3.4028234663852886e+38;

// Per-coordinate tables, sized once the dimension is known.
Point del;                // value of the equality test
Point del_do;             // lower bound
Point del_up;             // upper bound
Point eps;                // tolerance
std::vector<int> flag1;   // a bound was given for the coordinate
std::vector<int> flag2;   // an equality value was given for the coordinate
int table_dim = 0;

// Reads a letter option for coordinate j. The option is looked up whatever the
// dimension, so it never shows as unknown, but a coordinate the points do not
// have keeps its tables untouched.
int readLetter(int argc, char** argv, const char* option, int j, Point& table) {
    double value = 0.0;
    if (!getArgValue(argc, argv, option, "%lf", &value)) return 0;
    if (j >= table_dim) return 0;
    table[static_cast<size_t>(j)] = value;
    return 1;
}

int setSpecialDim(int argc, char** argv, int dim) {
    table_dim = dim;
    del = allocatePoint(dim);
    del_do = allocatePoint(dim);
    del_up = allocatePoint(dim);
    eps = allocatePoint(dim);
    flag1 = allocateInt(dim);
    flag2 = allocateInt(dim);

    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        del[k] = 0.0;
        del_do[k] = -kFloatMax;
        del_up[k] = kFloatMax;
        eps[k] = 0.0;
        if (getArgValue(argc, argv, i2s("-%d", j).c_str(), "%lf", &del[k])) flag2[k] = 1;
        if (getArgValue(argc, argv, i2s("-%d-", j).c_str(), "%lf", &del_do[k])) flag1[k] = 1;
        if (getArgValue(argc, argv, i2s("-%d+", j).c_str(), "%lf", &del_up[k])) flag1[k] = 1;
        getArgValue(argc, argv, "-eps", "%lf", &eps[k]);
        getArgValue(argc, argv, i2s("-eps%d", j).c_str(), "%lf", &eps[k]);
        getArgValue(argc, argv, i2s("-%deps", j).c_str(), "%lf", &eps[k]);
    }

    static const char* const equal_options[] = {"-x", "-y", "-z"};
    static const char* const lower_options[] = {"-x-", "-y-", "-z-"};
    static const char* const upper_options[] = {"-x+", "-y+", "-z+"};
    static const char* const eps_options[] = {"-xeps", "-yeps", "-zeps"};
    for (int j = 0; j < 3; ++j)
        if (readLetter(argc, argv, equal_options[j], j, del)) flag2[static_cast<size_t>(j)] = 1;
    for (int j = 0; j < 3; ++j)
        if (readLetter(argc, argv, lower_options[j], j, del_do)) flag1[static_cast<size_t>(j)] = 1;
    for (int j = 0; j < 3; ++j)
        if (readLetter(argc, argv, upper_options[j], j, del_up)) flag1[static_cast<size_t>(j)] = 1;
    for (int j = 0; j < 3; ++j) readLetter(argc, argv, eps_options[j], j, eps);

    // Without a test on x, y or z, points with a zero in one of them go.
    const int xyz = std::min(dim, 3);
    bool any = false;
    for (int j = 0; j < xyz; ++j)
        if (flag1[static_cast<size_t>(j)] || flag2[static_cast<size_t>(j)]) any = true;
    if (!any)
        for (int j = 0; j < xyz; ++j) flag2[static_cast<size_t>(j)] = 1;
    return dim;
}

bool isDeleted(const double* p, int dim) {
    for (int j = 0; j < dim; ++j) {
        const auto k = static_cast<size_t>(j);
        if (flag1[k] && (p[j] >= del_up[k] - eps[k] || p[j] <= del_do[k] + eps[k])) return true;
        if (flag2[k] && del[k] - eps[k] <= p[j] && p[j] <= del[k] + eps[k]) return true;
    }
    return false;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int tested = std::min(dim, table_dim);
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
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
