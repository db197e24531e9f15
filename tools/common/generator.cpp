#include "tools/common/generator.h"

#include <climits>
#include <cmath>
#include <string>

#include "framework/args.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "tools/common/count_text.h"

namespace ptk {

void warnNoFilename(int argc, char** argv) {
    if (getArgNo(argc, argv, "-f")) msg("%s: Warning: No Filename needed!!\n", getToolName().c_str());
}

void readStartEnd(int argc, char** argv, Sampling& s) {
    getArgValue(argc, argv, "-x1", "%lf", &s.xs);
    getArgValue(argc, argv, "-x2", "%lf", &s.xe);
}

void readCountStep(int argc, char** argv, Sampling& s) {
    getArgValue(argc, argv, "-n", "%d", &s.n);
    getArgValue(argc, argv, "-step", "%lf", &s.step);
}

void settleEnds(int argc, char** argv, Sampling& s) {
    // n - 1 is formed in double: the same value for every count, without the
    // overflow of the int form for the most negative -n.
    if (getArgNo(argc, argv, "-n") && getArgNo(argc, argv, "-step")) {
        if (!getArgNo(argc, argv, "-x2"))
            s.xe = s.xs + (static_cast<double>(s.n) - 1.0) * s.step;
        else if (!getArgNo(argc, argv, "-x1"))
            s.xs = s.xe - (static_cast<double>(s.n) - 1.0) * s.step;
        else
            msg("%s:Overdetermined definition.\nDon't use -n,-step,-xs and -xe at the same time.\n",
                getToolName().c_str());
    }
}

void settleCountStep(int argc, char** argv, Sampling& s, CountsServed served) {
    const bool has_n = getArgNo(argc, argv, "-n") != 0;
    const bool has_step = getArgNo(argc, argv, "-step") != 0;
    if (!has_n) {
        // The whole number of steps plus one. A zero step never reaches the
        // end, and a count beyond int has no sample index; a step pointing
        // away from the end gives a count below 1, which only a tool that
        // writes something for every count can serve.
        const double count = std::trunc((s.xe - s.xs) / s.step) + 1.0;
        const double lowest = served == CountsServed::anyInt ? INT_MIN : 1.0;
        if (!(count >= lowest && count <= INT_MAX)) {
            // Name the step as the user knows it; the count is a whole
            // number, so 2147483648 reads as itself.
            const char* name = has_step ? "-step" : "the default step";
            const std::string& tool = getToolName();
            if (!std::isfinite(count))
                fail("%s: Error: %s %g gives no finite number of points from %g to %g\n", tool.c_str(), name, s.step,
                     s.xs, s.xe);
            const std::string points = countText(count);
            if (served == CountsServed::anyInt)
                fail("%s: Error: %s %g gives %s points from %g to %g, not a count that fits an int\n", tool.c_str(),
                     name, s.step, points.c_str(), s.xs, s.xe);
            fail("%s: Error: %s %g gives %s points from %g to %g, not a count from 1 to %d\n", tool.c_str(), name,
                 s.step, points.c_str(), s.xs, s.xe, INT_MAX);
        }
        s.n = static_cast<int>(count);
    }
    if (!has_step) s.step = (s.xe - s.xs) / (static_cast<double>(s.n) - 1.0);
}

void settleSampling(int argc, char** argv, Sampling& s, CountsServed served) {
    settleEnds(argc, argv, s);
    settleCountStep(argc, argv, s, served);
}

void checkSamplingRange(const Sampling& s) {
    if (s.xs < 0) {
        fail("%s: Error: xs must be larger than zero!!\n", getToolName().c_str());
    }
    if (s.xe <= s.xs) {
        fail("%s: Error: xe must be larger than xs!!\n", getToolName().c_str());
    }
}

void writeStartEndHelp(Output& out, const Sampling& s) {
    out.write("\t-x1 double \tStart value (Default: ");
    out.f(s.xs);
    out.write(")\n\t-x2 double \tEnd value (Default: ");
    out.f(s.xe);
    out.write(" )\n");
}

}  // namespace ptk
