// ptk_reduce_auto: removes the points of a plane polyline that lie close to the
// line through their neighbours.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/intersections.h"

using namespace ptk;

namespace {

struct Options {
    double line_epsilon = 1.0;  // largest distance from the line that still removes a point (-eps)
};
Options options;

// Whether P lies within line_epsilon of the line through A and B, on either
// side of it.
bool onLine(const double* A, const double* B, const double* P) {
    return std::fabs(calcDistanceLinePoint2D(A, B, P)) <= options.line_epsilon;
}

// One pass over the n points (x and y only); returns the points that stay.
// The first and the last point always stay.
PointSet remove_points_on_line(int dim, int n, ConstSetView points, int* count) {
    PointSet kept = allocatePoints(n, dim);
    int m = 0;
    auto copy = [&](int i) {
        const double* p = points[i];
        double* q = kept[m++];
        for (int j = 0; j < dim; ++j) q[j] = p[j];
    };
    int i = 0;
    if (n > 2) {
        while (i < n - 2) {
            copy(i);
            if (i < n - 4 && onLine(points[i], points[i + 3], points[i + 1]) &&
                onLine(points[i], points[i + 3], points[i + 2])) {
                i += 3;
            } else if (onLine(points[i], points[i + 2], points[i + 1])) {
                i += 2;
            } else {
                i += 1;
            }
        }
    }
    for (; i < n; ++i) copy(i);
    *count = m;
    return kept;
}

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-eps", "%lf", &options.line_epsilon); }

void printSetPoints(Output& out, int dim, int count, SetView first) {
    int kept_count = 0;
    const PointSet kept = remove_points_on_line(dim, count, first, &kept_count);
    printPointSet(out, kept, dim, 0, kept_count);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tReduce points that lie on the same or close to the line.\n"
        "\tWorks only in 2D.\n",
    .option_list = "n ",
    .options_help = "\t-eps \t\tMinimal distance from line.\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
