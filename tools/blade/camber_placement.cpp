// Placement of camber points where the march of ptk_blade_camber cannot be
// relied on.
//
// Why the march fails: its corrector turns the camber angle by half the
// difference of the two side distances over the step, as if turning only
// moved the new point across the profile. But the cut across the profile
// turns with the angle, about the new point, and where the sides are not
// parallel to the camber line that turn changes the difference as well: by
// about 2 h h' per radian (h the half thickness, h' its rate along the camber
// line), against the 2 step the corrector counts on. On dense sections the
// steps are short against h h':
// - ahead of the thickest point (h' > 0) the difference reacts several times
//   as strongly as assumed, the correction overshoots and the cut meets a
//   side far from where the intersection search starts;
// - aft of it (h' < 0) the reaction is weak, nil or reversed once
//   step < 2 |h h'|: the condition the march solves -- the point one step on
//   whose perpendicular to the new camber segment the sides cut in half --
//   no longer fixes the angle, and an error of a point grows from one point
//   to the next by |r| / (1 - |r|), r = h h' / step.
// The march also seeds its intersection search at the side point of the same
// index, which on a side with fewer points lies far from the crossing, and
// divides by the step, which a repeated side point makes 0.
//
// So this placement
// - solves the march's condition for the angle by bracketing it, where the
//   condition reacts to the angle at least half as strongly as the corrector
//   assumes (ahead of the thickest point, where errors die out from one
//   point to the next), over parts of the step no longer than kLongestPart
//   where the sides spread apart: the cut is perpendicular to the chord from
//   the previous point, which the camber line's curvature tilts against its
//   tangent by half the chord's turn;
// - elsewhere cuts the profile perpendicular to the tangent of the camber
//   line: first to the direction the two sides give at the cut (the mean of
//   their unit tangents, off the camber tangent by terms of order h h' times
//   the camber line's curvature, a few 1e-5 on thick sections), then, in
//   refine(), to the chord of the placed camber line over a stretch of 2 |h h'|
//   or more each way. A point off the camber line by e tilts the chords of its
//   neighbours by at most e / (2 |h h'|), which moves them by at most e / 2, so
//   a few rounds settle the line;
// - finds every crossing between two side points, scanning out from where
//   the cut of the previous point met that side, so the side counts need not
//   agree;
// - starts at the leading edge perpendicular to the chord between two side
//   points some way from it, not from the first two midpoints, whose noise
//   on measured points is of the size of their distance, and goes on from
//   the chord to a placed point some way back for the same reason;
// - takes the sides' directions over chords of some length, so that
//   coordinates rounded to 6 digits do not tilt them;
// - gives a point of a repeated side point (no step) the place of the
//   previous one, and points where the longer side has no length left the
//   place of the trailing edge.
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
// How far (in side segments) the scan for a crossing may start from where it
// was told to, on the straight extension of the segment there.
constexpr double kCrossingJump = 64;
// Iterations that narrow a crossing down on one cubic piece, or the middle of
// a cut down to its x.
constexpr int kNarrowings = 60;
// The angle is turned at most this far (radians) from the angle of the
// previous camber segment.
constexpr double kLargestTurn = 0.5;
// First turn away from the previous angle when looking for a bracket; it
// doubles up to kLargestTurn.
constexpr double kFirstTurn = 1.0 / 256;
// Evaluations of the march's condition that narrow a bracket down, and how
// far: to this part of the tolerance.
constexpr int kBracketIterations = 100;
constexpr double kBracketTarget = 1e-3;
// Rounds of direction from the sides and middle of the cut, until the
// direction changes by less than kDirectionSettled (radians): refine() takes
// it from there.
constexpr int kDirectionRounds = 50;
constexpr double kDirectionSettled = 1e-8;
// Side directions are taken over chords of at least this part of the side's
// length, so that rounded or measured coordinates do not tilt them.
constexpr double kDirectionChord = 1e-3;
// The leading-edge direction is taken from side points at least this part
// of the side's length from the leading edge.
constexpr double kStartChord = 1e-3;
// How far back angleBefore() looks, in points.
constexpr int kLookBack = 200;
// Rounds of refine(), and the stretch each way over which it takes the
// tangent: at least kTangentReach |h h'|, kTangentLeast of the camber line's
// length and kTangentPoints of its points.
constexpr int kRefineRounds = 6;
constexpr double kTangentReach = 2.0;
constexpr double kTangentLeast = 5e-3;
constexpr int kTangentPoints = 3;
constexpr double kRefineSettled = 1e-2;
// How near its x the middle of a cut has to come, in steps: where along the
// camber line a point lies matters little, as long as it lies on it.
constexpr double kSlack = 1e-3;
// Where the sides spread apart, the march's condition is solved over parts
// of a step no longer than this part of the side's length, in at most
// kMostParts parts.
constexpr double kLongestPart = 4e-4;
constexpr int kMostParts = 1000;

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
    // The unit direction at each side point (directionAt), as far as asked
    // for: NaN until then.
    std::vector<double> directions;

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

// The unit direction of the side at its point k: the chord between the
// nearest side points around it that lie at least kDirectionChord of the
// side's length apart (fewer at the ends of the side).
bool directionAt(Side& side, int k, double* u) {
    if (side.directions.empty()) side.directions.assign(2 * static_cast<size_t>(side.n), NAN);
    double* known = &side.directions[2 * static_cast<size_t>(k)];
    if (!std::isnan(known[0])) {
        u[0] = known[0];
        u[1] = known[1];
        return std::isfinite(u[0]);
    }
    known[0] = INFINITY;  // none, unless found below
    const double least = side.length * kDirectionChord;
    // The fewest points m each way whose chord is that long: first by the
    // length along the side (which the chord never exceeds), then by the
    // chord itself.
    int m_lo = 1, m_hi = side.n;
    while (m_lo < m_hi) {
        const int m = m_lo + (m_hi - m_lo) / 2;
        if (side.along[std::min(k + m, side.n - 1)] - side.along[std::max(k - m, 0)] >= least)
            m_hi = m;
        else
            m_lo = m + 1;
    }
    int lo = std::max(k - m_lo + 1, 0), hi = std::min(k + m_lo - 1, side.n - 1);
    do {
        lo = std::max(lo - 1, 0);
        hi = std::min(hi + 1, side.n - 1);
        u[0] = side.P[hi][0] - side.P[lo][0];
        u[1] = side.P[hi][1] - side.P[lo][1];
    } while (!(calcLength(u, 2) >= least) && (lo > 0 || hi < side.n - 1));
    const double length = calcLength(u, 2);
    if (!(length > 0.0)) return false;
    u[0] /= length;
    u[1] /= length;
    if (!std::isfinite(u[0]) || !std::isfinite(u[1])) return false;
    known[0] = u[0];
    known[1] = u[1];
    return true;
}

// Where a line meets a side: the point, the side segment it lies on and how
// far along it (0 at its first point, 1 at its second).
struct Crossing {
    double p[2] = {0.0, 0.0};
    int segment = 0;
    double along = 0.0;
};

// The unit direction of the side at a crossing, from those at the ends of
// its segment in proportion.
bool directionAt(Side& side, const Crossing& x, double* u) {
    double a[2], b[2];
    if (!directionAt(side, x.segment, a) || !directionAt(side, x.segment + 1, b)) return false;
    u[0] = a[0] + (b[0] - a[0]) * x.along;
    u[1] = a[1] + (b[1] - a[1]) * x.along;
    const double length = calcLength(u, 2);
    if (!(length > 0.0)) return false;
    u[0] /= length;
    u[1] /= length;
    return true;
}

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
// to c. The scan goes out from segment hint both ways, up to kCrossingReach
// points (the whole side when wide) and, once it has found a crossing r
// points out, up to 2 r + 2 points out.
bool nearestCrossing(Side& side, int hint, bool wide, const double* c, const double* v, Crossing& best) {
    const int last = side.n - 2;  // the last segment
    hint = std::clamp(hint, 0, last);
    // A cut turned about a point moves its crossings along the side by its
    // half length times the angle: on a dense side that is many segments
    // from the hint. The segment at the hint, extended as a straight line,
    // meets the line near where the side does, so the scan starts there (a
    // jump of at most kCrossingJump segments, which a straight extension
    // still predicts well).
    for (int jump = 0; jump < 2; ++jump) {
        const double a = sideOfLine(c, v, side.P[hint]);
        const double b = sideOfLine(c, v, side.P[hint + 1]);
        const double to = std::floor(a / (a - b));  // segments on from hint
        if (!(std::fabs(to) <= kCrossingJump) || to == 0.0) break;
        hint = std::clamp(hint + static_cast<int>(to), 0, last);
    }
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
    // The sides of the line the side points hint + out and hint - out lie on.
    double ahead = sideOfLine(c, v, side.P[hint]);
    double behind = ahead;
    for (int out = 0; out <= reach; ++out) {
        const int k_ahead = hint + out, k_behind = hint - 1 - out;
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

// A candidate for a camber point and the cut across the profile there.
struct Candidate {
    double angle = 0.0;  // of the camber segment that ends in it, or of the cut's tangent
    double p[2] = {0.0, 0.0};
    Cut cut;
};

// The side index on a side of count m that corresponds to index i of n.
int proportionalIndex(int i, int n, int m) {
    if (n <= 1) return 0;
    return static_cast<int>(std::lround(static_cast<double>(i) * (m - 1) / (n - 1)));
}

}  // namespace

struct CamberPlacement::State {
    CamberPair& w;
    int first;
    double tol;
    Side side_A, side_B;
    // Where the cut of the last placed point met side A and side B, and that
    // point's index (-1: none yet).
    int last_at = -1;
    Hints last_hints;
    // The direction the sides gave for the last point, when it came from
    // them (NaN otherwise).
    double sides_angle = NAN;
    // Per point: placed with a cut perpendicular to the tangent, and the
    // side segments its cut met.
    std::vector<char> tangent_cut;
    std::vector<Hints> segments;

    State(CamberPair& pair, int first_point, double tolerance)
        : w(pair), first(first_point), tol(tolerance), side_A(pair.A, pair.nA), side_B(pair.B, pair.nB),
          tangent_cut(pair.n, 0), segments(pair.n) {}

    Cut cut(const double* c, const double* v, const Hints& hints) { return cutThrough(side_A, side_B, c, v, hints); }

    Hints hintsFor(int i) const {
        if (last_at == i - 1) return last_hints;
        return {proportionalIndex(i, w.n, w.nA), proportionalIndex(i, w.n, w.nB), true};
    }

    double stepOf(int i) const {
        const std::vector<CamberPoint>& c = w.camber;
        const int n = w.n;
        return (c[n - 1].x - c[i - 1].x) * (w.arc[i] - w.arc[i - 1]) / (w.arc[n - 1] - w.arc[i - 1]);
    }

    // The direction of the camber line leaving the leading edge:
    // perpendicular to the chord between the first points of the two sides
    // that lie kStartChord of the side's length or more from the leading
    // edge. Round or blunt, the nose is cut in half by the camber line, so
    // such a chord crosses it at right angles. (The first two midpoints
    // give no direction on measured points: their noise is of the size of
    // their distance.)
    double startAngle() const {
        const CamberPoint& lead = w.camber[first - 1];
        auto away = [&](const Side& side) {
            const double least = side.length * kStartChord;
            int k = 0;
            while (k < side.n - 1 && !(calcDistance(side.P[k], &lead.x, 2) >= least)) ++k;
            return k;
        };
        const int kA = away(side_A), kB = away(side_B);
        const double dx = w.A[kA][0] - w.B[kB][0], dy = w.A[kA][1] - w.B[kB][1];
        return std::atan(-dx / dy);
    }

    // The angle of the camber line before point i: of the chord to point
    // i - 1 from the nearest placed point kDirectionChord of the longer
    // side's length or more back (at most kLookBack points back). Short
    // steps on rounded or measured points give the last segment alone any
    // angle.
    double angleBefore(int i) const {
        const std::vector<CamberPoint>& c = w.camber;
        const double least = w.arc[w.n - 1] * kDirectionChord;
        if (!w.converged[i - 1]) return c[i - 1].angle;
        int j = i - 2;
        while (j > 0 && j > i - 1 - kLookBack && (!w.converged[j] || !(calcDistance(&c[j].x, &c[i - 1].x, 2) >= least)))
            --j;
        if (j < 0 || !w.converged[j] || !(c[i - 1].x != c[j].x)) return c[i - 1].angle;
        const double angle = std::atan((c[i - 1].y - c[j].y) / (c[i - 1].x - c[j].x));
        return std::isfinite(angle) ? angle : c[i - 1].angle;
    }

    // How near its x the middle of a cut has to come for a point one step
    // on: a millionth of the step, or a thousandth of the tolerance where
    // that is more (on sides rounded to steps of their own the middle may
    // jump past a finer x).
    double slackOf(double step) const { return std::max(std::fabs(step) * 1e-6, tol * 1e-3); }

    Candidate marchCondition(const double* prev, double step, double angle, const Hints& hints);
    Candidate solveMarchCondition(const double* prev, double step, const Hints& hints, Candidate a, Candidate b,
                                  double target);
    bool bracketMarchCondition(const double* prev, double step, const Hints& hints, const Candidate& middle,
                               const Candidate& up, const Candidate& down, double target, Candidate& found);
    bool solveInSteps(const double* prev, double step, int parts, double angle, Hints hints, Candidate& found);
    bool middleOfCut(double angle, double x, double slack, const double* start, Hints& hints, Candidate& k);
    bool directionFromSides(double angle, double x, double slack, const double* start, Hints& hints, Candidate& k,
                            double& next);
    bool cutFromSides(int i, double step, Hints hints, double start_angle, Candidate& found);
    void setPoint(int i, const Candidate& k, double angle);
};

// The march's condition at angle: the point one step along x from prev at
// that angle, and how the sides cut its perpendicular.
Candidate CamberPlacement::State::marchCondition(const double* prev, double step, double angle, const Hints& hints) {
    Candidate k;
    k.angle = angle;
    k.p[0] = prev[0] + step;
    k.p[1] = prev[1] + step * std::tan(angle);
    const double normal[2] = {-(k.p[1] - prev[1]), k.p[0] - prev[0]};
    k.cut = cut(k.p, normal, hints);
    return k;
}

// Solves the march's condition for the angle, bracketed between the angles
// of a and b, whose gaps differ in sign: regula falsi with the Illinois
// modification (the end that stays put twice in a row has its gap halved),
// until the gap is within target or the bracket has no room left. The result
// is the candidate with the smallest gap.
Candidate CamberPlacement::State::solveMarchCondition(const double* prev, double step, const Hints& hints,
                                                      Candidate a, Candidate b, double target) {
    Candidate best = std::fabs(a.cut.gap) < std::fabs(b.cut.gap) ? a : b;
    int stayed = 0;
    for (int round = 0; round < kBracketIterations && !(std::fabs(best.cut.gap) <= target); ++round) {
        const double low = std::min(a.angle, b.angle), high = std::max(a.angle, b.angle);
        double angle = (a.angle * b.cut.gap - b.angle * a.cut.gap) / (b.cut.gap - a.cut.gap);
        if (!(angle > low && angle < high)) angle = low + (high - low) / 2;
        if (!(angle > low && angle < high)) break;  // nothing left between them
        Candidate m = marchCondition(prev, step, angle, hints);
        if (!m.cut.valid) {
            angle = low + (high - low) / 2;
            if (!(angle > low && angle < high)) break;
            m = marchCondition(prev, step, angle, hints);
            if (!m.cut.valid) break;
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

// The march's condition solved for the angle: out from the previous angle,
// both ways, until the gap changes sign between two neighbouring valid
// candidates, then narrowed down. middle, up and down are the candidates at
// the previous angle and one first turn above and below it.
bool CamberPlacement::State::bracketMarchCondition(const double* prev, double step, const Hints& hints,
                                                   const Candidate& middle,
                                                   const Candidate& up, const Candidate& down, double target,
                                                   Candidate& found) {
    if (middle.cut.valid && std::fabs(middle.cut.gap) <= target) {
        found = middle;
        return true;
    }
    Candidate inner[2] = {middle, middle};
    const Candidate first_turn[2] = {up, down};
    for (double turn = kFirstTurn; turn <= kLargestTurn; turn *= 2) {
        for (int way = 0; way < 2; ++way) {
            const Candidate k = turn == kFirstTurn
                                    ? first_turn[way]
                                    : marchCondition(prev, step, middle.angle + (way == 0 ? turn : -turn), hints);
            if (!k.cut.valid) continue;
            if (inner[way].cut.valid && (inner[way].cut.gap < 0.0) != (k.cut.gap < 0.0)) {
                found = solveMarchCondition(prev, step, hints, inner[way], k, target);
                return true;
            }
            inner[way] = k;
        }
    }
    return false;
}

// The march's condition solved in parts equal steps from prev, each from the
// point the last one gave, starting at angle: the cut of the last part is
// perpendicular to a short chord, which the camber line's curvature tilts
// less against the tangent than it tilts a long one.
bool CamberPlacement::State::solveInSteps(const double* prev, double step, int parts, double angle, Hints hints,
                                          Candidate& found) {
    const double part = step / parts;
    double from[2] = {prev[0], prev[1]};
    for (int j = 0; j < parts; ++j) {
        const Candidate middle = marchCondition(from, part, angle, hints);
        const Candidate up = marchCondition(from, part, angle + kFirstTurn, hints);
        const Candidate down = marchCondition(from, part, angle - kFirstTurn, hints);
        if (!bracketMarchCondition(from, part, hints, middle, up, down, tol * kBracketTarget, found)) return false;
        if (!found.cut.valid) return false;
        angle = std::atan((found.p[1] - from[1]) / (found.p[0] - from[0]));
        if (!std::isfinite(angle)) return false;
        found.angle = angle;
        hints = {found.cut.A.segment, found.cut.B.segment};
        from[0] = found.p[0];
        from[1] = found.p[1];
    }
    // The last part ends one step on from prev, up to rounding.
    return true;
}

// The middle of the cut across the profile perpendicular to the direction
// angle whose middle lies at x, to within slack (moved along that direction
// from near start).
bool CamberPlacement::State::middleOfCut(double angle, double x, double slack, const double* start, Hints& hints,
                                         Candidate& k) {
    const double e[2] = {std::cos(angle), std::sin(angle)};
    const double across[2] = {-e[1], e[0]};
    double c[2] = {start[0], start[1]};
    for (int round = 0; round < kNarrowings; ++round) {
        // Only the middle of the cut matters here: c may lie outside the
        // section (a prediction off the sides), as long as the line meets
        // both.
        Cut cut = this->cut(c, across, hints);
        if (!cut.met) return false;
        hints = {cut.A.segment, cut.B.segment};
        const double middle[2] = {(cut.A.p[0] + cut.B.p[0]) / 2, (cut.A.p[1] + cut.B.p[1]) / 2};
        const double dx = x - middle[0];
        if (std::fabs(dx) <= slack) {
            k.p[0] = middle[0];
            k.p[1] = middle[1];
            measure(cut, k.p, across);
            k.cut = cut;
            return cut.valid;
        }
        // Along the direction to x.
        c[0] = x;
        c[1] = middle[1] + dx * (e[1] / e[0]);
    }
    return false;
}

// The direction the sides give where the cut across the profile
// perpendicular to the direction angle, with its middle at x, meets them: the
// slope of the mean of their directions there. k receives that cut.
bool CamberPlacement::State::directionFromSides(double angle, double x, double slack, const double* start,
                                                Hints& hints, Candidate& k, double& next) {
    if (!middleOfCut(angle, x, slack, start, hints, k)) return false;
    double uA[2], uB[2];
    if (!directionAt(side_A, k.cut.A, uA) || !directionAt(side_B, k.cut.B, uB)) return false;
    next = std::atan((uA[1] + uB[1]) / (uA[0] + uB[0]));
    return std::isfinite(next);
}

// Camber point i in the middle of the cut whose direction the sides give,
// at the x of point i - 1 plus step: the direction is iterated to where it
// gives itself back, or as near as the rounds get (refine() turns the cut
// perpendicular to the camber line's tangent in the end; this only has to
// come near it). Aft of the thickest point, where this is used, the
// direction the sides give turns much less than the cut does, so the rounds
// settle quickly.
bool CamberPlacement::State::cutFromSides(int i, double step, Hints hints, double start_angle, Candidate& found) {
    const CamberPoint& prev = w.camber[i - 1];
    const double x = prev.x + step;
    // How near x the middle has to come: where along the camber line the
    // point lies matters little, as long as it lies on it.
    const double slack = std::fabs(step) * kSlack;
    // The direction changes little from one point to the next.
    double angle = last_at == i - 1 && std::isfinite(sides_angle) ? sides_angle : start_angle;
    double start[2] = {x, prev.y + step * std::tan(angle)};
    bool any = false;
    // The angle that the sides give back: the root of next(angle) - angle,
    // by secant steps from the last two rounds (plain rounds until there
    // are two, or where a secant step has nothing to go on).
    double last_angle = NAN, last_miss = NAN;
    for (int round = 0; round < kDirectionRounds; ++round) {
        Candidate k;
        double next;
        if (!directionFromSides(angle, x, slack, start, hints, k, next)) break;
        if (!(std::fabs(next - start_angle) <= kLargestTurn)) break;
        start[0] = k.p[0];
        start[1] = k.p[1];
        found = k;
        found.angle = angle;
        any = true;
        const double miss = next - angle;
        if (std::fabs(miss) <= kDirectionSettled) break;
        double secant = angle - miss * (angle - last_angle) / (miss - last_miss);
        if (!std::isfinite(secant) || !(std::fabs(secant - angle) <= 2 * std::fabs(miss))) secant = next;
        last_angle = angle;
        last_miss = miss;
        angle = secant;
    }
    return any;
}

// Sets point i to candidate k, with the camber angle angle and the normal
// across the profile perpendicular to it, as long as the segment from the
// previous point (of unit length where that segment has none).
void CamberPlacement::State::setPoint(int i, const Candidate& k, double angle) {
    CamberPoint& p = w.camber[i];
    p.x = k.p[0];
    p.y = k.p[1];
    p.thickness = std::fabs(k.cut.dA + k.cut.dB);
    p.angle = angle;
    double length = calcDistance(&p.x, &w.camber[i - 1].x, 2);
    if (!(length > 0.0) || !std::isfinite(length)) length = 1.0;
    w.normal[i][0] = -std::sin(angle) * length;
    w.normal[i][1] = std::cos(angle) * length;
    w.converged[i] = 1;
    segments[i] = {k.cut.A.segment, k.cut.B.segment};
    last_at = i;
    last_hints = segments[i];
}

CamberPlacement::CamberPlacement(CamberPair& w, int first, double tol)
    : state_(std::make_unique<State>(w, first, tol)) {}

CamberPlacement::~CamberPlacement() = default;

void CamberPlacement::notPlaced(int i) {
    State& s = *state_;
    std::vector<CamberPoint>& c = s.w.camber;
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y) || !std::isfinite(c[i].angle)) {
        // Nothing to go on from: one step on along the previous angle.
        const double step = s.stepOf(i);
        const double angle = std::isfinite(c[i - 1].angle) ? c[i - 1].angle : 0.0;
        c[i].x = c[i - 1].x + (std::isfinite(step) ? step : 0.0);
        c[i].y = c[i - 1].y + (std::isfinite(step) ? step : 0.0) * std::tan(angle);
        c[i].angle = angle;
    }
    s.last_at = -1;
    s.sides_angle = NAN;
    s.tangent_cut[i] = 0;
}

void CamberPlacement::placedElsewhere(int i) {
    State& s = *state_;
    s.last_at = -1;
    s.sides_angle = NAN;
    s.tangent_cut[i] = 0;
}

bool CamberPlacement::place(int i) {
    State& s = *state_;
    CamberPair& w = s.w;
    std::vector<CamberPoint>& c = w.camber;
    const double step = s.stepOf(i);
    const double tol = s.tol;
    // No distance difference is below a tolerance of 0 (-eps 0).
    if (!(tol > 0.0)) return false;
    const Hints hints = s.hintsFor(i);
    if (w.arc[w.n - 1] == w.arc[i - 1] && w.converged[i - 1]) {
        // The longer side has no length left: its points from i - 1 on are
        // one point, where the trailing-edge camber point lies.
        c[i] = c[w.n - 1];
        c[i].angle = c[i - 1].angle;
        w.normal[i] = w.normal[i - 1];
        w.converged[i] = 1;
        s.tangent_cut[i] = 0;
        s.segments[i] = s.segments[i - 1];
        s.last_at = -1;
        return true;
    }
    if (!std::isfinite(step)) return false;
    if (step == 0.0) {
        // A repeated side point: no length to go, the same camber point.
        if (!w.converged[i - 1]) return false;
        c[i] = c[i - 1];
        w.normal[i] = w.normal[i - 1];
        w.converged[i] = 1;
        s.tangent_cut[i] = s.tangent_cut[i - 1];
        s.segments[i] = s.segments[i - 1];
        s.last_at = i;
        s.last_hints = i - 1 >= s.first ? s.segments[i - 1] : hints;
        return true;
    }
    const double start = i == s.first ? s.startAngle() : s.angleBefore(i);
    if (!std::isfinite(start)) return false;

    const double prev[2] = {c[i - 1].x, c[i - 1].y};
    Candidate found;
    bool placed = false;
    bool from_sides = false;
    // Once the sides gave the previous point, they give the next ones: the
    // sides do not spread apart again before the trailing edge.
    const bool following = s.last_at == i - 1 && std::isfinite(s.sides_angle);
    if (following) {
        placed = s.cutFromSides(i, step, hints, start, found);
        from_sides = placed;
    }
    Candidate up, down;
    double reaction = 0.0;
    bool weak = following;
    if (!placed) {
        up = s.marchCondition(prev, step, start + kFirstTurn, hints);
        down = s.marchCondition(prev, step, start - kFirstTurn, hints);
        // How strongly the gap reacts to the angle, against what the
        // corrector counts on: the point moving across the cut by
        // |step| / cos(angle) per radian, which takes twice that off the gap.
        const double assumed = -2 * std::fabs(step) / std::cos(start);
        reaction = (up.cut.gap - down.cut.gap) / (2 * kFirstTurn) / assumed;
        weak = up.cut.valid && down.cut.valid && reaction < 0.5;
        if (weak && !following) {
            placed = s.cutFromSides(i, step, hints, start, found);
            from_sides = placed;
        }
    }
    if (!placed) {
        // Where the sides spread apart, the condition holds errors down
        // from one point to the next, and shorter parts of the step hold
        // down the tilt of the chord.
        const double longest = w.arc[w.n - 1] * kLongestPart;
        const int parts = up.cut.valid && down.cut.valid && reaction >= 1.0 && std::fabs(step) > longest
                              ? static_cast<int>(std::min(std::ceil(std::fabs(step) / longest), double(kMostParts)))
                              : 1;
        placed = s.solveInSteps(prev, step, parts, start, hints, found);
    }
    if (!placed || !found.cut.valid || !(std::fabs(found.cut.dA - found.cut.dB) < tol) || !std::isfinite(found.angle)) {
        // Last: the middle of the cut across the camber line as it runs so
        // far; refine() turns it to the tangent.
        Hints across = hints;
        const double from[2] = {c[i - 1].x + step, c[i - 1].y + step * std::tan(start)};
        placed = s.middleOfCut(start, c[i - 1].x + step, s.slackOf(step), from, across, found);
        found.angle = start;
        from_sides = placed;
    }
    if (!placed || !found.cut.valid || !(std::fabs(found.cut.dA - found.cut.dB) < tol) || !std::isfinite(found.angle))
        return false;
    s.setPoint(i, found, found.angle);
    s.tangent_cut[i] = from_sides || weak;
    s.sides_angle = from_sides ? found.angle : NAN;
    return true;
}

void CamberPlacement::refine() {
    State& s = *state_;
    CamberPair& w = s.w;
    std::vector<CamberPoint>& c = w.camber;
    const int n = w.n;
    std::vector<int> line;  // the placed points in order
    std::vector<double> S;  // the camber line's length up to each
    std::vector<double> tangent(n, NAN);
    // The point and thickness at length t along the camber line.
    auto at = [&](double t, double* p, double& thickness) {
        const size_t j = std::upper_bound(S.begin(), S.end(), t) - S.begin();
        const size_t lo = j == 0 ? 0 : std::min(j - 1, S.size() - 1);
        const size_t hi = std::min(lo + 1, S.size() - 1);
        const CamberPoint& a = c[line[lo]];
        const CamberPoint& b = c[line[hi]];
        const double span = S[hi] - S[lo];
        const double f = span > 0.0 ? std::clamp((t - S[lo]) / span, 0.0, 1.0) : 0.0;
        p[0] = a.x + (b.x - a.x) * f;
        p[1] = a.y + (b.y - a.y) * f;
        thickness = a.thickness + (b.thickness - a.thickness) * f;
    };
    for (int round = 0; round < kRefineRounds; ++round) {
        line.clear();
        S.clear();
        for (int i = 0; i < n; ++i) {
            if (!w.converged[i]) continue;
            S.push_back(line.empty() ? 0.0 : S.back() + calcDistance(&c[line.back()].x, &c[i].x, 2));
            line.push_back(i);
        }
        if (line.size() < 3) return;
        const double total = S.back();
        if (!(total > 0.0) || !std::isfinite(total)) return;
        bool any = false;
        for (size_t j = 1; j + 1 < line.size(); ++j) {
            const int i = line[j];
            tangent[i] = NAN;
            if (!s.tangent_cut[i]) continue;
            // The stretch each way: long against |h h'|, taken from the
            // thickness over a short stretch.
            const double least = std::max(total * kTangentLeast,
                                          (S[std::min(j + kTangentPoints, line.size() - 1)] -
                                           S[j >= static_cast<size_t>(kTangentPoints) ? j - kTangentPoints : 0]) /
                                              2);
            double p0[2], p1[2], t0, t1;
            at(S[j] - least, p0, t0);
            at(S[j] + least, p1, t1);
            const double hh = c[i].thickness / 2 * (t1 - t0) / 2 / (2 * least);
            double reach = std::max(least, kTangentReach * std::fabs(hh));
            reach = std::min({reach, S[j], total - S[j]});
            if (!(reach > 0.0)) continue;
            at(S[j] - reach, p0, t0);
            at(S[j] + reach, p1, t1);
            tangent[i] = std::atan2(p1[1] - p0[1], p1[0] - p0[0]);
            // After the first round, a cut that would turn too little to
            // move its middle (by about |h h'| times the turn) stays.
            if (round > 0 && std::fabs(hh * (tangent[i] - c[i].angle)) < s.tol * kRefineSettled) {
                tangent[i] = NAN;
                continue;
            }
            any = true;
        }
        if (!any) return;
        double moved = 0.0;
        for (size_t j = 1; j + 1 < line.size(); ++j) {
            const int i = line[j];
            if (!std::isfinite(tangent[i])) continue;
            const double spacing = std::max(c[i].x - c[line[j - 1]].x, c[line[j + 1]].x - c[i].x);
            const double slack = std::max(std::fabs(spacing), total * 1e-9) * kSlack;
            Hints hints = s.segments[i];
            Candidate k;
            const double start[2] = {c[i].x, c[i].y};
            if (!s.middleOfCut(tangent[i], c[i].x, slack, start, hints, k)) continue;
            if (!(std::fabs(k.cut.dA - k.cut.dB) < s.tol)) continue;
            CamberPoint& p = c[i];
            const double before[2] = {p.x, p.y};
            p.x = k.p[0];
            p.y = k.p[1];
            p.thickness = std::fabs(k.cut.dA + k.cut.dB);
            p.angle = tangent[i];
            double length = calcDistance(&p.x, &c[line[j - 1]].x, 2);
            if (!(length > 0.0) || !std::isfinite(length)) length = 1.0;
            w.normal[i][0] = -std::sin(p.angle) * length;
            w.normal[i][1] = std::cos(p.angle) * length;
            s.segments[i] = {k.cut.A.segment, k.cut.B.segment};
            moved = std::max(moved, calcDistance(k.p, before, 2));
        }
        // Settled: no point moved by more than a small part of the tolerance.
        if (moved <= s.tol * kRefineSettled) return;
    }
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
