// ptk_ball: reads no input; writes an ellipsoid of revolution about the x
// axis as n rings of n points, one set per ring, each ring followed by "&".
//
// With n and the step s from the generator frame (tools/common/generator.h),
// ring i lies at the angle phi = xs + (i * s) / 2 from the axis (the rings
// advance by half a step, so over the default interval phi runs from 0 to
// pi), and its point j at the angle theta = 0 + j * s round the axis (always
// from 0, not from xs):
//   (x + a cos phi, y + b sin phi cos theta, z + b sin phi sin theta)
// about the centre (x, y, z). The same n serves both loops.
#include <cmath>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = 0.0, .xe = 6.2831853, .n = 101, .step = 1.0};  // -x1, -x2, -n, -step
    double x_center = 0.0;  // centre (-x, -y, -z)
    double y_center = 0.0;
    double z_center = 0.0;
    double a_val = 1.0;  // half axis along x (-a)
    double b_val = 1.0;  // radius of the rings (-b)
};
Options options;

// Any angle interval is fine: no range test.
void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    readStartEnd(argc, argv, o.sampling);
    getArgValue(argc, argv, "-x", "%lf", &o.x_center);
    getArgValue(argc, argv, "-y", "%lf", &o.y_center);
    getArgValue(argc, argv, "-z", "%lf", &o.z_center);
    getArgValue(argc, argv, "-a", "%lf", &o.a_val);
    getArgValue(argc, argv, "-b", "%lf", &o.b_val);
    readCountStep(argc, argv, o.sampling);
    settleSampling(argc, argv, o.sampling);
}

void printFooter(Output& out) {
    const Options& o = options;
    const int n = o.sampling.n;
    const double s = o.sampling.step;
    for (int i = 0; i < n; ++i) {
        const double phi = o.sampling.xs + (i * s) / 2;
        const double x = o.x_center + o.a_val * std::cos(phi);
        const double ring = o.b_val * std::sin(phi);
        for (int j = 0; j < n; ++j) {
            const double theta = 0 + j * s;
            out.g(x);
            out.put(' ');
            out.g(o.y_center + ring * std::cos(theta));
            out.put(' ');
            out.g(o.z_center + ring * std::sin(theta));
            out.put('\n');
        }
        out.write("&\n");
    }
}

void printToolOptionsDescription(Output& out) {
    const Options& o = options;
    // The first line has always ended without a line break.
    out.write("\t-x double \tCenter x (Default: ");
    out.f(o.x_center);
    out.write(" )\t-y double \tCenter y (Default: ");
    out.f(o.y_center);
    out.write(" )\n\t-z double \tCenter z (Default: ");
    out.f(o.z_center);
    out.write(" )\n");
    writeStartEndHelp(out, o.sampling);
    out.write("\t-a double \tRadius a (Default: ");
    out.f(o.a_val);
    out.write(")\n\t-b double \tRadius b (Default: ");
    out.f(o.b_val);
    out.write(")\n");
    out.write(kCountStepHelp);
}

void printExample(Output& out, int, char**) { out.printf("%s takes no input!", getToolName().c_str()); }

const Tool tool = {
    .version = kGeneratorVersion,
    .description = "\tCreate a 3d ball or ellipsoid. (No Input needed).\n",
    .option_list = "x1 x2 step n",
    .reads_input = false,
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printExample = printExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
