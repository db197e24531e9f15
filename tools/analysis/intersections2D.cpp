// ptk_intersections2D: finds every crossing (in x and y) of a segment of one
// acted-on set with a segment of another. It reports the crossings as comment
// lines with their count, or (-add) writes every set again, in x and y, with
// the crossing points inserted after the start of their segment.
//
// Algorithm: the crossings are those of the segment test linesIntersect2D
// over every pair of segments of different sets, reported in the order of
// that nested loop (earlier set, its segment, later set, its segment). The
// pairs are not all tested: a sweep along one axis over boxes around the
// segments finds the pairs that can cross, and only those are tested. The
// boxes are widened by the rounding the test can make (see candidateBox), so
// the sweep finds every pair the test reports, even pairs it reports from
// rounding alone; segments with coordinates where that bound does not hold
// (not finite, beyond 1e150 or below 1e-100 in magnitude) are tested against
// every other segment. The crossings found are sorted into the loop order.
// Cost: n log n plus the pairs of boxes that overlap along the sweep axis.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/set_store.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

using namespace ptk;

namespace {

// A crossing of segment p of set s with segment q of set t, found by the test
// with the segment of s as its first segment.
struct Crossing {
    int s, p, t, q;
    bool operator<(const Crossing& o) const {
        if (s != o.s) return s < o.s;
        if (p != o.p) return p < o.p;
        if (t != o.t) return t < o.t;
        return q < o.q;
    }
};

// A segment with the box in which its crossings can lie.
struct Segment {
    int set, index;
    double lo[2], hi[2];  // the widened box, per axis
    bool wild;            // coordinates beyond the rounding bound: tested against all
};

struct State {
    int notice_points_only = 1;  // 1: report the crossings; 0 (-add): insert them
    SetStore store;              // every acted-on set, exactly as it came
};

State state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-add")) state.notice_points_only = 0;
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

// Every point of every set is kept: sets of different lengths all take part.
void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kUseOptionMuMv);
}

const double* at(int set, int i) { return state.store.sets[set].points[i]; }

// Whether v lies where the rounding bound of candidateBox holds: finite, no
// overflow in products of differences, no underflow below the rounding.
bool tame(double v) {
    const double a = std::fabs(v);
    return a == 0.0 || (a >= 1e-100 && a <= 1e150);
}

// The box around segment AB that holds every point X the segment test can
// report for AB with any other segment of tame coordinates, when the largest
// magnitude of those coordinates is M and mu is a generous bound on the
// rounding of the test (mu = 1024 eps M; the test's own error is below 40 eps M):
// - as first segment, the test accepts X only when X.x lies in AB's x range
//   (or, for a vertical AB, X.y in its y range) within mu, and X lies within
//   mu of the line AB; on a line of slope dy/dx the y range then widens by
//   mu (1 + 2 |dy/dx|);
// - as second segment, X lies in AB's box within mu.
// Two segments can only be reported crossing when their boxes meet.
Segment candidateBox(int set, int index, double mu) {
    const double* a = at(set, index);
    const double* b = at(set, index + 1);
    Segment seg{set, index, {}, {}, false};
    for (int c = 0; c < 2; ++c) {
        if (!tame(a[c]) || !tame(b[c])) seg.wild = true;
        seg.lo[c] = std::min(a[c], b[c]);
        seg.hi[c] = std::max(a[c], b[c]);
    }
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    double ymargin = mu;
    if (dx != 0.0) {
        ymargin = mu * (1.0 + 2.0 * (std::fabs(dy) / std::fabs(dx)));
        if (!(ymargin >= mu)) ymargin = HUGE_VAL;  // not a number: no bound
    }
    seg.lo[0] -= mu;
    seg.hi[0] += mu;
    seg.lo[1] -= ymargin;
    seg.hi[1] += ymargin;
    return seg;
}

// Tests the pair both ways round as the output needs it and keeps the crossings.
void testPair(const Segment& u, const Segment& v, bool both_ways, std::vector<Crossing>& found) {
    auto test = [&](const Segment& first, const Segment& second) {
        if (linesIntersect2D(at(first.set, first.index), at(first.set, first.index + 1), at(second.set, second.index),
                             at(second.set, second.index + 1)))
            found.push_back({first.set, first.index, second.set, second.index});
    };
    if (both_ways) {
        test(u, v);
        test(v, u);
    } else if (u.set < v.set) {
        test(u, v);
    } else {
        test(v, u);
    }
}

// Every crossing the nested loop over all pairs of segments of different sets
// finds: with both_ways, each pair tested with either segment first (the -add
// order), else with the segment of the earlier set first.
std::vector<Crossing> findCrossings(bool both_ways) {
    const SetStore& store = state.store;
    double m = 0.0;
    for (int k = 0; k < store.size(); ++k)
        for (int i = 0; i < store.sets[k].count; ++i)
            for (int c = 0; c < 2; ++c)
                if (tame(at(k, i)[c])) m = std::max(m, std::fabs(at(k, i)[c]));
    const double mu = 1024.0 * DBL_EPSILON * m;

    size_t segments = 0;
    for (int k = 0; k < store.size(); ++k) segments += static_cast<size_t>(std::max(store.sets[k].count - 1, 0));
    std::vector<Segment> tamed, wild;
    tamed.reserve(segments);
    for (int k = 0; k < store.size(); ++k)
        for (int i = 0; i + 1 < store.sets[k].count; ++i) {
            const Segment seg = candidateBox(k, i, mu);
            (seg.wild ? wild : tamed).push_back(seg);
        }

    std::vector<Crossing> found;
    // Wild segments meet every other segment.
    for (size_t w = 0; w < wild.size(); ++w) {
        for (const Segment& other : tamed)
            if (other.set != wild[w].set) testPair(wild[w], other, both_ways, found);
        for (size_t o = w + 1; o < wild.size(); ++o)
            if (wild[o].set != wild[w].set) testPair(wild[w], wild[o], both_ways, found);
    }

    // Sweep along the axis on which the boxes overlap least.
    double extent[2] = {0.0, 0.0};
    double span_lo[2] = {HUGE_VAL, HUGE_VAL}, span_hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const Segment& seg : tamed)
        for (int c = 0; c < 2; ++c) {
            extent[c] += seg.hi[c] - seg.lo[c];
            span_lo[c] = std::min(span_lo[c], seg.lo[c]);
            span_hi[c] = std::max(span_hi[c], seg.hi[c]);
        }
    const double share_x = extent[0] / (span_hi[0] - span_lo[0]);
    const double share_y = extent[1] / (span_hi[1] - span_lo[1]);
    const int axis = share_y < share_x ? 1 : 0;
    const int other = 1 - axis;
    // The sweep order: (start on the axis, segment), sorted as small pairs.
    std::vector<std::pair<double, int>> order(tamed.size());
    for (size_t i = 0; i < tamed.size(); ++i) order[i] = {tamed[i].lo[axis], static_cast<int>(i)};
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i) {
        const Segment& u = tamed[order[i].second];
        for (size_t j = i + 1; j < order.size() && order[j].first <= u.hi[axis]; ++j) {
            const Segment& v = tamed[order[j].second];
            if (v.set == u.set || v.lo[other] > u.hi[other] || u.lo[other] > v.hi[other]) continue;
            testPair(u, v, both_ways, found);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void writeInt(Output& out, int v) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.write(std::string_view(buf, static_cast<size_t>(end - buf)));
}

// The crossing point's x and y into x.
const double* crossingPoint(const Crossing& c, double* x) {
    return calcIntersection2D(at(c.s, c.p), at(c.s, c.p + 1), at(c.t, c.q), at(c.t, c.q + 1), x);
}

void report(Output& out) {
    const std::vector<Crossing> found = findCrossings(false);
    for (const Crossing& c : found) {
        double x[2];
        crossingPoint(c, x);
        out.write("#Intersection between set ");
        writeInt(out, c.s);
        out.write(" and ");
        writeInt(out, c.t);
        out.write(" at (");
        out.f(x[0]);
        out.put(',');
        out.f(x[1]);
        out.write(")\n");
    }
    out.write("# Intersection found: ");
    writeInt(out, static_cast<int>(found.size()));
    out.put('\n');
}

// Every set in x and y, each crossing after the start of its segment, unless
// it is one of the segment's own points.
void addCrossings(Output& out) {
    const std::vector<Crossing> found = findCrossings(true);
    auto next = found.begin();
    for (int s = 0; s < state.store.size(); ++s) {
        const int n = state.store.sets[s].count;
        for (int p = 0; p < n; ++p) {
            const double* a = at(s, p);
            out.g(a[0]);
            out.put(' ');
            out.g(a[1]);
            out.write(" \n");
            for (; next != found.end() && next->s == s && next->p == p; ++next) {
                double x[2];
                crossingPoint(*next, x);
                if (points_equal(x, a, 2) || points_equal(x, at(s, p + 1), 2)) continue;
                out.f(x[0]);
                out.put(' ');
                out.f(x[1]);
                out.put('\n');
            }
        }
        printNonStandardSeparator(out, "&\n");
    }
}

void printFooter(Output& out) {
    if (state.notice_points_only)
        report(out);
    else
        addCrossings(out);
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculates all intersections of any two sets.\n"
        "\tIntersection points can either be added to the set\nor just printed as information.\n"
        "\tFor adding the points use -add option. If there are several\n"
        "\tintersection on one interval, the order of the intersection\n"
        "\tpoints depends on the set number. To make sure they are ordered\n"
        "\tuse module ptk_sort afterwards!.\n",
    .option_list = "\t-add\t\tAdd intersction points to the set.\n",
    .example = "1 0\n3 4\n5 2\n8 9\n10 3\n&\n0 1\n2 3\n3 2\n4 9\n",
    .reset = [] { resetState(state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
