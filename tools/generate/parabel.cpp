// ptk_parabel: reads no input; writes one set of points of the power curve
// y = (x - x0)^r.
//
// The samples x = xs + i * step (i = 0 .. n-1) come from the generator frame
// (tools/common/generator.h). y starts at 1 and is multiplied r times by
// u = x - x0, one rounding after another (so y = 1 for r <= 0). The origin x0
// defaults to the middle of the final interval.
//
// The product is taken step by step, but once a step leaves the magnitude of
// y unchanged (u = +-1, y reached 0 or infinity, or the rounding holds it
// still) every further step can only flip the sign, and once y is not a
// number it stays so: the loop stops there and finishes by parity, so a huge
// exponent costs at most the few thousand steps that reach such a point (or
// the exponent itself while the magnitude still moves).
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = -1.0, .xe = 1.0, .n = 41, .step = 1.0};  // -x1, -x2, -n, -step
    int potenz = 2;             // the exponent r (-r)
    double par_ursprung = 0.0;  // the origin x0 (-parabel; default the middle of xs, xe)
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    readStartEnd(argc, argv, o.sampling);
    getArgValue(argc, argv, "-n", "%d", &o.sampling.n);
    getArgValue(argc, argv, "-r", "%d", &o.potenz);
    getArgValue(argc, argv, "-step", "%lf", &o.sampling.step);
    settleSampling(argc, argv, o.sampling);
    o.par_ursprung = (o.sampling.xe + o.sampling.xs) / 2.0;
    getArgValue(argc, argv, "-parabel", "%lf", &o.par_ursprung);
}

// 1 multiplied r times by u, rounded after every step.
double power(double u, int r) {
    double y = 1.0;
    for (int k = 0; k < r; ++k) {
        const double next = y * u;
        if (std::isnan(next)) return next;
        if (std::fabs(next) == std::fabs(y)) {
            // The magnitude holds from here on; a u with its sign bit set
            // (-0 included) flips the sign in each of the remaining steps.
            const int remaining = r - k - 1;
            return (std::signbit(u) && remaining % 2 != 0) ? -next : next;
        }
        y = next;
    }
    return y;
}

void printFooter(Output& out) {
    const Options& o = options;
    for (int i = 0; i < o.sampling.n; ++i) {
        const double x = sampleAt(o.sampling, i);
        writePair(out, x, power(x - o.par_ursprung, o.potenz));
    }
}

const Tool tool = {
    .version = kGeneratorVersion,
    .description = "\tCreate 2d parabel.\n",
    .option_list = "x1 x2 step n parabel",
    // These defaults are not the tool's own; the lines have always read so.
    .options_help =
        "\t-x1 double \tStart value (Default: 0)\n"
        "\t-x2 double \tEnd value (Default :100)\n"
        "\t-n int\t\tNumber of points.\n"
        "\t-r int\tDegree of the parabel. (Default: 2)\n"
        "\t-step int\tNumber of steps,\n"
        "\t-parabel double\tOrigin of parabel.\n",
    .reads_input = false,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printExample = noInputTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
