// Placement of camber points where the march of ptk_blade_camber cannot be
// relied on.
//
// Why the march fails: each camber point is the middle of a cut across the
// profile perpendicular to the segment from the previous point, so the cut
// turns with the point. Where the sides are not parallel to the camber line
// that turn changes the difference of the two side distances by about
// 2 h h' per radian (h the half thickness, h' its rate along the camber
// line), against the 2 step that the corrector counts on. With
// r = h h' / step, an error e of the previous point leaves an error of
// about e r / (1 + r) in the next one:
// - ahead of the thickest point (h' > 0) errors die out from point to point,
//   though on dense sections (large r) the corrector overshoots;
// - aft of it (h' < 0) they grow once r < -1/2, which on dense sections
//   makes the march leave the camber line.
// Marched the other way, from the trailing edge towards the thickest point,
// the same condition damps errors aft of the thickest point as the forward
// march does ahead of it. So this placement
// - works in the frame of the section's chord (from the leading-edge point
//   to the trailing-edge point along x), so that a turned section is the
//   same section, and takes the stations along x there as the march does
//   (in proportion to the length along the longer side);
// - marches forward from the leading edge until it has passed the thickest
//   point, and backward from the trailing edge until it has passed it too,
//   and takes each point from the march that damps errors there: the
//   forward one up to where the two agree best, the backward one behind it;
// - solves the march's condition for the angle by bracketing it, with the
//   cut perpendicular to the camber line's tangent (of the circle through the
//   new point and two placed ones behind it, not the chord alone, whose
//   perpendicular is tilted by half its turn), and from a point at least
//   kBaseline behind, so that on dense rounded or measured coordinates the
//   gap still reacts to the angle more than to their noise;
// - falls back, where the condition has no bracket, on the cut perpendicular
//   to the camber line as it runs so far, and next to an open trailing edge
//   whose base is not perpendicular to the camber line, where every such cut
//   leaves the profile through the base, on cuts parallel to the base;
// - finds every crossing between two side points, scanning out from where
//   the cut of the previous point met that side, so the side counts need not
//   agree;
// - gives a point without a step (a repeated side point) the place of the
//   point before it.
#include "tools/blade/camber_placement.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/math_lib.h"
#include "geometry/points.h"

namespace ptk {

namespace {

// The placement looks for a side crossing this many side points each way
// from where it starts.
constexpr int kCrossingReach = 100;
// How often the scan for a crossing may move its start along the straight
// extension of the segment there.
constexpr int kCrossingJumps = 6;
// Iterations that narrow a crossing down on one cubic piece.
constexpr int kNarrowings = 60;
// The bracket for a camber angle is looked for from a guess, first this far
// (radians) each way, then twice as far, up to kLargestTurn; no camber
// segment is steeper than kSteepest in the chord's frame.
constexpr double kFirstTurn = 1.0 / 256;
constexpr double kLargestTurn = 1.0;
constexpr double kSteepest = 1.5;
// Evaluations of the march's condition that narrow a bracket down, and how
// far: to this part of the tolerance.
constexpr int kBracketIterations = 100;
constexpr double kBracketTarget = 1e-3;
// Guesses of the camber angle come from chords of at least this part of the
// longer side's length (at most kLookBack points long), so that rounded or
// measured coordinates do not tilt them.
constexpr double kDirectionChord = 1e-3;
constexpr int kLookBack = 200;
// A step starts from a point at least this part of the longer side's length
// behind the new one.
constexpr double kBaseline = 1e-4;
// The marches go on past the thickest point by this part of the chord.
constexpr double kBeyondThickest = 0.05;
// The turn from the forward march to the backward one is looked for within
// this part of the chord from the thickest point.
constexpr double kNearThickest = 0.01;
// The first step from the leading edge is taken in at most this many parts.
constexpr int kMostParts = 64;
// The direction of the camber line at an edge is taken from side points
// this part of the shorter side's length from it.
constexpr double kEdgeChord = 1e-3;

// The cubic piece through side points idx - 2 .. idx + 1 (x and y), which
// passes through them at t = 0, 1/3, 2/3 and 1.
struct SidePiece {
    double coords[4 * kMinPointRoom] = {};
    double at(int d, double t) const {
        return calcBezierCurveOfDegree3(coords[d], coords[kMinPointRoom + d], coords[2 * kMinPointRoom + d],
                                        coords[3 * kMinPointRoom + d], t);
    }
    double rate(int d, double t) const {
        return deriveBezierCurveOfDegree3(coords[d], coords[kMinPointRoom + d], coords[2 * kMinPointRoom + d],
                                          coords[3 * kMinPointRoom + d], t);
    }
};

// A side: its points, its length and the last pieces built (the placement
// works along the side, so a few serve most requests). A piece handed out
// stays valid until the next request.
struct Side {
    static constexpr int kKept = 32;
    ConstSetView P;
    int n = 0;
    double length = 0.0;
    SidePiece pieces[kKept];
    int piece_index[kKept];

    Side() { std::fill(std::begin(piece_index), std::end(piece_index), -1); }

    // The length along the side up to each point.
    std::vector<double> along;

    Side(ConstSetView points, int count) : Side() {
        P = points;
        n = count;
        along.assign(n, 0.0);
        for (int k = 1; k < n; ++k) along[k] = along[k - 1] + calcDistance(P[k], P[k - 1], 2);
        length = along[n - 1];
    }
    const SidePiece& piece(int idx) {
        const int slot = idx % kKept;
        if (piece_index[slot] != idx) {
            const SetView Q(pieces[slot].coords, kMinPointRoom);
            BzrCrvInterp(Q, 0, P.from(idx - 2), 4, 0);
            BzrCrvInterp(Q, 1, P.from(idx - 2), 4, 1);
            piece_index[slot] = idx;
        }
        return pieces[slot];
    }
};

// Which side of the line through c with direction v the point q lies on:
// the cross product (q - c) x v, not normalised.
double sideOfLine(const double* c, const double* v, const double* q) {
    return (q[0] - c[0]) * v[1] - (q[1] - c[1]) * v[0];
}

// The piece around side segment k (points k and k + 1) and the parameters of
// side points on it.
int pieceOfSegment(int k, int n) { return std::clamp(k + 1, 2, n - 2); }
double parameterOf(int k, int idx) { return (k - (idx - 2)) / 3.0; }

// Where a line meets a side: the point, the side segment it lies on and how
// far along it (0 at its first point, 1 at its second).
struct Crossing {
    double p[2] = {0.0, 0.0};
    int segment = 0;
    double along = 0.0;
};

// The unit direction of the side at a crossing, from those at the ends of
// its segment in proportion.

// Where the line through c with direction v meets the side between its
// points k and k + 1, on the piece around the segment. a and b are the sides
// of the line the two points lie on (sideOfLine): of different signs, or one
// of them 0.
Crossing crossingOnSegment(Side& side, int k, const double* c, const double* v, double a, double b) {
    Crossing x;
    x.segment = k;
    if (a == 0.0 || b == 0.0) {
        x.along = a == 0.0 ? 0.0 : 1.0;
        x.p[0] = side.P[k + (a == 0.0 ? 0 : 1)][0];
        x.p[1] = side.P[k + (a == 0.0 ? 0 : 1)][1];
        return x;
    }
    const int idx = pieceOfSegment(k, side.n);
    const SidePiece& Q = side.piece(idx);
    // The piece passes through the two side points at these parameters, so
    // their sides of the line bracket the crossing on it. Newton steps from
    // the crossing of the straight segment, bisecting where a step would
    // leave the bracket: the crossing stays between the two side points.
    const double first = parameterOf(k, idx);
    double lo = first, hi = parameterOf(k + 1, idx);
    double t = lo + (hi - lo) * (a / (a - b));
    for (int round = 0; round < kNarrowings; ++round) {
        const double q[2] = {Q.at(0, t), Q.at(1, t)};
        const double ft = sideOfLine(c, v, q);
        if (ft == 0.0) break;
        if ((ft < 0.0) == (a < 0.0))
            lo = t;
        else
            hi = t;
        double next = t - ft / (Q.rate(0, t) * v[1] - Q.rate(1, t) * v[0]);
        if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
        if (!(next > lo && next < hi)) break;  // nothing left between them
        const bool settled = std::fabs(next - t) <= 1e-13;
        t = next;
        if (settled) break;
    }
    x.along = (t - first) * 3;
    x.p[0] = Q.at(0, t);
    x.p[1] = Q.at(1, t);
    return x;
}

// The crossing of the line through c with direction v with the side nearest
// to c, found by a scan out from segment start both ways, up to
// kCrossingReach points (the whole side when wide) and, once it has found a
// crossing r points out, up to 2 r + 2 points out.
bool scanForCrossing(Side& side, int start, bool wide, const double* c, const double* v, Crossing& best) {
    const int last = side.n - 2;  // the last segment
    const int widest = wide ? side.n : kCrossingReach;
    int reach = widest;
    bool found = false;
    double nearest = 0.0;
    // Segment k, whose points lie on sides a and b of the line.
    auto tryCrossing = [&](int k, double a, double b) {
        if (!std::isfinite(a) || !std::isfinite(b)) return;
        if (a != 0.0 && b != 0.0 && (a < 0.0) == (b < 0.0)) return;
        const Crossing x = crossingOnSegment(side, k, c, v, a, b);
        const double d = calcDistance(x.p, c, 2);
        if (!std::isfinite(d) || (found && !(d < nearest))) return;
        found = true;
        nearest = d;
        best = x;
    };
    // The sides of the line the side points start + out and start - out lie on.
    double ahead = sideOfLine(c, v, side.P[start]);
    double behind = ahead;
    for (int out = 0; out <= reach; ++out) {
        const int k_ahead = start + out, k_behind = start - 1 - out;
        if (k_ahead > last && k_behind < 0) break;
        if (k_ahead <= last) {
            const double next = sideOfLine(c, v, side.P[k_ahead + 1]);
            tryCrossing(k_ahead, ahead, next);
            ahead = next;
        }
        if (k_behind >= 0) {
            const double next = sideOfLine(c, v, side.P[k_behind]);
            tryCrossing(k_behind, next, behind);
            behind = next;
        }
        if (found && reach == widest) reach = std::min(reach, 2 * out + 2);
    }
    return found;
}

// The crossing of the line through c with direction v with the side nearest
// to c, looked for around segment hint.
bool nearestCrossing(Side& side, int hint, bool wide, const double* c, const double* v, Crossing& best) {
    const int last = side.n - 2;  // the last segment
    hint = std::clamp(hint, 0, last);
    // A cut turned about a point moves its crossings along the side by its
    // half length times the angle: on a dense side that is many segments
    // from the hint. The segment at the hint, extended as a straight line,
    // meets the line near where the side does, so the scan starts there,
    // and from there again until it reaches a segment that the line crosses
    // (a few such jumps, as Newton steps along the side); where that finds
    // nothing, it starts at the hint.
    int start = hint;
    for (int jump = 0; jump < kCrossingJumps; ++jump) {
        const double a = sideOfLine(c, v, side.P[start]);
        const double b = sideOfLine(c, v, side.P[start + 1]);
        const double to = std::floor(a / (a - b));  // segments on from start
        if (!(std::fabs(to) <= side.n) || to == 0.0) break;
        start = std::clamp(start + static_cast<int>(to), 0, last);
    }
    if (scanForCrossing(side, start, wide, c, v, best)) return true;
    return start != hint && scanForCrossing(side, hint, wide, c, v, best);
}

// Where the search for the crossings with side A and side B starts, and
// whether it goes on over the whole side (where the start is a guess).
struct Hints {
    int A = 0, B = 0;
    bool wide = false;
};

// How the two sides cut the line through c with direction v.
struct Cut {
    bool met = false;    // both sides met
    bool valid = false;  // both sides met, on opposite sides of c
    Crossing A, B;
    double dA = 0.0, dB = 0.0;  // distances of the crossings from c
    double gap = 0.0;           // the sum of their signed offsets from c along v
};

// Measures the crossings of cut from c.
void measure(Cut& cut, const double* c, const double* v) {
    const double length = calcLength(v, 2);
    const double uA = ((cut.A.p[0] - c[0]) * v[0] + (cut.A.p[1] - c[1]) * v[1]) / length;
    const double uB = ((cut.B.p[0] - c[0]) * v[0] + (cut.B.p[1] - c[1]) * v[1]) / length;
    cut.dA = calcDistance(cut.A.p, c, 2);
    cut.dB = calcDistance(cut.B.p, c, 2);
    cut.gap = uA + uB;
    cut.met = std::isfinite(cut.gap) && std::isfinite(cut.dA + cut.dB);
    cut.valid = cut.met && (uA < 0.0) != (uB < 0.0);
}

Cut cutThrough(Side& A, Side& B, const double* c, const double* v, const Hints& hints) {
    Cut cut;
    if (nearestCrossing(A, hints.A, hints.wide, c, v, cut.A) && nearestCrossing(B, hints.B, hints.wide, c, v, cut.B))
        measure(cut, c, v);
    return cut;
}

// Whether a cut runs across the profile: its point lies between the two
// crossings, or within tol of both where the sides meet. (A cut beside the
// profile meets both sides on one side of its point; the sign of its gap
// still tells which way the middle lies, so such cuts bracket a camber point
// too.)
bool across(const Cut& cut, double tol) { return cut.valid || (cut.met && cut.dA + cut.dB < tol); }

// A candidate for a camber point and the cut across the profile there.
struct Candidate {
    double angle = 0.0;    // slope of the chord from the base of the step
    double tangent = 0.0;  // angle of the camber line there, perpendicular to the cut
    double p[2] = {0.0, 0.0};
    Cut cut;
};

// The side index on a side of count m that corresponds to index i of n.
int proportionalIndex(int i, int n, int m) {
    if (n <= 1) return 0;
    return static_cast<int>(std::lround(static_cast<double>(i) * (m - 1) / (n - 1)));
}

// A camber point placed by one of the marches, in the chord's frame.
struct Placed {
    bool ok = false;
    double p[2] = {0.0, 0.0};
    double thickness = 0.0;
    double angle = 0.0;             // of the camber line's tangent, which its cut is perpendicular to
    double normal[2] = {0.0, 0.0};  // the tangent turned left, as long as the step from the point before
    Hints hints;                    // where its cut met the sides
};

// Where a step of a march starts: a placed point some way behind the new
// one, the chord that leads to it (its slope and length, 0 where there is
// none) and where the cut of the point placed last met the sides.
struct Base {
    double p[2] = {0.0, 0.0};
    double angle = 0.0;
    double length = 0.0;
    Hints hints;
};

// The placement of one pair: the sides and the results of both marches in
// the frame of the chord from the leading-edge point to the trailing-edge
// point.
class Placement {
public:
    Placement(CamberPair& pair, int first_point, double tolerance);
    void run();

private:
    CamberPair& w;
    const int first;
    const double tol;
    // The frame: its origin (the leading-edge point), the unit chord and its
    // angle.
    double origin[2] = {0.0, 0.0};
    double e[2] = {1.0, 0.0};
    double phi = 0.0;
    PointSet frame_A, frame_B;
    Side side_A, side_B;
    std::vector<double> station;  // x of each camber point in the frame
    std::vector<Placed> forward, backward;

    // A vector turned into the frame, a point into it, and back.
    void turnIn(const double* v, double* q) const {
        const double x = v[0], y = v[1];
        q[0] = x * e[0] + y * e[1];
        q[1] = -x * e[1] + y * e[0];
    }
    void toFrame(const double* p, double* q) const {
        const double d[2] = {p[0] - origin[0], p[1] - origin[1]};
        turnIn(d, q);
    }
    void turnBack(const double* v, double* q) const {
        q[0] = v[0] * e[0] - v[1] * e[1];
        q[1] = v[0] * e[1] + v[1] * e[0];
    }
    void fromFrame(const double* q, double* p) const {
        turnBack(q, p);
        p[0] += origin[0];
        p[1] += origin[1];
    }

    Cut cut(const double* c, const double* v, const Hints& hints) { return cutThrough(side_A, side_B, c, v, hints); }
    Candidate marchCondition(const Base& base, double step, double angle);
    Candidate solveMarchCondition(const Base& base, double step, Candidate a, Candidate b, double target);
    bool bracketMarchCondition(const Base& base, double step, const Candidate& middle, const Candidate& up,
                               const Candidate& down, double target, Candidate& found);
    bool solve(const Base& base, double step, double guess, const Placed& last, Placed& out);
    int behind(const std::vector<Placed>& line, int j, int way, double x) const;
    Base baseOf(const std::vector<Placed>& line, int last, int way, double x) const;

    double edgeAngle(int kA, int kB, int step, const double* p) const;
    double startAngle() const;
    double tailAngle() const;
    double angleBehind(const std::vector<Placed>& line, int i, int way, double edge) const;
    int march(std::vector<Placed>& line, int way, int from, int to, double x_end, double edge);
    double thickestStation() const;
    bool fromLeadingEdge(double x, double guess, Placed& out);
    bool middleOfCut(const double* start, const double* u, const Placed& last, Placed& out);
    bool perpendicularTo(double angle, double x, const Placed& last, Placed& out);
    bool leavesThroughBase(double angle, double x, const Placed& last) const;
    bool alongBase(const Placed& last, double x, Placed& out);
    void write(int i, const Placed& q);
    void setEdgeAngles();
};

Placement::Placement(CamberPair& pair, int first_point, double tolerance)
    : w(pair), first(first_point), tol(tolerance), frame_A(pair.nA, 2), frame_B(pair.nB, 2) {
    const int n = w.n;
    const CamberPoint& lead = w.camber[first - 1];
    const CamberPoint& tail = w.camber[n - 1];
    const double chord[2] = {tail.x - lead.x, tail.y - lead.y};
    const double length = calcLength(chord, 2);
    origin[0] = lead.x;
    origin[1] = lead.y;
    if (length > 0.0 && std::isfinite(length)) {
        e[0] = chord[0] / length;
        e[1] = chord[1] / length;
        phi = std::atan2(e[1], e[0]);
    }
    for (int k = 0; k < w.nA; ++k) toFrame(w.A[k], frame_A[k]);
    for (int k = 0; k < w.nB; ++k) toFrame(w.B[k], frame_B[k]);
    side_A = Side(frame_A, w.nA);
    side_B = Side(frame_B, w.nB);

    // The march's step shares the remaining x run in the ratio of the
    // length along the longer side, so a point placed at its station leaves
    // the next one at the station this gives.
    station.assign(n, 0.0);
    double lead_f[2], tail_f[2];
    toFrame(&lead.x, lead_f);
    toFrame(&tail.x, tail_f);
    const double run = w.arc[n - 1] - w.arc[first - 1];
    for (int i = first - 1; i < n; ++i)
        station[i] = tail_f[0] - (tail_f[0] - lead_f[0]) * ((w.arc[n - 1] - w.arc[i]) / run);
    station[first - 1] = lead_f[0];
    station[n - 1] = tail_f[0];

    forward.assign(n, Placed{});
    backward.assign(n, Placed{});
    Placed& l = forward[first - 1];
    l.ok = true;
    l.p[0] = lead_f[0];
    l.p[1] = lead_f[1];
    l.thickness = lead.thickness;
    l.hints = {proportionalIndex(first, n, w.nA), proportionalIndex(first, n, w.nB), true};
    Placed& t = backward[n - 1];
    t.ok = true;
    t.p[0] = tail_f[0];
    t.p[1] = tail_f[1];
    t.thickness = tail.thickness;
    t.angle = tailAngle();
    turnIn(w.normal[n - 1].data(), t.normal);  // across the two last side points
    t.hints = {w.nA - 2, w.nB - 2, true};
}

// The march's condition at angle: the point one step along x from the base
// at that angle, and how the sides cut the line through it perpendicular to
// the camber line there. The camber line's tangent there is that of the
// circle through the point, the base and the start of the chord that leads
// to the base: the direction from the base turned on by the turn from that
// chord in proportion to the two lengths. (The perpendicular to the chord
// from the base alone is tilted against the camber line by half the chord's
// turn, which moves the middle of the cut off the camber line by h h' times
// that tilt.)
Candidate Placement::marchCondition(const Base& base, double step, double angle) {
    Candidate k;
    k.angle = angle;
    k.p[0] = base.p[0] + step;
    k.p[1] = base.p[1] + step * std::tan(angle);
    const double length = calcDistance(k.p, base.p, 2);
    const double share = base.length > 0.0 ? length / (length + base.length) : 0.0;
    k.tangent = angle + (angle - base.angle) * share;
    // Turned left of the direction from the leading to the trailing edge.
    const double way = step < 0.0 ? -1.0 : 1.0;
    const double normal[2] = {-std::sin(k.tangent) * way, std::cos(k.tangent) * way};
    k.cut = cut(k.p, normal, base.hints);
    return k;
}

// Solves the march's condition for the angle, bracketed between the angles
// of a and b, whose gaps differ in sign: regula falsi with the Illinois
// modification (the end that stays put twice in a row has its gap halved),
// until the gap is within target or the bracket has no room left. The result
// is the candidate with the smallest gap.
Candidate Placement::solveMarchCondition(const Base& base, double step, Candidate a, Candidate b,
                                         double target) {
    Candidate best = std::fabs(a.cut.gap) < std::fabs(b.cut.gap) ? a : b;
    int stayed = 0;
    for (int round = 0; round < kBracketIterations && !(std::fabs(best.cut.gap) <= target); ++round) {
        const double low = std::min(a.angle, b.angle), high = std::max(a.angle, b.angle);
        double angle = (a.angle * b.cut.gap - b.angle * a.cut.gap) / (b.cut.gap - a.cut.gap);
        if (!(angle > low && angle < high)) angle = low + (high - low) / 2;
        if (!(angle > low && angle < high)) break;  // nothing left between them
        Candidate m = marchCondition(base, step, angle);
        if (!m.cut.met) {
            angle = low + (high - low) / 2;
            if (!(angle > low && angle < high)) break;
            m = marchCondition(base, step, angle);
            if (!m.cut.met) break;
        }
        if (std::fabs(m.cut.gap) < std::fabs(best.cut.gap)) best = m;
        if ((m.cut.gap < 0.0) == (b.cut.gap < 0.0)) {
            b = m;
            if (stayed == -1) a.cut.gap /= 2;
            stayed = -1;
        } else {
            a = m;
            if (stayed == 1) b.cut.gap /= 2;
            stayed = 1;
        }
    }
    return best;
}

// The march's condition solved for the angle: out from the guess, both ways,
// until the gap changes sign between two neighbouring valid candidates, then
// narrowed down. middle, up and down are the candidates at the guess and one
// first turn above and below it.
bool Placement::bracketMarchCondition(const Base& base, double step, const Candidate& middle, const Candidate& up,
                                      const Candidate& down, double target, Candidate& found) {
    if (across(middle.cut, tol) && std::fabs(middle.cut.gap) <= target) {
        found = middle;
        return true;
    }
    Candidate inner[2] = {middle, middle};
    const Candidate first_turn[2] = {up, down};
    for (double turn = kFirstTurn; turn <= kLargestTurn; turn *= 2) {
        for (int way = 0; way < 2; ++way) {
            const double angle = middle.angle + (way == 0 ? turn : -turn);
            if (!(std::fabs(angle) < kSteepest)) continue;
            const Candidate k = turn == kFirstTurn ? first_turn[way] : marchCondition(base, step, angle);
            if (!k.cut.met) continue;
            if (inner[way].cut.met && (inner[way].cut.gap < 0.0) != (k.cut.gap < 0.0)) {
                found = solveMarchCondition(base, step, inner[way], k, target);
                return true;
            }
            inner[way] = k;
        }
    }
    return false;
}

// The point one step along x from the base (a step back on the backward
// march) whose cut, perpendicular to the camber line there, is cut in half by
// the sides, the angle of the chord from the base bracketed from guess. last:
// the point placed last, whose distance is the length of the normal.
bool Placement::solve(const Base& base, double step, double guess, const Placed& last, Placed& out) {
    if (!(step != 0.0) || !std::isfinite(step)) return false;
    guess = std::clamp(guess, -kSteepest + kFirstTurn, kSteepest - kFirstTurn);
    const Candidate middle = marchCondition(base, step, guess);
    const Candidate up = marchCondition(base, step, guess + kFirstTurn);
    const Candidate down = marchCondition(base, step, guess - kFirstTurn);
    Candidate found;
    if (!bracketMarchCondition(base, step, middle, up, down, tol * kBracketTarget, found)) return false;
    if (!across(found.cut, tol) || !(std::fabs(found.cut.dA - found.cut.dB) < tol) || !std::isfinite(found.angle))
        return false;
    const double length = calcDistance(found.p, last.p, 2);
    out.ok = true;
    out.p[0] = found.p[0];
    out.p[1] = found.p[1];
    out.thickness = std::fabs(found.cut.dA + found.cut.dB);
    out.angle = found.tangent;
    out.normal[0] = -std::sin(found.tangent) * length;
    out.normal[1] = std::cos(found.tangent) * length;
    out.hints = {found.cut.A.segment, found.cut.B.segment};
    return true;
}

// The nearest placed point behind point j of a march that goes way whose x
// lies at least kBaseline of the longer side's length from x (at most
// kLookBack points back, and no further than the edge the march started
// from); j itself when none does.
int Placement::behind(const std::vector<Placed>& line, int j, int way, double x) const {
    const double least = w.arc[w.n - 1] * kBaseline;
    const int end = way > 0 ? first - 1 : w.n - 1;
    int found = j;
    for (int k = 0; k < kLookBack; ++k) {
        if (line[found].ok && std::fabs(x - line[found].p[0]) >= least) return found;
        if (found == end) return found;
        found -= way;
    }
    return found;
}

// The base of the step from the point placed last to a point at x: a short
// step from the last point alone leaves its perpendicular at the mercy of
// rounded or measured coordinates (the gap reacts to the angle by twice the
// step per radian), so steps shorter than kBaseline start further back.
Base Placement::baseOf(const std::vector<Placed>& line, int last, int way, double x) const {
    Base base;
    const int b = behind(line, last, way, x);
    base.p[0] = line[b].p[0];
    base.p[1] = line[b].p[1];
    base.hints = line[last].hints;
    const int end = way > 0 ? first - 1 : w.n - 1;
    if (b == end) return base;
    int b2 = behind(line, b - way, way, line[b].p[0]);
    while (!line[b2].ok) b2 -= way;
    base.length = calcDistance(line[b].p, line[b2].p, 2);
    base.angle = std::atan((line[b].p[1] - line[b2].p[1]) / (line[b].p[0] - line[b2].p[0]));
    // A shorter chord (next to the edge) tells the camber line's turn no
    // better than the coordinates' rounding: the perpendicular to the chord
    // from the base is taken alone then.
    if (!(std::fabs(line[b].p[0] - line[b2].p[0]) >= w.arc[w.n - 1] * kBaseline) || !std::isfinite(base.angle)) {
        base.length = 0.0;
        base.angle = 0.0;
    }
    return base;
}

// The station where the section is thickest across the chord: at each point
// of side A the distance to side B along the frame's y, side B taken as the
// straight segments between its points, swept along in x.
double Placement::thickestStation() const {
    double thickest = -1.0, at = (station[first - 1] + station[w.n - 1]) / 2;
    int j = 0;
    for (int k = 0; k < w.nA; ++k) {
        const double x = frame_A[k][0];
        while (j + 2 < w.nB && frame_B[j + 1][0] < x) ++j;
        const double x0 = frame_B[j][0], x1 = frame_B[j + 1][0];
        if (!(x >= x0 && x <= x1) || !(x1 > x0)) continue;
        const double y = frame_B[j][1] + (frame_B[j + 1][1] - frame_B[j][1]) * ((x - x0) / (x1 - x0));
        const double across = std::fabs(frame_A[k][1] - y);
        if (across > thickest) {
            thickest = across;
            at = x;
        }
    }
    return at;
}

// The point of a side at distance reach from point p, scanning from its
// point k by step (+1 or -1): on the first segment that leaves the circle of
// that radius, where it crosses it; the last point scanned where none does.
void pointAtDistance(const Side& side, int k, int step, const double* p, double reach, double* q) {
    int last = k;
    for (int j = k + step; j >= 0 && j < side.n; j += step) {
        const double a = calcDistance(side.P[last], p, 2), b = calcDistance(side.P[j], p, 2);
        if (b >= reach) {
            const double f = b > a ? std::clamp((reach - a) / (b - a), 0.0, 1.0) : 1.0;
            q[0] = side.P[last][0] + (side.P[j][0] - side.P[last][0]) * f;
            q[1] = side.P[last][1] + (side.P[j][1] - side.P[last][1]) * f;
            return;
        }
        last = j;
    }
    q[0] = side.P[last][0];
    q[1] = side.P[last][1];
}

// The direction of the camber line at an edge point p (the sides' points k
// there, scanned by step): perpendicular to the chord between the points of
// the two sides at kEdgeChord of the shorter side's length from it. Round,
// blunt or sharp, an edge is cut in half by the camber line, so such a chord
// crosses it at right angles. (Distances along the sides would not do: on
// measured points each segment adds the noise to them.)
double Placement::edgeAngle(int kA, int kB, int step, const double* p) const {
    const double reach = std::min(side_A.length, side_B.length) * kEdgeChord;
    double a[2], b[2];
    pointAtDistance(side_A, kA, step, p, reach, a);
    pointAtDistance(side_B, kB, step, p, reach, b);
    const double angle = std::atan(-(a[0] - b[0]) / (a[1] - b[1]));
    return std::isfinite(angle) ? angle : 0.0;
}

// The direction of the camber line leaving the leading edge, and at the
// trailing edge.
double Placement::startAngle() const {
    const int k = first - 1;
    return edgeAngle(std::min(k, w.nA - 1), std::min(k, w.nB - 1), 1, forward[first - 1].p);
}

double Placement::tailAngle() const {
    const CamberPoint& tail = w.camber[w.n - 1];
    double p[2];
    toFrame(&tail.x, p);
    return edgeAngle(w.nA - 1, w.nB - 1, -1, p);
}

// The slope of the camber line behind point i of a march that goes way
// (+1 forward, -1 backward): of the chord from the point placed last to the
// nearest placed point kDirectionChord of the longer side's length or more
// behind it (at most kLookBack points), or edge, the direction at the edge
// the march started from, while the placed line is shorter. Short steps on
// rounded or measured points give the last segment alone any slope.
double Placement::angleBehind(const std::vector<Placed>& line, int i, int way, double edge) const {
    const int last = i - way;
    const double least = w.arc[w.n - 1] * kDirectionChord;
    for (int j = last - way, k = 0; j >= first - 1 && j <= w.n - 1 && k < kLookBack; j -= way, ++k) {
        if (!line[j].ok || !(calcDistance(line[j].p, line[last].p, 2) >= least)) continue;
        const double angle = std::atan((line[last].p[1] - line[j].p[1]) / (line[last].p[0] - line[j].p[0]));
        if (std::isfinite(angle)) return angle;
        break;
    }
    const int end = way > 0 ? first - 1 : w.n - 1;
    return calcDistance(line[end].p, line[last].p, 2) < least ? edge : line[last].angle;
}

// Marches over points from .. to in steps of way (+1 forward from the
// leading edge, -1 backward from the trailing edge) and returns the last
// point it tried: the first one beyond x_end (in the way it goes).
int Placement::march(std::vector<Placed>& line, int way, int from, int to, double x_end, double edge) {
    int prev = from - way;
    while (!line[prev].ok) prev -= way;
    // Whether a point has been found by the march's condition yet.
    bool solved = false;
    int i = from;
    for (; way > 0 ? i <= to : i >= to; i += way) {
        if (i != from && way * (station[i - way] - x_end) > 0.0) break;
        const double step = station[i] - line[prev].p[0];
        if (step == 0.0) {
            // No length to go: the same camber point.
            line[i] = line[prev];
            prev = i;
            continue;
        }
        const Base base = baseOf(line, prev, way, station[i]);
        const double guess = angleBehind(line, prev + way, way, edge);
        bool placed = (prev == first - 1 && fromLeadingEdge(station[i], guess, line[i])) ||
                      solve(base, station[i] - base.p[0], guess, line[prev], line[i]);
        solved = solved || placed;
        placed = placed || perpendicularTo(guess, station[i], line[prev], line[i]);
        // Next to an open trailing edge, until a point is found by the
        // march's condition, and wherever the cut would leave through the
        // base, the cut parallel to the base.
        if (!placed && way < 0 && (!solved || leavesThroughBase(guess, station[i], line[prev])))
            placed = alongBase(line[prev], station[i], line[i]);
        if (placed) prev = i;
    }
    return way > 0 ? std::min(i, to) : std::max(i, to);
}

// The first point from the leading edge: no chord leads to the edge, so the
// cut of a long first step would be perpendicular to the chord from the edge
// alone, tilted against the camber line by half the chord's turn, and the
// march ahead of the thickest point keeps such an error for a long way. The
// step is taken in parts no longer than kBaseline, each part's cut
// perpendicular to the tangent that the parts before it give; only where
// that many parts are needed.
bool Placement::fromLeadingEdge(double x, double guess, Placed& out) {
    const Placed& lead = forward[first - 1];
    const double part = w.arc[w.n - 1] * kBaseline;
    const double run = x - lead.p[0];
    if (!(std::fabs(run) > part)) return false;
    const int parts = static_cast<int>(std::min(std::ceil(std::fabs(run) / part), double(kMostParts)));
    Placed last = lead;
    Base base;
    base.p[0] = lead.p[0];
    base.p[1] = lead.p[1];
    base.hints = lead.hints;
    for (int j = 1; j <= parts; ++j) {
        const double to = j == parts ? x : lead.p[0] + run * j / parts;
        Placed next;
        if (!solve(base, to - base.p[0], guess, last, next)) return false;
        base.angle = std::atan((next.p[1] - last.p[1]) / (next.p[0] - last.p[0]));
        base.length = calcDistance(next.p, last.p, 2);
        if (!std::isfinite(base.angle)) return false;
        guess = base.angle;
        base.p[0] = next.p[0];
        base.p[1] = next.p[1];
        base.hints = next.hints;
        last = next;
    }
    out = last;
    // The normal is as long as the whole step.
    const double step = calcDistance(out.p, lead.p, 2);
    out.normal[0] = -std::sin(out.angle) * step;
    out.normal[1] = std::cos(out.angle) * step;
    return true;
}

// The middle of the cut through start in the unit direction u (turned left
// of the direction from the leading to the trailing edge), if that cut runs
// across the profile: the camber point of a cut in a given direction.
bool Placement::middleOfCut(const double* start, const double* u, const Placed& last, Placed& out) {
    Cut cut = this->cut(start, u, last.hints);
    if (!cut.met) return false;
    const double middle[2] = {start[0] + u[0] * cut.gap / 2, start[1] + u[1] * cut.gap / 2};
    cut = this->cut(middle, u, {cut.A.segment, cut.B.segment});
    if (!across(cut, tol) || !(std::fabs(cut.dA - cut.dB) < tol)) return false;
    const double step = calcDistance(middle, last.p, 2);
    out.ok = true;
    out.p[0] = middle[0];
    out.p[1] = middle[1];
    out.thickness = std::fabs(cut.dA + cut.dB);
    out.angle = std::atan2(-u[0], u[1]);
    out.normal[0] = u[0] * step;
    out.normal[1] = u[1] * step;
    out.hints = {cut.A.segment, cut.B.segment};
    return true;
}

// Where the march's condition finds no point (within a short way of the edge
// the march started from, where rounded or measured coordinates decide the
// gap, or anywhere the sides give no bracket), the point is the middle of the
// cut at its station perpendicular to the camber line as it runs so far
// (angle, the slope of the chord behind the point), if that lies within the
// step and the tolerance of where the line leads.
bool Placement::perpendicularTo(double angle, double x, const Placed& last, Placed& out) {
    const double u[2] = {-std::sin(angle), std::cos(angle)};
    const double start[2] = {x, last.p[1] + (x - last.p[0]) * std::tan(angle)};
    if (!std::isfinite(start[1])) return false;
    Placed found;
    // The middle lies about where the camber line as it runs so far leads:
    // one far from there (where rough sides fold, a crossing of another
    // fold) is no point of it.
    if (!middleOfCut(start, u, last, found) || !(calcDistance(found.p, start, 2) <= std::fabs(x - last.p[0]) + tol))
        return false;
    out = found;
    return true;
}

// Whether the cut at x perpendicular to the camber line as it runs so far
// (angle, from the point placed last) leaves the profile through the base of
// an open trailing edge (the line between the two last side points).
bool Placement::leavesThroughBase(double angle, double x, const Placed& last) const {
    const double u[2] = {-std::sin(angle), std::cos(angle)};
    const double start[2] = {x, last.p[1] + (x - last.p[0]) * std::tan(angle)};
    const double a = sideOfLine(start, u, frame_A[w.nA - 1]);
    const double b = sideOfLine(start, u, frame_B[w.nB - 1]);
    return std::isfinite(a) && std::isfinite(b) && (a < 0.0) != (b < 0.0);
}

// Next to an open trailing edge whose base is not perpendicular to the camber
// line, the cut perpendicular to the camber line leaves the profile through
// the base rather than a side. The base is the trailing-edge point's own cut;
// the points whose perpendicular cuts would leave through it lie in the
// middle of cuts parallel to it: the line through the station, at the height
// of the point placed last, parallel to the base, cut in half.
bool Placement::alongBase(const Placed& last, double x, Placed& out) {
    const int n = w.n;
    double u[2] = {backward[n - 1].normal[0], backward[n - 1].normal[1]};
    const double length = calcLength(u, 2);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    const double way = u[1] < 0.0 ? -1.0 : 1.0;
    u[0] *= way / length;
    u[1] *= way / length;
    const double start[2] = {x, last.p[1]};
    return middleOfCut(start, u, last, out);
}

// Writes point i of the pair from q.
void Placement::write(int i, const Placed& q) {
    CamberPoint& c = w.camber[i];
    fromFrame(q.p, &c.x);
    c.thickness = q.thickness;
    c.angle = q.angle + phi;
    double normal[2];
    turnBack(q.normal, normal);
    w.normal[i][0] = normal[0];
    w.normal[i][1] = normal[1];
    w.converged[i] = 1;
}

void Placement::run() {
    const int n = w.n;
    // No distance difference is below a tolerance of 0 (-eps 0).
    if (!(tol > 0.0) || !(w.arc[n - 1] - w.arc[first - 1] > 0.0)) return;
    // Each march goes on past the thickest point by kBeyondThickest of the
    // chord: the two agree near it, where neither has begun to part from the
    // camber line (a thickness measured across the chord has its largest
    // value a little off the thickest point along the camber line).
    double thickest = thickestStation();
    const double beyond = (station[n - 1] - station[first - 1]) * kBeyondThickest;
    const int last_forward = march(forward, 1, first, n - 2, thickest + beyond, startAngle());
    march(backward, -1, n - 2, first, thickest - beyond, backward[n - 1].angle);

    // The forward march up to where the two agree best. Ahead of the
    // thickest point the backward march parts from the camber line, behind
    // it the forward one, and near it both lie on it. The thickest point is
    // where the smaller of the two thicknesses is largest (a march that has
    // parted from the camber line cuts the profile aslant, and so finds it
    // thicker). A march that has parted may cross the other one, or swing
    // back to it, further off, so the turn is looked for within kNearThickest
    // of the chord from there, where the two lie closest at three points in
    // a row (anywhere, the point where they lie closest, where no three do).
    std::vector<double> apart(n, INFINITY);
    double thickest_both = -INFINITY;
    for (int i = first; i <= n - 2; ++i) {
        if (!forward[i].ok || !backward[i].ok) continue;
        apart[i] = calcDistance(backward[i].p, forward[i].p, 2);
        const double both = std::min(forward[i].thickness, backward[i].thickness);
        if (both > thickest_both) {
            thickest_both = both;
            thickest = station[i];
        }
    }
    const double near = (station[n - 1] - station[first - 1]) * kNearThickest;
    int turn = -1;
    double closest = INFINITY;
    for (int i = first + 1; i <= n - 3; ++i) {
        if (!(std::fabs(station[i] - thickest) <= near)) continue;
        const double worst = std::max({apart[i - 1], apart[i], apart[i + 1]});
        if (worst < closest) {
            closest = worst;
            turn = i;
        }
    }
    for (int i = first; i <= n - 2 && turn < 0; ++i)
        if (apart[i] < closest) {
            closest = apart[i];
            turn = i;
        }
    if (turn < 0) turn = last_forward;
    for (int i = first; i <= n - 2; ++i) {
        const Placed& a = i <= turn ? forward[i] : backward[i];
        const Placed& b = i <= turn ? backward[i] : forward[i];
        if (a.ok)
            write(i, a);
        else if (b.ok)
            write(i, b);
    }
    setEdgeAngles();
    // Where the side coordinates are rounded coarser than the stations are
    // apart (next to an edge of a dense section), no cut may be found at a
    // station; a point there whose station lies within the tolerance of a
    // placed point's is that point, as a repeated side point is.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = first; k <= n - 2; ++k) {
            const int i = pass == 0 ? k : n - 2 - (k - first);
            const int j = pass == 0 ? i - 1 : i + 1;
            if (w.converged[i] || !w.converged[j] || !(std::fabs(station[i] - station[j]) <= tol)) continue;
            w.camber[i] = w.camber[j];
            w.normal[i] = w.normal[j];
            w.converged[i] = 1;
        }
    // A point without a step from the one before it (a repeated side point)
    // is that point, with its angle and normal; one where the longer side
    // has no length left lies at the trailing edge, with the angle and
    // normal of the point before it.
    for (int i = first; i <= n - 2; ++i) {
        if (!w.converged[i] || !w.converged[i - 1]) continue;
        if (station[i] == station[n - 1]) {
            const double angle = w.camber[i - 1].angle;
            w.camber[i] = w.camber[n - 1];
            w.camber[i].angle = angle;
            w.normal[i] = w.normal[i - 1];
        } else if (station[i] == station[i - 1]) {
            w.camber[i] = w.camber[i - 1];
            w.normal[i] = w.normal[i - 1];
        }
    }
    // A point without a direction across it (one where the sides meet at the
    // leading edge, or one that took the place of such a point or of a sharp
    // trailing edge) takes that of the placed point before it (after it,
    // where there is none before).
    auto fillNormals = [&](int from, int to, int way) {
        int known = -1;
        for (int i = from; i != to + way; i += way) {
            if (!w.converged[i]) continue;
            if (w.normal[i][0] != 0.0 || w.normal[i][1] != 0.0)
                known = i;
            else if (known >= 0)
                w.normal[i] = w.normal[known];
        }
    };
    fillNormals(1, n - 2, 1);
    fillNormals(n - 2, 1, -1);
}

// The leading-edge points take the angle of the first camber segment of any
// length, the trailing edge the angle across its two last side points (the
// last segment's where they coincide), both in the chord's frame.
void Placement::setEdgeAngles() {
    const int n = w.n;
    const Placed& lead = forward[first - 1];
    for (int i = first; i < n; ++i) {
        if (i < n - 1 && !w.converged[i]) continue;
        double p[2];
        toFrame(&w.camber[i].x, p);
        const double d = calcDistance(p, lead.p, 2);
        if (!(d > 0.0)) continue;
        const double angle = std::asin((p[1] - lead.p[1]) / d);
        if (std::isfinite(angle))
            for (int k = 0; k < first; ++k) w.camber[k].angle = angle + phi;
        break;
    }
    const double* across = backward[n - 1].normal;
    CamberPoint& tail = w.camber[n - 1];
    const double base = calcLength(across, 2);
    if (tail.thickness != 0.0 && base > 0.0) {
        // The side whose middle lies higher in the frame is the upper one.
        const int s = frame_B[(w.nB - 1) / 2][1] > frame_A[(w.nA - 1) / 2][1] ? -1 : 1;
        tail.angle = std::asin(std::clamp(-s * across[0] / base, -1.0, 1.0)) + phi;
        return;
    }
    const double* t = backward[n - 1].p;
    for (int k = n - 2; k >= 0; --k) {
        if (!w.converged[k]) continue;
        double p[2];
        toFrame(&w.camber[k].x, p);
        const double d = calcDistance(p, t, 2);
        if (!(d > 0.0)) continue;
        tail.angle = std::asin((t[1] - p[1]) / d) + phi;
        return;
    }
}

}  // namespace

void placeCamberPoints(CamberPair& w, int first, double tol) { Placement(w, first, tol).run(); }

bool sideCrossing(ConstSetView P, int n, int hint, const double* c, const double* v, double* q) {
    if (n < 4) return false;  // a cubic piece needs four points
    Side side(P, n);
    Crossing x;
    if (!nearestCrossing(side, hint, false, c, v, x)) return false;
    q[0] = x.p[0];
    q[1] = x.p[1];
    return true;
}

bool everyPointBetweenSides(const CamberPair& w, int first) {
    Side A(w.A, w.nA), B(w.B, w.nB);
    Hints hints = {0, 0, true};
    for (int i = first; i <= w.n - 2; ++i) {
        if (!w.converged[i]) return false;
        const CamberPoint& p = w.camber[i];
        const double* v = w.normal[i].data();
        for (double q : {p.x, p.y, p.thickness, p.angle, v[0], v[1]})
            if (!std::isfinite(q)) return false;
        if (v[0] == 0.0 && v[1] == 0.0) return false;
        if (hints.wide) hints = {proportionalIndex(i, w.n, w.nA), proportionalIndex(i, w.n, w.nB), true};
        const Cut cut = cutThrough(A, B, &p.x, v, hints);
        if (!cut.valid) return false;
        hints = {cut.A.segment, cut.B.segment};
    }
    return true;
}

}  // namespace ptk
