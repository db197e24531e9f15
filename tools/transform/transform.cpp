// ptk_transform: translates every coordinate and then scales it; the factors
// may come from a first set given as a matrix, and points written in comment
// lines can be transformed too.
//
// Coordinate j of a point becomes (p[j] + translation[j]) * scale[j]. The
// matrix mode takes the first acted-on set as the rows of a transformation
// matrix of dim+1 rows: row r (r < dim) gives the factor of coordinate r on
// its diagonal, and a row dim, which only a point with more coordinates than
// the run's dimension reaches, gives the translations. No other entry of the
// matrix acts, so only the factors and the translations are kept: memory
// grows with the dimension, not with its square.
#include <algorithm>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/comment_points.h"
#include "tools/common/coordinate_options.h"

using namespace ptk;

namespace {

struct Options {
    int action_on_comment = 0;  // -aoc: points in comment lines are transformed too
};

struct State {
    std::vector<double> scale;        // factor of each coordinate
    std::vector<double> translation;  // translation of each coordinate
    int used_dim = 0;                 // the dimension scale and translation were built for
    int matrix = 0;                   // the first acted-on set is read as the matrix
    int matrix_row = 0;               // next matrix row the matrix set fills
};

Options options;
State state;

void readCoordinateOption(int argc, char** argv, const std::string& option, double* value) {
    getArgValue(argc, argv, option.c_str(), "%lf", value);
}

int setSpecialDim(int argc, char** argv, int dim) {
    settings.allow_dimension_less = 1;
    state.matrix = getArgNo(argc, argv, "-matrix");
    double scale = 1.0;
    getArgValue(argc, argv, "-scale", "%lf", &scale);
    getArgValue(argc, argv, "-blow", "%lf", &scale);
    if (dim != state.used_dim) {
        state.used_dim = dim;
        state.scale.assign(static_cast<size_t>(dim), scale);
        state.translation.assign(static_cast<size_t>(dim), 0.0);
        for (int i = 0; i < dim; ++i) {
            readCoordinateOption(argc, argv, coordinateOption("-t%d", i), &state.translation[i]);
            readCoordinateOption(argc, argv, coordinateOption("-s%d", i), &state.scale[i]);
        }
        // The letter options come last, so they win over the numbered ones.
        if (dim > 0) {
            readCoordinateOption(argc, argv, "-tx", &state.translation[0]);
            readCoordinateOption(argc, argv, "-sx", &state.scale[0]);
        }
        if (dim > 1) {
            readCoordinateOption(argc, argv, "-ty", &state.translation[1]);
            readCoordinateOption(argc, argv, "-sy", &state.scale[1]);
        }
        if (dim > 2) {
            readCoordinateOption(argc, argv, "-tz", &state.translation[2]);
            readCoordinateOption(argc, argv, "-sz", &state.scale[2]);
        }
    }
    return dim;
}

void initSpecialArgs(int argc, char** argv) {
    // The plane factors exist before any data, for points in head comments.
    setSpecialDim(argc, argv, 2);
    options.action_on_comment = getArgNo(argc, argv, "-action_on_comment") || getArgNo(argc, argv, "-aoc") ? 1 : 0;
}

// Matrix row `row` from point p, whose first `length` coordinates are its
// entries: a row below used_dim sets the factor on its diagonal, row used_dim
// sets the translations; the other entries have no effect.
void fillMatrixRow(int row, const double* p, int length) {
    const int used_dim = state.used_dim;
    if (row < used_dim) {
        state.scale[row] = p[row];
    } else {
        for (int j = 0; j < std::min(length, used_dim); ++j) state.translation[j] = p[j];
    }
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (state.matrix) {
        // Point r becomes row r, up to the rows the matrix has and the
        // entries the point holds.
        const int limit = std::min(dim, state.used_dim + 1);
        for (int r = 0; r < count && state.matrix_row < limit; ++r, ++state.matrix_row)
            fillMatrixRow(state.matrix_row, first[r], limit);
        return;
    }
    const int used_dim = state.used_dim;
    const double* translation = state.translation.data();
    const double* scale = state.scale.data();
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            // A comment pair of one-dimensional data has a coordinate there
            // is no factor for: it is neither moved nor scaled. Written
            // exactly as read, so even a negative zero stays.
            out.g(j < used_dim ? (p[j] + translation[j]) * scale[j] : p[j]);
            out.put(' ');
        }
        out.put('\n');
    }
}

void printSetFooter(Output&, int, int, SetView) { state.matrix = 0; }

void printCommentLine(Output& out, std::string_view line) {
    printCommentPoints(out, line, options.action_on_comment, printSetPoints);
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
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetFooter = printSetFooter,
    .printCommentLine = printCommentLine,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
