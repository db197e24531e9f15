// ptk_ramp: reads no input; samples the shape function ramp and writes one
// set of points (x, y).
//
// The samples x = xs + i * step (i = 0 .. n-1) come from the generator frame
// (tools/common/generator.h) and go to ramp unscaled, so outside [0;1] the
// ramp continues as its end lines; the slopes are given per unit of x and
// divided by the interval length xe - xs. The value is mapped from [0;1] to
// [ys;ye]: y = ys + (ye - ys) * ramp(a / (xe - xs), b / (xe - xs), e, f, 0, x).
#include "framework/args.h"
#include "framework/driver.h"
#include "shapes/libQ61.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = 0.0, .xe = 1.0, .n = 101, .step = 0.01};  // -x1, -x2, -n, -step
    double ys = 0.0;  // the value of the ramp's 0 (-y1)
    double ye = 1.0;  // the value of the ramp's 1 (-y2)
    double a = 0.0;   // slope at the start (-a)
    double b = 0.0;   // slope at the end (-b)
    double e = 2.0;   // first exponent (-e)
    double f = 2.0;   // second exponent (-f)
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    readStartEnd(argc, argv, o.sampling);
    getArgValue(argc, argv, "-y1", "%lf", &o.ys);
    getArgValue(argc, argv, "-y2", "%lf", &o.ye);
    getArgValue(argc, argv, "-a", "%lf", &o.a);
    getArgValue(argc, argv, "-b", "%lf", &o.b);
    getArgValue(argc, argv, "-e", "%lf", &o.e);
    getArgValue(argc, argv, "-f", "%lf", &o.f);
    readCountStep(argc, argv, o.sampling);
    settleEnds(argc, argv, o.sampling);
    checkSamplingRange(o.sampling);
    settleCountStep(argc, argv, o.sampling);
}

void printFooter(Output& out) {
    const Options& o = options;
    const Sampling& s = o.sampling;
    const double a = o.a / (s.xe - s.xs);
    const double b = o.b / (s.xe - s.xs);
    for (int i = 0; i < s.n; ++i) {
        const double x = sampleAt(s, i);
        writePair(out, x, o.ys + (o.ye - o.ys) * ramp(a, b, o.e, o.f, 0, x));
    }
}

void printToolOptionsDescription(Output& out) {
    const Options& o = options;
    writeStartEndHelp(out, o.sampling);
    out.write("\t-y1 double \tStart value (Default: ");
    out.f(o.ys);
    out.write(")\n\t-y2 double \tEnd value (Default: ");
    out.f(o.ye);
    out.write(" )\n");
    out.write(
        "\t-a int\t\tSlope at x1.\n"
        "\t-b int\t\tSlope at x2.\n"
        "\t-e int\t\tExponent1.\n"
        "\t-f int\t\tExponent2.\n");
    out.write(kCountStepHelp);
}

const Tool tool = {
    .version = kGeneratorVersion,
    .description = "\tCreate a Function of the ramp type.\n",
    .option_list = "x1 x2 step n",
    .reads_input = false,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printExample = noInputTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
