// ptk_move_origin: shifts one coordinate of every acted-on set so that the
// set's reference point goes to zero in it.
//
// The reference point is found in one pass: of the points whose compared
// coordinate lies within eps of the value, the one with the smallest signed
// difference to the value wins (the first of equal ones), and the negated
// shifted coordinate of that point is added to the shifted coordinate of every
// point. A set without a point in the band is written unchanged, with a warning.
#include <string>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/coordinates.h"

using namespace ptk;

namespace {

struct Options {
    double eps = 1e-05;         // half width of the band around center_val (-eps)
    double center_val = 0.0;    // value the compared coordinate is matched against (-value, -val)
    int coord = 0;              // the compared coordinate (-compare, -co)
    int coord2 = 1;             // the shifted coordinate (-center, -ce)
    const char* coord_option = nullptr;   // the option that gave coord, if any
    const char* coord2_option = nullptr;  // the option that gave coord2, if any
};

struct State {
    int set_counter = 0;  // acted-on sets seen so far, for the warning
};

Options options;
State state;

// The largest single-precision value: the start of the search for the
// smallest difference.
constexpr double kNoDifference = 3.4028234663852886e+38;

// Reads an int option into value; remembers the option's name when it was given.
void readCoordinateOption(int argc, char** argv, const char* option, int* value, const char** given) {
    if (getArgValue(argc, argv, option, "%d", value)) *given = option;
}

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-eps", "%lf", &options.eps);
    getArgValue(argc, argv, "-value", "%lf", &options.center_val);
    getArgValue(argc, argv, "-val", "%lf", &options.center_val);
    readCoordinateOption(argc, argv, "-compare", &options.coord, &options.coord_option);
    readCoordinateOption(argc, argv, "-co", &options.coord, &options.coord_option);
    readCoordinateOption(argc, argv, "-center", &options.coord2, &options.coord2_option);
    readCoordinateOption(argc, argv, "-ce", &options.coord2, &options.coord2_option);
}

// A coordinate named on the command line must be one of the points': the
// compared one would be read, the shifted one written, beyond the point.
int setSpecialDim(int, char**, int dim) {
    if (options.coord_option) checkCoordinate(options.coord_option, options.coord, dim);
    if (options.coord2_option) checkCoordinate(options.coord2_option, options.coord2, dim);
    return dim;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    const int coord = options.coord;
    const int coord2 = options.coord2;
    const double low = options.center_val - options.eps;
    const double high = options.center_val + options.eps;
    double best = kNoDifference;
    double shift = 0.0;
    for (int i = 0; i < count; ++i) {
        const double v = first[i][coord];
        // The signed difference: below the value beats above it.
        if (low <= v && v <= high && v - options.center_val < best) {
            best = v - options.center_val;
            shift = -first[i][coord2];
        }
    }
    if (best == kNoDifference && settings.warnings) msg("Warning: Origin not found in set %d\n", state.set_counter);
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        for (int j = 0; j < dim; ++j) {
            out.g(j == coord2 ? p[j] + shift : p[j]);
            out.put(' ');
        }
        out.put('\n');
    }
    ++state.set_counter;
}

void printToolOptionsDescription(Output& out) {
    out.printf("\t-center int\t\tCoordinate that shall be centered.(Default: %d)\n ", options.coord2);
    out.printf("\t-ce int\t\tCoordinate that shall be centered.(Default: %d)\n ", options.coord2);
    out.printf("\t-compare int\t\tCoordinate that shall be compared. (Default: %d)\n ", options.coord);
    out.printf("\t-co int\t\tCoordinate that shall be compared. (Default: %d)\n ", options.coord);
    out.printf("\t-value int\t\tValue that shall be compared. (Default: %lf)\n ", options.center_val);
    out.printf("\t-val int\t\tValue that shall be compared. (Default: %lf)\n ", options.center_val);
    out.printf("\t-eps int\t\tAccuracy for comparison. (Default: %lf)\n ", options.eps);
}

const Tool tool = {
    .version = "Tool Status\t: Version 3.0\tApr 28 1999\n",
    .description =
        "\tMoves a reference point to zero. The reference point is given\n"
        "\tby the point which has the x-value closest to zero (Default). \n",
    .option_list = "center ce compare co value val eps",
    .example =
        "@title \"Example will have centerpoint (0, 0).\" \n"
        "-1 1.22465e-16\n-0.5 0.866025\n0 1\n0.5 0.866025\n1 0\n&\n"
        "-1 1.22465e-16\n-0.5 -0.866025\n0 -1\n0.5 -0.866025\n1 -2.44929e-16\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
