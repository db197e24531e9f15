// ptk_bezier: takes the acted-on points of every set as the control points of
// one Bezier curve of degree n-1 and writes samples of that curve in their
// place: the curve at -n parameters evenly spaced from 0 (the last one left
// out) or at the parameters of a -g file, then always the last control point,
// the end of the curve.
//
// Each sample is evaluated with de Casteljau's algorithm, which repeatedly
// replaces neighbouring control values by their affine combination: O(n^2)
// per sample and coordinate, inherent in evaluating a curve of degree n-1
// this way. All coordinates of a sample run through the triangle together
// (one interleaved work array), each with exactly the operations it would get
// on its own.
//
// The -g file is read with the framework's point reader: its first set, the
// first coordinate of each point being one parameter. Its head comment and
// function lines are dropped.
#include <sys/stat.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/file_guard.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"
#include "framework/reader.h"

using namespace ptk;

namespace {

struct Options {
    // Lines written per set (-n); with -g the number of parameters read.
    int dense = 10;
    // 1 when the parameters come from the -g file.
    int knots = 0;
    // The parameters of the -g file (the first coordinate of each point).
    std::vector<double> knot;
};

Options options;

// de Casteljau on d+1 control points of `width` interleaved coordinates:
// Q[m*width + c] is coordinate c of control point m. The curve point at t
// ends in Q[0 .. width-1].
int casteljau(double* Q, double t, int d, int width) {
    const double s = 1.0 - t;
    for (int k = 1; k <= d; ++k) {
        // Q(m) := (1-t) Q(m) + t Q(m+1) for m = 0 .. d-k, every coordinate;
        // each element reads only its successor, which is not yet updated.
        const long long last = static_cast<long long>(d - k + 1) * width;
        for (long long x = 0; x < last; ++x) Q[x] = s * Q[x] + t * Q[x + width];
    }
    return 1;
}

void printSetPoints(Output& out, int dim, int n, SetView first) {
    const int d = n - 1;
    const size_t width = static_cast<size_t>(dim);
    // The control values, and the work array the algorithm reduces.
    std::vector<double> control, Q;
    try {
        control.resize(static_cast<size_t>(n) * width);
        Q.resize(control.size());
    } catch (const std::bad_alloc&) {
        fail("Out of Memory!!\n");
    }
    for (int m = 0; m < n; ++m)
        for (size_t c = 0; c < width; ++c) control[m * width + c] = first[m][c];
    const int dense = options.dense;
    for (int j = 0; j + 1 < dense; ++j) {
        const double t = options.knots ? options.knot[j] : static_cast<double>(j) / (dense - 1);
        Q = control;
        if (casteljau(Q.data(), t, d, dim) != 1) msg("Warning: Error in DeCasteljau Algorithm\n");
        for (size_t c = 0; c < width; ++c) {
            out.g(Q[c]);
            out.put(' ');
        }
        out.put('\n');
    }
    out.point(first[n - 1], dim);
}

// Whether the two names denote the same existing file, also through links or
// other spellings of the path.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Reads the parameters: the first set of the file, at most `dense` points.
// The file is an input of the run: no output (-o, -vchannel, standard output)
// may be written over it. The output file is opened (and emptied) only after
// this, so the parameter file must not be the output file.
void readKnots(int argc, char** argv, const char* name) {
    noteInputFile(name);
    if (const char* output = getArgString(argc, argv, "-o")) {
        if (std::strcmp(output, name) == 0 || sameFile(get_filename(output), get_filename(name))) {
            fail("%s: parameter file (-g) and output filename must not be the same!!\n", getToolName().c_str());
        }
    }
    Input in(open_arg_file(argc, argv, "-g", "r"), true);
    PointArray points;
    int dim = 1;
    std::string ended_by;
    // No output stream: head comment and function lines are dropped.
    const int count = readSet(in, nullptr, points, options.dense, 0, &dim, ended_by);
    options.knot = allocateScalar(count);
    for (int j = 0; j < count; ++j) options.knot[j] = points.set[j][0];
    options.dense = count;
}

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.dense);
    if (const char* name = getArgString(argc, argv, "-g")) {
        options.knots = 1;
        options.dense = settings.max_number;
        getArgValue(argc, argv, "-n", "%d", &options.dense);
        readKnots(argc, argv, name);
    }
}

const Tool tool = {
    .version = "Tool Status: Version 1\tApr 28 1999\n",
    .description =
        "\tCalculates bezier curves. Input points\n\twill be taken as controlpoints for the casteljau algorithm.\n"
        "\tThe degree of the curve is given by number of points per set -1.\n\tThe resulting curve is continous.\n"
        "\tEach bezier curve will have the same number of points given\n\tby the -n option.\n"
        "\tdegree+1 controlpoints are taken for each piece of curve\n"
        "\tTwo neighbored curvepieces share on controlpoint, so altogether\n"
        "\t#pieces * degree +1 controlpoints are neded. The number of input points\n"
        "\tshould match this number.\n",
    .option_list = "n r",
    .options_help = "\t-n int\t number of points for each curve patch.\n",
    .example = kTwoSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
