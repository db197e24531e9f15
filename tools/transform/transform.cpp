// ptk_transform: translates every coordinate and then scales it; the factors
// may come from a first set given as a matrix, and points written in comment
// lines can be transformed too.
#include <algorithm>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/comment_points.h"

using namespace ptk;

namespace {

// (used_dim+1) x (used_dim+1): [i][i] scales coordinate i, [used_dim][i]
// translates it. No other entry is read.
PointSet transform;
int used_dim = 0;
int matrix = 0;      // the first acted-on set is read as the matrix
int matrix_row = 0;  // next row the matrix set fills
int action_on_comment = 0;

void readCoordinateOption(int argc, char** argv, const char* option, double* value) {
    getArgValue(argc, argv, option, "%lf", value);
}

int setSpecialDim(int argc, char** argv, int dim) {
    settings.allow_dimension_less = 1;
    matrix = getArgNo(argc, argv, "-matrix");
    double scale = 1.0;
    getArgValue(argc, argv, "-scale", "%lf", &scale);
    getArgValue(argc, argv, "-blow", "%lf", &scale);
    if (dim != used_dim) {
        used_dim = dim;
        transform = allocatePoints(dim + 1, dim + 1);
        for (int i = 0; i < dim; ++i) {
            transform[dim][i] = 0.0;
            transform[i][i] = scale;
        }
        for (int i = 0; i < dim; ++i) {
            readCoordinateOption(argc, argv, i2s("-t%d", i).c_str(), &transform[dim][i]);
            readCoordinateOption(argc, argv, i2s("-s%d", i).c_str(), &transform[i][i]);
        }
        // The letter options come last, so they win over the numbered ones.
        if (dim > 0) {
            readCoordinateOption(argc, argv, "-tx", &transform[dim][0]);
            readCoordinateOption(argc, argv, "-sx", &transform[0][0]);
        }
        if (dim > 1) {
            readCoordinateOption(argc, argv, "-ty", &transform[dim][1]);
            readCoordinateOption(argc, argv, "-sy", &transform[1][1]);
        }
        if (dim > 2) {
            readCoordinateOption(argc, argv, "-tz", &transform[dim][2]);
            readCoordinateOption(argc, argv, "-sz", &transform[2][2]);
        }
    }
    return dim;
}

void initSpecialArgs(int argc, char** argv) {
    // A plane array exists before any data, for points in head comments.
    setSpecialDim(argc, argv, 2);
    action_on_comment = getArgNo(argc, argv, "-action_on_comment") || getArgNo(argc, argv, "-aoc") ? 1 : 0;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (matrix) {
        // Point r becomes row r; only the dim rows of the factors are filled,
        // the translation row stays as the options set it.
        const int limit = std::min(dim, used_dim + 1);  // rows and row length of the array
        for (int r = 0; r < count && matrix_row < limit; ++r, ++matrix_row)
            std::copy(first[r], first[r] + limit, transform[matrix_row]);
        return;
    }
    const double* translation = transform[used_dim];
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            // A comment pair of one-dimensional data has a coordinate the
            // array has no entries for: it is neither moved nor scaled.
            // Written exactly as read, so even a negative zero stays.
            out.g(j < used_dim ? (p[j] + translation[j]) * transform[j][j] : p[j]);
            out.put(' ');
        }
        out.put('\n');
    }
}

void printSetFooter(Output&, int, int, SetView) { matrix = 0; }

void printCommentLine(Output& out, std::string_view line) {
    printCommentPoints(out, line, action_on_comment, printSetPoints);
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tTranslation and scaling of 2 or 3D point data.\n"
        "\tGiving no option means a simple copy of the data.\n"
        "\tAllows complex transformation by giving a trans-.\n"
        "\tformation matrix as a first set (of one dim higher\n\tthen the points).\n",
    .option_list = "tx ty tz sx sy sz",
    .options_help =
        "\t-matrix\ttake first set as matrix for transformation.\n"
        "\t\t\tThe transformation matrix has to have\n\t(dimension +1 x dimension+1) values.\n\tTranslations "
        "have to apper in the last column, Scaling\n\tfactors inthe first dim diagonal elements\n"
        "\t-scale double\tScale_factor for all coordinates.\n"
        "\t-blow double\tSame as -scale.\n\n"
        "\t-t0 double\tValue of translate 1.coordinate.\n"
        "\t-t1 double\tValue of translate 2.coordinate.\n"
        "\t-tn double\tValue of translate n.coordinate.\n\n"
        "\t-s0 double\tScale factor 1.coordinate.\n"
        "\t-s1 double\tScale factor 2.coordinate.\n"
        "\t-sn double\tScale factor n.coordinate.\n\n"
        "\t-tx double\tValue of translate in x-direction.\n"
        "\t-ty double\tValue of translate in y-direction.\n"
        "\t-tz double\tValue of translate in z-direction.\n"
        "\t-sx double\tValue of scaling in x-direction.\n"
        "\t-sy double\tValue of scaling in y-direction.\n"
        "\t-sz double\tValue of scaling in z-direction.\n"
        "\t-aoc \t\tDo transformation on comment point data also. \n\t\t\t\tThe comment on which this works must "
        "be of the type:\n\t\t\t\t #comment test: x y\n"
        "\t-action_on_comment \t\tsee -aoc.\n"
        "\tTranslation will be calculated before scaling\n",
    .example =
        "@title \"Example will 0 torque.\" \n-1 1.22465e-16\n-0.5 0.866025\n0.5 0.866025\n1 0\n&\n-1 "
        "1.22465e-16\n-0.5 -0.866025\n0.5 -0.866025\n1 -2.44929e-16\n",
    .per_set_start_options = false,
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetFooter = printSetFooter,
    .printCommentLine = printCommentLine,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
