// ptk_blade_turn_back: relative turn back along a camber line.
//
// Algorithm, one pass per set: every segment's inclination a(i) (asin of its
// rise over its length) is set against those of the first and the last
// segment: (a(i) - a_out) / (a_in - a_out), with 1 as the divisor when the
// first and last segments are equally inclined. One line per segment: x of
// its end point, the relative turn back, the segment number and a(i).
#include <charconv>
#include <cmath>

#include "framework/driver.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct State {
    int set_counter = 0;  // sets handled so far
};

State state;

// Inclination of the segment from p to q.
double segmentAngle(const double* p, const double* q) {
    const double dx = q[0] - p[0];
    const double dy = q[1] - p[1];
    return std::asin(dy / std::sqrt(dx * dx + dy * dy));
}

void printSetPoints(Output& out, int, int count, SetView first) {
    if (count < 2) {
        if (settings.warnings)
            msg("%s: Warning: A set of fewer than 2 points has no segment.\n", getToolName().c_str());
        return;
    }
    const double alpha_in = segmentAngle(first[0], first[1]);
    const double alpha_out = segmentAngle(first[count - 2], first[count - 1]);
    double D = alpha_in - alpha_out;
    if (D == 0.0) D = 1.0;
    for (int i = 1; i < count; ++i) {
        const double a = segmentAngle(first[i - 1], first[i]);
        out.f(first[i][0]);
        out.put(' ');
        out.f((a - alpha_out) / D);
        out.put(' ');
        char number[16];
        out.write(std::string_view(number, std::to_chars(number, number + sizeof number, i).ptr - number));
        out.put(' ');
        out.f(a);
        out.write(" 0 \n");
    }
    ++state.set_counter;
}

const Tool tool = {
    .version = "Tool Status: Version 1.1\tApr 28 1999\n",
    .description = "\tCalculates the relative turn back:\n(alpha_x-alpha_out)/(alpha_in-alpha_out).\n",
    .reset = [] { resetState(state); },
    .printSetPoints = printSetPoints,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
