// ptk_nose: reads no input; samples the shape function nose (the front of a
// profile, leaving (0,0) vertically) and writes one set of points (x, y).
//
// The samples x = xs + i * step (i = 0 .. n-1) come from the generator frame
// (tools/common/generator.h) and go to nose unscaled:
// y = nose(y2, b, e, f, x), with the end value y2, the end slope b, the nose
// curvature e and the second derivative f at the end.
#include "framework/args.h"
#include "framework/driver.h"
#include "shapes/libQ61.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = 0.0, .xe = 1.0, .n = 101, .step = 0.01};  // -x1, -x2, -n, -step
    double y2 = 1.0;  // value at x = 1 (-y2)
    double b = 0.0;   // slope at x = 1 (-b)
    double e = 2.0;   // curvature at the nose point (-e)
    double f = 0.0;   // second derivative at x = 1 (-f)
};
Options options;

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    readStartEnd(argc, argv, o.sampling);
    getArgValue(argc, argv, "-y2", "%lf", &o.y2);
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
    for (int i = 0; i < o.sampling.n; ++i) {
        const double x = sampleAt(o.sampling, i);
        writePair(out, x, nose(o.y2, o.b, o.e, o.f, x));
    }
}

// Only the sampling options are listed.
void printToolOptionsDescription(Output& out) {
    writeStartEndHelp(out, options.sampling);
    out.write(kCountStepHelp);
}

const Tool tool = {
    .version = kGeneratorVersion,
    .description = "\tCreate a Function of nose2.\n",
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
