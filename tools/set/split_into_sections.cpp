// ptk_split_into_sections: splits every acted-on set wherever two neighbours
// share no coordinate value (within a tolerance).
#include "framework/args.h"
#include "framework/driver.h"
#include "tools/common/split_output.h"

using namespace ptk;

namespace {

struct Options {
    double eps = 0;  // tolerance of the comparison (-eps)
};
Options options;

void initSpecialArgs(int argc, char** argv) { getArgValue(argc, argv, "-eps", "%lf", &options.eps); }

// Whether a and b agree in at least one coordinate, within eps (inclusive).
bool shareCoordinate(const double* a, const double* b, int dim) {
    for (int j = 0; j < dim; ++j)
        if (b[j] - options.eps <= a[j] && a[j] <= b[j] + options.eps) return true;
    return false;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    writeSplitParts(out, first, dim, count, false,
                    [&](int i) { return i >= 1 && !shareCoordinate(first[i - 1], first[i], dim); });
}

const Tool tool = {
    .version = "Tool Status: Version 1 ALPHA\tApr 28 1999\n",
    .description =
        "\tSplits the sets into sets. The splitmarker '&'\n"
        "\twill be set any time there is no equal value\n"
        "\tfor any coordinate.\n",
    .option_list = "eps",
    .options_help =
        "\t-eps double\t Don't split if distance for one\n\t\tcoordinate of two neighboured points is less epsilon.\n",
    .example = kOneSetExample,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
