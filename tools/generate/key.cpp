// ptk_key: reads no input; samples one shape function of the unit interval,
// chosen by a function code, and writes one set of points (x, y).
//
// The samples x = xs + i * step (i = 0 .. n-1) come from the generator frame
// (tools/common/generator.h); each goes to the shape function unscaled, and
// its value is mapped from [0;1] to [ys;ye]: y = ys + (ye - ys) * key(x).
// The code selects the function by its whole part; codes up to 1 are the
// ramp with the code itself as its blend weight, and an unknown code samples
// the linear function with a warning for every point.
#include "framework/args.h"
#include "framework/driver.h"
#include "framework/checked_int.h"
#include "shapes/libQ61.h"
#include "tools/common/generator.h"

using namespace ptk;

namespace {

struct Options {
    Sampling sampling{.xs = 0.0, .xe = 1.0, .n = 101, .step = 0.01};  // -x1, -x2, -n, -step
    double c = 0.0;     // function code (word "c", or one of the function flags)
    double ys = 0.0;    // the value the function's 0 maps to (-y1)
    double ye = 1.0;    // the value the function's 1 maps to (-y2)
    double a = 0.0;     // slope at the start (-a)
    double b = 0.0;     // slope at the end (-b)
    double e = 2.0;     // first shape parameter (-e)
    double f = 2.0;     // second shape parameter (-f)
};
Options options;

// The function flags and their codes, tested in this order, so the last
// one given in this list wins.
struct KeyFlag {
    const char* option;
    double code;
};
constexpr KeyFlag kFlags[] = {
    {"-ramp", 0},      {"-blend", 2},     {"-bezier", 3}, {"-linear", 4},   {"-cubic", 5},
    {"-arc", 6},       {"-nose", 7},      {"-trig", 8},   {"-sinblend", 10}, {"-sinex", 11},
    {"-circ1", 12},    {"-circ2", 13},    {"-epsblend", 20}, {"-hyperbola", 24}, {"-tail", -7},
};

void initSpecialArgs(int argc, char** argv) {
    Options& o = options;
    warnNoFilename(argc, argv);
    // The help names the code "-c"; the word looked up is "c".
    getArgValue(argc, argv, "c", "%lf", &o.c);
    readStartEnd(argc, argv, o.sampling);
    getArgValue(argc, argv, "-y1", "%lf", &o.ys);
    getArgValue(argc, argv, "-y2", "%lf", &o.ye);
    getArgValue(argc, argv, "-a", "%lf", &o.a);
    getArgValue(argc, argv, "-b", "%lf", &o.b);
    getArgValue(argc, argv, "-e", "%lf", &o.e);
    getArgValue(argc, argv, "-f", "%lf", &o.f);
    readCountStep(argc, argv, o.sampling);
    for (const KeyFlag& flag : kFlags)
        if (getArgNo(argc, argv, flag.option)) o.c = flag.code;
    settleEnds(argc, argv, o.sampling);
    checkSamplingRange(o.sampling);
    settleCountStep(argc, argv, o.sampling);
}

// The shape function of code c at x.
double evaluateKey(double c, double a, double b, double e, double f, double x) {
    // With both exponents 0 the power forms degenerate: every code up to 1
    // (the tail's included) takes the linear function instead.
    if (c <= 1 && e == 0 && f == 0) c = 4;
    switch (toIntChecked(c)) {
        case -7: return tail(a, b, e, f, x);
        case 0:
        case 1: return ramp(a, b, e, f, c, x);
        case 2: return blend(a, b, e, f, x);
        case 3: return bezier(a, b, e, f, x);
        case 4:
        case 9: return linear(a, b, e, f, x);
        case 5: return cubic(a, b, e, f, x);
        case 6: return arc2(1, a, b, e, f, x);
        case 7: return nose(1, b, e, f, x);
        case 8: return trig(a, b, e, f, x);
        case 10: return sinblend(a, b, e, f, x);
        case 11: return sinex(a, b, e, f, x);
        case 12: return circ1(a, b, e, f, x);
        case 13: return circ2(a, b, e, f, x);
        case 20: return epsblend(a, b, e, f, x);
        case 24: return hyperbola(a, b, e, f, x);
        default:
            msg("Warning: wrong function <%g>. Taking linear!\n", c);
            return linear(a, b, e, f, x);
    }
}

void printFooter(Output& out) {
    const Options& o = options;
    for (int i = 0; i < o.sampling.n; ++i) {
        const double x = sampleAt(o.sampling, i);
        writePair(out, x, o.ys + (o.ye - o.ys) * evaluateKey(o.c, o.a, o.b, o.e, o.f, x));
    }
}

void printToolOptionsDescription(Output& out) {
    const Options& o = options;
    out.write("\t-c double \tKey Function Index (Default: ");
    out.f(o.c);
    out.write(")\n");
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
        "\t-f int\t\tExponent2.\n"
        "\t-n int\t\tNumber of points.\n"
        "\t-step int\tNumber of steps.\n\n"
        "\t-ramp \t\tUse the ramp0 function.\n"
        "\t-blend\t\tUse the blend function.\n"
        "\t-bezier\t\tUse the bezier function. \n"
        "\t-linear\t\tUse the linear function. \n"
        "\t-cubic\t\tUse the cubic function.\n"
        "\t-arc\t\tUse the arc function.\n"
        "\t-nose\t\tUse the nose function.\n"
        "\t-trig\t\tUse the trig function.\n"
        "\t-sinblend\t\tUse the sinblend function.\n"
        "\t-sinex\t\tUse the sinex function.\n"
        "\t-circ1\t\tUse the circ1 function.\n"
        "\t-circ2\t\tUse the circ2 function.\n"
        "\t-epsblend\t\tUse the epsblend function.\n"
        "\t-hyperbola\t\tUse the hyperbola function.\n"
        "\t-tail\t\tUse the tail function.\n");
}

const Tool tool = {
    .version = kGeneratorVersion,
    .description =
        "\tCreate a key function. See my thesis for further help.\n"
        "\tAvailable functions (option -c ).\n"
        "\t[0;1] : ramp \n"
        "\t    2 : blend \n"
        "\t    3 : bezier \n"
        "\t    4 : linear \n"
        "\t    5 : cubic \n"
        "\t    6 : arc \n"
        "\t    7 : nose \n"
        "\t    8 : trig \n"
        "\t    9 : Key end reached \n"
        "\t   10 : sinblend \n"
        "\t   11 : sinex \n"
        "\t   12 : circ1 \n"
        "\t   13 : circ2 \n"
        "\t   20 : epsblend \n"
        "\t   24 : hyperbola \n"
        "\t   -7 : tail \n",
    .option_list = "a b c e f x1 x2 step n ",
    .reads_input = false,
    // blend and bezier warn once per process; a run starts afresh.
    .reset = [] { resetState(options); resetShapeWarnings(); },
    .initSpecialArgs = initSpecialArgs,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printExample = noInputTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
