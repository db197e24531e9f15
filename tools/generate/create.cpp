// ptk_create: reads no input; writes a one-dimensional list of values from
// x1 to x2, one a line, equally spaced or crowded quadratically about an
// origin.
//
// The samples x = xs + i * step come from the generator frame
// (tools/common/generator.h). The first line is always xs and the last
// always xe (so fewer than three points still give these two); between them,
// for i = 1 .. n-2, either x itself or, with quadratic spacing,
// x0 +- u * u * (xe - xs) with u = (x - x0) / (xe - xs), the sign of u kept:
// the values crowd together near the origin x0 and spread out towards the ends.
#include "framework/args.h"
#include "framework/driver.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = 0.0, .xe = 100.0, .n = 101, .step = 1.0};  // -x1, -x2, -n, -step
    int par = 0;                // nonzero: quadratic spacing (-parabel, -par)
    double par_ursprung = 0.0;  // the origin of the quadratic spacing
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    readStartEnd(argc, argv, o.sampling);
    readCountStep(argc, argv, o.sampling);
    o.par = getArgNo(argc, argv, "-parabel");
    if (o.par) {
        // The origin is optional: a word behind that is no number leaves it
        // at 0 (with the framework's message).
        getArgValue(argc, argv, "-parabel", "%lf", &o.par_ursprung);
    } else {
        // Start value as given, before the sampling rule may move it.
        o.par_ursprung = o.sampling.xs;
        o.par = getArgNo(argc, argv, "-par");
    }
    // The two end lines are written for every count, so any count from the
    // step that an int holds is served, a reversed interval included.
    settleSampling(argc, argv, o.sampling, CountsServed::anyInt);
}

void writeValue(Output& out, double v) {
    out.g(v);
    out.put('\n');
}

void printFooter(Output& out) {
    const Options& o = options;
    const Sampling& s = o.sampling;
    const double length = s.xe - s.xs;
    writeValue(out, s.xs);
    // i + 1 < n rather than i < n - 1: n may be the most negative int.
    for (int i = 1; i + 1 < s.n; ++i) {
        const double x = sampleAt(s, i);
        if (!o.par) {
            writeValue(out, x);
            continue;
        }
        const double u = (x - o.par_ursprung) / length;
        writeValue(out, u >= 0 ? o.par_ursprung + u * u * length : o.par_ursprung - u * u * length);
    }
    writeValue(out, s.xe);
}

const Tool tool = {
    .version = kGeneratorVersion,
    .description =
        "\tcreate 1D point data. Possible constructions\n"
        "\tare linear and paraboloid. (No Input needed).\n",
    .option_list = "x1 x2 step n parabel",
    .options_help =
        "\t-x1 double \tStart value (Default: 0)\n"
        "\t-x2 double \tEnd value (Default :100)\n"
        "\t-n int\t\tNumber of points.\n"
        "\t-step int\tNumber of steps,\n"
        "\t-parabel [double]\tUse parabilic parametrization.\n\t\t\t\tOptional Parameter: Origin of parabel.\n",
    .reads_input = false,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printExample = noInputTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
