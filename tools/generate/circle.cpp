// ptk_circle: reads no input; writes one set of points on the ellipse with
// the half axes a (along x) and b (along y) about the origin.
//
// The samples t = xs + i * step (i = 0 .. n-1) are angles in radians from
// the generator frame (tools/common/generator.h); each gives the point
// (a cos t, b sin t). The default interval runs to the double nearest 2 pi,
// so the last point closes the curve.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = 0.0, .xe = 6.283185307179586, .n = 101, .step = 1.0};  // -x1, -x2, -n, -step
    double a_val = 1.0;  // half axis along x (-a)
    double b_val = 1.0;  // half axis along y (-b)
};
Options options;

// Any angle interval is fine: no range test.
void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    readStartEnd(argc, argv, o.sampling);
    getArgValue(argc, argv, "-a", "%lf", &o.a_val);
    getArgValue(argc, argv, "-b", "%lf", &o.b_val);
    readCountStep(argc, argv, o.sampling);
    settleSampling(argc, argv, o.sampling);
}

void printFooter(Output& out) {
    const Options& o = options;
    for (int i = 0; i < o.sampling.n; ++i) {
        const double t = sampleAt(o.sampling, i);
        writePair(out, o.a_val * std::cos(t), o.b_val * std::sin(t));
    }
}

void printToolOptionsDescription(Output& out) {
    const Options& o = options;
    writeStartEndHelp(out, o.sampling);
    out.write("\t-a double \tRadius a (Default: ");
    out.f(o.a_val);
    out.write(")\n\t-b double \tRadius b (Default: ");
    out.f(o.b_val);
    out.write(")\n");
    out.write(kCountStepHelp);
}

const Tool tool = {
    .version = kGeneratorVersion,
    .description = "\tcreate a 2D circle or ellipse. (No Input needed).\n",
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
