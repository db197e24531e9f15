// ptk_sort: sorts the interval points of every acted-on set by up to three
// coordinate keys, each ascending or descending.
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "geometry/math_lib.h"

using namespace ptk;

namespace {

// The three sort keys: the coordinate compared and the direction of each.
struct Options {
    int sort_coord = 0;
    int sort_coord2 = 1;
    int sort_coord3 = 2;
    int sort_mode = 1;  // +1 ascending, -1 descending
    int sort_mode2 = 1;
    int sort_mode3 = 1;
};
Options options;

// One key: the sign of the difference, turned by the direction. A key beyond
// the points' dimension has nothing to compare and counts as equal.
int keyComp(const double* a, const double* b, int dim, int coord, int mode) {
    if (coord >= dim) return 0;
    return mode * signum(a[coord] - b[coord]);
}

// Negative when a comes before b, positive when after, 0 when no key decides.
int sort_comp(const double* a, const double* b, int dim) {
    if (int d1 = keyComp(a, b, dim, options.sort_coord, options.sort_mode)) return d1;
    if (int d2 = keyComp(a, b, dim, options.sort_coord2, options.sort_mode2)) return d2;
    return keyComp(a, b, dim, options.sort_coord3, options.sort_mode3);
}

void initSpecialArgs(int argc, char** argv) {
    // Of several letters of one key the later in x, y, z order wins.
    if (getArgNo(argc, argv, "-x")) options.sort_coord = options.sort_coord2 = options.sort_coord3 = 0;
    if (getArgNo(argc, argv, "-y")) options.sort_coord = options.sort_coord2 = options.sort_coord3 = 1;
    if (getArgNo(argc, argv, "-z")) options.sort_coord = options.sort_coord2 = options.sort_coord3 = 2;
    if (getArgNo(argc, argv, "-xx")) options.sort_coord2 = 0;
    if (getArgNo(argc, argv, "-yy")) options.sort_coord2 = 1;
    if (getArgNo(argc, argv, "-zz")) options.sort_coord2 = 2;
    if (getArgNo(argc, argv, "-xxx")) options.sort_coord3 = 0;
    if (getArgNo(argc, argv, "-yyy")) options.sort_coord3 = 1;
    if (getArgNo(argc, argv, "-zzz")) options.sort_coord3 = 2;
    if (getArgNo(argc, argv, "-down") || getArgNo(argc, argv, "-do")) options.sort_mode = -1;
    if (getArgNo(argc, argv, "-ddown") || getArgNo(argc, argv, "-dd")) options.sort_mode2 = -1;
    if (getArgNo(argc, argv, "-dddown") || getArgNo(argc, argv, "-ddd")) options.sort_mode3 = -1;
}

// Sorts references to the points, not the points themselves; the order of
// points equal on every key is not defined.
void printSetPoints(Output& out, int dim, int count, SetView first) {
    std::vector<const double*> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[i] = first[i];
    std::sort(order.begin(), order.end(), [dim](const double* a, const double* b) { return sort_comp(a, b, dim) < 0; });
    for (const double* p : order) out.point(p, dim);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1.1\tApr 28 1999\n",
    .description =
        "\tSorts a point datafile.\n"
        "\tSorting can be performed concerning x,y and z-values.\n"
        "\tDownward sorting is supported as well.\n",
    .option_list = " d dd ddd dddown ddown down x xx xxx y yy yyy z zz zzz\n\t",
    .options_help =
        "\t-x\t\tSorts z-coordinates (Default).\n\t-y\t\tSorts y-coordinates.\n\t-z\t\tSorts z-coordinates.\n"
        "\t-do\t\tSorts in reverse order.\n\t-down\t\tSorts in reverse order.\n"
        "\t-xx\t\t2. Key sorts x-coordinates\n\t-yy\t\t2. Key sorts y-coordinates(DEFAULT)\n"
        "\t-zz\t\t2. Key sorts z-coordinates\n\t-xxx\t\t3. Key sorts x-coordinates\n"
        "\t-yyy\t\t3. Key sorts y-coordinates\n\t-zzz\t\t3. Key sorts z-coordinates(DEFAULT)\n"
        "\t-dd\t\t2. Key sorts in reverse order\n\t-ddown\t\t2. Key sorts in reverse order\n"
        "\t-ddd\t\t3. Key sorts in reverse order\n\t-dddown\t\t3. Key sorts in reverse order\n",
    .example = "3\n4\n6\n2\n0\n5\n10\n-1\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
