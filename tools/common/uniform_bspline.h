// What the uniform B-spline tools (ptk_bspline, ptk_nurbs) share: the padding
// of the control polygon and their sample and degree options.
//
// The curves use integer knots one apart, U(k) = k - r + 1 for degree r, and
// a control polygon padded by repeating its first and last point: slot k of
// the padded polygon holds input point k - r + 1, clamped to 0 .. n-1. The
// knots are exact small integers, so they are computed where they are needed
// rather than stored.
#pragma once

#include "framework/args.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

// Largest degree and largest number of samples per span the tools take. Each
// sample costs O(r^2) per coordinate and the span and slot indices grow with
// r; beyond these the run would only exhaust time, not give a better curve.
inline constexpr int kMaxBSplineDegree = 1000;
inline constexpr int kMaxBSplineSamples = 1000000;

// The input point that fills slot k of the padded control polygon of n
// points for degree r.
inline long long get_index(long long n, long long r, long long k) {
    const long long j = k - r + 1;
    if (j < 0) return 0;
    if (j > n - 1) return n - 1;
    return j;
}

// Knot U(k) of degree r: k - r + 1.
inline double uniformKnot(long long k, int r) { return static_cast<double>(k - r + 1); }

// Reads "-n" (samples per span) and "-r" (degree). A degree below 1 has no
// curve, and counts beyond the bounds above are refused: both end the run.
// A count of 0 or less is kept: such a run writes no samples.
inline void readBSplineOptions(int argc, char** argv, int* dense, int* degree) {
    getArgValue(argc, argv, "-n", "%d", dense);
    getArgValue(argc, argv, "-r", "%d", degree);
    if (*dense > kMaxBSplineSamples) {
        fail("%s: Error: -n takes at most %d points per span\n", getToolName().c_str(), kMaxBSplineSamples);
    }
    if (*degree < 1 || *degree > kMaxBSplineDegree) {
        fail("%s: Error: -r takes a degree from 1 to %d\n", getToolName().c_str(), kMaxBSplineDegree);
    }
}

}  // namespace ptk
