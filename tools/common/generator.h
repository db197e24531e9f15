// The frame shared by the tools that read no input and write an analytic
// point set (ptk_key, ptk_ramp, ptk_nose, ptk_parabel, ptk_create,
// ptk_circle, ptk_ball).
//
// Such a tool has reads_input = false, so the framework reads no input and
// calls no per-set hook; it still handles the global options, the help and
// example modes and the head lines, calls printFooter, which writes the whole
// output, and reports the unused arguments.
//
// The samples are settled by four values: the start xs ("-x1"), the end xe
// ("-x2"), the number of points n ("-n") and the distance of neighbouring
// samples step ("-step"). A tool reads them (with its own options, in its own
// order), then settleSampling fills in what was not given:
//   - "-n" and "-step" both given: a missing "-x2" follows from xs, a missing
//     "-x1" from xe; with all four given the values stay as they are, with a
//     message;
//   - no "-n": n = (xe - xs) / step truncated, plus 1. A count that is not
//     a finite number or does not fit an int (a zero or undefined step, or
//     one so small that the points cannot be counted) ends the run with a
//     message, and so does, for a tool whose samples run i = 0 .. n-1, a
//     count below 1 (a step pointing away from the end): such a run would
//     write nothing at all. A tool that writes something for every count
//     (ptk_create's two end lines) serves every count an int holds;
//   - no "-step": step = (xe - xs) / (n - 1) (so "-n 1" alone divides by zero
//     and the single sample is not a number).
// "Given" means the option word is on the command line, whether or not its
// value could be read.
#pragma once

#include "framework/output.h"

namespace ptk {

// The sampling values of a generator. Each tool sets its own initial values.
struct Sampling {
    double xs = 0.0;    // start value (-x1)
    double xe = 1.0;    // end value (-x2)
    int n = 101;        // number of points (-n); without -n computed from the step
    double step = 0.01; // distance of neighbouring samples (-step)
};

// The version line of every generator.
inline constexpr const char* kGeneratorVersion = "Tool Status\t: Version 1.0\tApr 28 1999\n";

// A generator needs no input file: warns, whatever -now says, when "-f" is
// given (some generators read "-f" as a shape parameter all the same).
void warnNoFilename(int argc, char** argv);

// Reads "-x1" and "-x2" into s ("%lf").
void readStartEnd(int argc, char** argv, Sampling& s);
// Reads "-n" ("%d") and then "-step" ("%lf") into s.
void readCountStep(int argc, char** argv, Sampling& s);

// The counts from the step that a generator serves.
enum class CountsServed {
    fromOne,  // its samples run i = 0 .. n-1: below 1 nothing would be written
    anyInt,   // it writes something for every count
};

// Fills in the sampling values that were not given (see above), in two
// steps: the end that follows from "-n" and "-step", then the count or the
// step. A generator that tests its interval (checkSamplingRange) does so
// between the two, so that an interval it refuses is named as such.
void settleEnds(int argc, char** argv, Sampling& s);
void settleCountStep(int argc, char** argv, Sampling& s, CountsServed served = CountsServed::fromOne);
// Both steps.
void settleSampling(int argc, char** argv, Sampling& s, CountsServed served = CountsServed::fromOne);

// For generators that sample a function on [0;1]: ends the run when xs is
// negative or xe is not above xs.
void checkSamplingRange(const Sampling& s);

// Sample i: xs + i * step.
inline double sampleAt(const Sampling& s, int i) { return s.xs + i * s.step; }

// One line "%g %g\n".
inline void writePair(Output& out, double x, double y) {
    out.g(x);
    out.put(' ');
    out.g(y);
    out.put('\n');
}

// The help lines of "-x1" and "-x2" with their current values.
void writeStartEndHelp(Output& out, const Sampling& s);
// The help lines "-n" and "-step" of the generators that share them.
inline constexpr const char* kCountStepHelp = "\t-n int\t\tNumber of points.\n\t-step int\tNumber of steps,\n";

}  // namespace ptk
