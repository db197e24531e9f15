// ptk_center: area, lift, torque and centre point of the strip between two
// sets.
//
// The acted-on sets are taken in pairs by the tool's own set counter: the
// first set of a pair is kept, the second triggers the computation. The strip
// between the two polylines is triangulated by marching along both at once:
// each triangle has its base between the current points of the two sets and
// its third vertex at the next point of one of them, the one that gives the
// smaller sum of squared side lengths (the shorter, better shaped triangle).
// Points where both sets coincide are stepped over first. Per triangle, the
// unsigned area adds to the area and, weighted with the centroid, to the
// centre point; signed by the side the new vertex lies on, it adds to the
// lift and, times the centroid's x, to the torque about x = 0. With
// -triangles the triangles are written instead, one three-point set each.
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

// The centroid weight of a vertex, as the results have always been computed
// (not exactly a third).
constexpr double kThird = 0.333333;

struct Options {
    double xaxis = 0.0;      // read from -xaxis and kept; the moment is taken about x = 0
    int print_triangles = 0; // write the triangles instead of the results (-triangles)
};

struct State {
    int set_counter = 0;  // sets handed to printSetPoints; an even one opens a pair
    PointSet first_pts;   // copy of the first set of the pending pair
    int num_fpts = 0;     // its point count
    int dim_fpts = 0;     // its dimension
};

Options options;
State state;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-xaxis", "%lf", &options.xaxis);
    if (getArgNo(argc, argv, "-triangles")) options.print_triangles = 1;
}

// Only x and y enter the computation; the warning is written whatever the
// warning setting.
int setSpecialDim(int, char**, int dim) {
    if (dim > 2) msg("%s: Warning: Two dimensions used only!\n", getToolName().c_str());
    if (dim < 2) msg("%s: Warning: Two dimensions needed!\n", getToolName().c_str());
    return dim;
}

void writeFixed(Output& out, const double* p, int d) {
    for (int m = 0; m < d; ++m) {
        out.f(p[m]);
        out.put(' ');
    }
}

void writeResult(Output& out, const char* label, double v) {
    out.write(label);
    out.f(v);
    out.put('\n');
}

// Sum of the squared side lengths of the triangle p, q, r.
double sideSquares(const double* p, const double* q, const double* r, int d) {
    return calcDistance2(p, q, d) + calcDistance2(q, r, d) + calcDistance2(r, p, d);
}

// The strip between F (the first set of the pair, nF points) and C (the
// second, nC points), both of d coordinates.
void measureStrip(Output& out, ConstSetView F, int nF, ConstSetView C, int nC, int d) {
    const bool triangles = options.print_triangles != 0;
    const int room = pointRoom(d);
    std::vector<double> centre(room, 0.0);  // area-weighted centroid sums
    std::vector<double> centroid(room, 0.0);
    std::vector<double> a(room, 0.0), b(room, 0.0);  // edge vectors from F[j] to C[i]
    double area_sum = 0.0;
    double lift = 0.0;
    double torque = 0.0;

    int i = 0, j = 0;
    while (i + j < nC + nF - 2) {
        // Shared points bound no area: step over them.
        while ((i + 1 < nC || j + 1 < nF) && points_equal(C[i], F[j], 2)) {
            if (i + 1 < nC)
                ++i;
            else
                ++j;
        }
        // Both sets used up by shared points: there is no third vertex left.
        if (i + 1 >= nC && j + 1 >= nF) break;

        if (triangles) {
            writeFixed(out, C[i], d);
            out.put('\n');
            writeFixed(out, F[j], d);
            out.put('\n');
        } else {
            for (int m = 0; m < d; ++m) centroid[m] = kThird * C[i][m] + kThird * F[j][m];
        }
        sub(a.data(), F[j], C[i], d);

        bool on_first;  // the next vertex is F[j+1] (else C[i+1])
        if (i + 1 == nC)
            on_first = true;
        else if (j + 1 < nF)
            on_first = sideSquares(C[i], F[j], F[j + 1], d) < sideSquares(C[i], C[i + 1], F[j], d);
        else
            on_first = false;

        int orientation;
        const double* vertex;
        if (on_first) {
            orientation = calcOrientation(F[j], C[i], F[j + 1], d);
            ++j;
            vertex = F[j];
        } else {
            orientation = calcOrientation(F[j], C[i], C[i + 1], d);
            ++i;
            vertex = C[i];
        }

        if (triangles) {
            writeFixed(out, vertex, d);
            out.write("\n&\n");
        } else {
            for (int m = 0; m < d; ++m) centroid[m] += kThird * vertex[m];
            sub(b.data(), F[j], C[i], d);
            const double area = calcTriangleArea2D(a.data(), b.data());
            for (int m = 0; m < d; ++m) centre[m] += centroid[m] * area;
            area_sum += area;
            lift += area * orientation;
            torque += centroid[0] * area * orientation;
        }
    }

    if (triangles) return;
    writeResult(out, "#Area: ", area_sum);
    writeResult(out, "#Lift: ", lift);
    if (area_sum != 0)
        for (int m = 0; m < d; ++m) centre[m] /= area_sum;
    writeResult(out, "#Torque: ", torque);
    out.write("#Centerpoint:");
    writeFixed(out, centre.data(), d);
    out.put('\n');
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (state.set_counter % 2 == 0) {
        state.first_pts = allocatePoints(count, dim);
        for (int i = 0; i < count; ++i) std::copy(first[i], first[i] + dim, state.first_pts[i]);
        state.num_fpts = count;
        state.dim_fpts = dim;
    } else {
        int d = dim;
        if (dim != state.dim_fpts) {
            if (settings.warnings) msg("Warning: Dimensions of sets are different %d!=%d\n", state.dim_fpts, dim);
            d = std::min(dim, state.dim_fpts);
        }
        measureStrip(out, state.first_pts, state.num_fpts, first, count, d);
        state.first_pts = PointSet();
    }
    ++state.set_counter;
}

const Tool tool = {
    .version = "Tool Status: Version 2.5 ALPHA\tApr 28 1999\n",
    .description =
        "\tCalculates the centerpoint, the area, the lift and the torque of an area included by two sets.\n"
        "\tCenterpoint and Area will be determined using absolute\n"
        "subarea values only! The lift and the torque will be calculated\n"
        "using signed subareas.\n"
        "\tSets must be sorted in the same direction!\n",
    .option_list = "xaxis",
    .options_help = "\t-xaxis double\t x-Axis for torque calculation.\n",
    .example =
        "@title \"Example will have centerpoint (0, 0).\" \n"
        "-1 1.22465e-16\n-0.5 0.866025\n0.5 0.866025\n1 0\n&\n"
        "-1 1.22465e-16\n-0.5 -0.866025\n0.5 -0.866025\n1 -2.44929e-16\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
