// What the uniform B-spline tools (ptk_bspline, ptk_nurbs) share: the padding
// of the control polygon, its slots, and their sample and degree options.
//
// The curves use integer knots one apart, U(k) = k - r + 1 for degree r, and
// a control polygon padded by repeating its first and last point: slot k of
// the padded polygon holds input point k - r + 1, clamped to 0 .. n-1. The
// knots are exact small integers, so they are computed where they are needed
// rather than stored.
#pragma once

#include <climits>
#include <new>
#include <vector>

#include "framework/args.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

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
// curve, and the largest int leaves no int count for its r + 1 slots: both
// end the run. A count of 0 or less is kept: such a run writes no samples.
// Any other degree and count is served: spans and slots are indexed in 64
// bits, and the work grows with the degree squared.
inline void readBSplineOptions(int argc, char** argv, int* dense, int* degree) {
    getArgValue(argc, argv, "-n", "%d", dense);
    getArgValue(argc, argv, "-r", "%d", degree);
    if (*degree < 1) fail("%s: Error: -r takes a degree of 1 or more\n", getToolName().c_str());
    if (*degree == INT_MAX)
        fail("%s: Error: -r %d needs %lld slots, more than an int counts\n", getToolName().c_str(), *degree,
             static_cast<long long>(*degree) + 1);
}

// The r + 1 slots of the padded control polygon that the evaluation of one
// span of degree r works on; memory that cannot hold them ends the run.
inline std::vector<double> allocateSlots(int degree) {
    const size_t slots = static_cast<size_t>(degree) + 1;
    std::vector<double> Q;
    try {
        Q.resize(slots);
    } catch (const std::bad_alloc&) {
        fail("Out of Memory!!\n%s: Error: the %zu slots of degree -r %d do not fit in memory\n",
             getToolName().c_str(), slots, degree);
    }
    return Q;
}

}  // namespace ptk
