// ptk_blade_camber: camber line, thickness and camber-angle distribution of a
// two-dimensional blade section.
//
// The acted-on sets are taken in pairs, the two sides of the section, both
// running from the leading edge to the trailing edge: the first set of a pair
// is kept, the second triggers the computation, and the separator after the
// first set is dropped. The side whose middle point lies higher is the upper
// (suction) side.
//
// Algorithm: the camber line is marched from the leading edge to the trailing
// edge with a predictor-corrector scheme. Leading-edge points where both
// sides coincide are plain midpoints; the trailing-edge point is the midpoint
// of the two last points. Each further camber point is predicted one step
// along the current camber angle (the step shares the remaining x run in the
// ratio of the arc length along the longer side); the line through it
// perpendicular to the new camber segment is intersected with both sides
// (cubic pieces through neighbouring side points), and the angle correction
// is driven by the difference of the two distances until the point lies
// midway within (total arc length) * eps / 100000. From the first point the
// march gives up on, the rest of the pair is placed by a fallback that does
// not lean on the corrector (see "Points the march gives up on"); up to that
// point the march alone decides. Points that neither places are kept for the
// march but not written; the warnings about them go into the output as
// comment lines.
//
// Output: the camber line, the thickness and the distribution as separate
// sets, or everything in one ten-column table (-all, -single) whose first
// three columns are what ptk_blade_analysis reads.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "geometry/bezier_distance.h"
#include "geometry/intersections.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"
#include "framework/checked_int.h"
#include "tools/common/pending_pair.h"

using namespace ptk;

namespace {

// The corrector gives up on a point after this many rounds.
constexpr int kRoundLimit = 100;
// Tries per round with a shorter step or a weaker correction.
constexpr int kTries = 4;
// The intersection search works on cubic pieces of four side points.
constexpr int kMinSidePoints = 4;

struct Options {
    int print_info = 0;              // write the side count lines (-info)
    int draw_all_in_single_set = 0;  // write the camber table instead of sets (-all, -single)
    int draw_camber_line = 0;        // write the camber line set
    int draw_thickness = 0;          // write the thickness set
    int draw_camber_distribution = 0;  // write the camber-angle distribution set
    double spec_eps = 1.0;           // accuracy factor of the corrector (-eps)
};

Options options;
PendingPair state;

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-all")) {
        // The table alone: no other option of the tool is looked up.
        options.draw_all_in_single_set = 1;
        return;
    }
    if (getArgNo(argc, argv, "-info")) options.print_info = 1;
    getArgValue(argc, argv, "-eps", "%lf", &options.spec_eps);
    if (getArgNo(argc, argv, "-single")) options.draw_all_in_single_set = 1;
    if (getArgNo(argc, argv, "-camber") || getArgNo(argc, argv, "-ct")) options.draw_camber_line = 1;
    if (getArgNo(argc, argv, "-thickness") || getArgNo(argc, argv, "-ct")) options.draw_thickness = 1;
    if (getArgNo(argc, argv, "-distribution")) options.draw_camber_distribution = 1;
    if (!options.draw_camber_line && !options.draw_thickness && !options.draw_camber_distribution) {
        options.draw_camber_line = 1;
        options.draw_thickness = 1;
        options.draw_camber_distribution = 1;
    }
}

// Only x and y of a side are used.
int setSpecialDim(int, char**, int dim) {
    if (dim < 2 && settings.warnings) msg("Warning: blade_camber: Dimension set to 2.");
    return 2;
}

// The separator after the first set of a pair is dropped.
int printSetSeparator(Output& out, const std::string& separator) {
    state.writeSeparator(out, separator);
    return 1;
}

// One camber point: position, thickness and camber angle (radians).
struct CamberPoint {
    double x = 0.0;
    double y = 0.0;
    double thickness = 0.0;
    double angle = 0.0;
};

// The cubic piece through side points idx - 2 .. idx + 1 (x and y), which
// passes through them at t = 0, 1/3, 2/3 and 1: the piece that the
// intersection search of the march uses.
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

// A side as the fallback reads it: its points, and the last pieces it built
// (the fallback works along the side, so a few serve most of its requests).
// A piece it hands out stays valid until the next request.
struct Side {
    static constexpr int kKept = 32;
    ConstSetView P;
    int n = 0;
    SidePiece pieces[kKept];
    int piece_index[kKept];

    Side() { std::fill(std::begin(piece_index), std::end(piece_index), -1); }
    Side(ConstSetView points, int count) : Side() {
        P = points;
        n = count;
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

// Working data of one pair, n entries each.
struct Pair {
    ConstSetView A, B;  // the kept first set and the current set
    int nA = 0, nB = 0, n = 0;
    int s = 1;  // -1 when B is the upper side, +1 when A is
    std::vector<CamberPoint> camber;
    std::vector<std::array<double, 3>> normal;  // across the profile, not normalised
    std::vector<double> arc;                    // cumulative length along the longer side
    std::vector<int> converged;                 // a camber point is written only when set
    // Whether the march has lost a point of this pair; the side segments
    // where the last point placed by the fallback met side A and side B, and
    // its index (-1: none yet).
    bool march_failed = false;
    int fallback_at = -1;
    int segment_A = 0, segment_B = 0;
    // The direction of the cut the sides gave for that point (NaN: none).
    double sides_angle = NAN;
    Side side_A, side_B;
};

double* coords(CamberPoint& c) { return &c.x; }

void writePair(Output& out, const double* p) {
    out.g(p[0]);
    out.put(' ');
    out.g(p[1]);
    out.put('\n');
}

// ---- Points the march gives up on ------------------------------------------
//
// Why the march loses points on dense sections: the corrector turns the
// camber angle by half the difference of the two side distances over the
// step, as if turning only moved the new point across the profile. But the
// line across the profile turns with the angle, about the new point, and
// where the sides are not parallel to the camber line that turn changes the
// difference as well: by about twice the half thickness times the slope of
// the sides against the camber line, against twice the step that the
// corrector counts on. The steps of a dense section are short against this.
// - Behind the nose the sides spread apart and the difference reacts several
//   times as strongly as assumed: the correction overshoots until the line
//   meets a side far from the side point of the same index, where the
//   intersection search starts, and the search no longer finds it (it runs
//   off the start of the side and stays there).
// - Aft of the thickest point the sides close in and the difference reacts
//   less than assumed, not at all, or the wrong way (once the step is shorter
//   than the half thickness times the side slope). The condition the march
//   solves -- the point one step on whose perpendicular to the new camber
//   segment the sides cut in half -- then hardly depends on the angle: the
//   corrector crawls until its shrinking relaxation freezes it short of the
//   tolerance, or it settles within the tolerance on a wrong angle, and the
//   march drifts off the camber line.
// The march then goes on from a point off the camber line and loses or
// misplaces the points after it.
//
// So from the first point the march loses on a pair onward, the points are
// placed by the fallback below (and by the march only where that fails too);
// up to that point nothing changes. The fallback places point i at the x of
// the march's step and
// - where the march's condition reacts to the angle at least half as
//   strongly as the corrector assumes (ahead of the thickest point), solves
//   that condition for the angle by bracketing it;
// - elsewhere takes the direction of the cut across the profile from the
//   sides instead of from the new segment: perpendicular to the mean of the
//   two sides' unit tangents where the cut meets them (for sides laid off
//   perpendicular to a camber line, as those of NACA sections are, the
//   normal of the camber line up to terms of second order), and puts the
//   point in the middle of that cut. This does not depend on the step. It is
//   no use at a round nose, where every cut meets this condition; there the
//   first way holds. It is taken only where it settles the direction firmly
//   (on very thick sections it may not).
// Each way keeps its point within the march's tolerance of the middle and
// turns the camber angle by at most kLargestTurn; a point neither way
// settles is left to the march, as before.

// The fallback looks for a side crossing this many side points each way from
// where it starts: as far as the march's intersection search can walk in its
// budget of steps.
constexpr int kCrossingReach = 100;
// Iterations that narrow a crossing down on one cubic piece, or the middle of
// a cut down to its x.
constexpr int kNarrowings = 60;
// The fallback turns the camber angle at most this far (radians) from the
// angle of the previous camber segment.
constexpr double kLargestTurn = 0.5;
// First turn away from the previous angle when looking for a bracket; it
// doubles up to kLargestTurn.
constexpr double kFirstTurn = 1.0 / 256;
// Evaluations of the march's condition that narrow a bracket down, and how
// far: to this part of the tolerance.
constexpr int kBracketIterations = 100;
constexpr double kBracketTarget = 1e-3;
// Rounds of direction from the sides and middle of the cut, until the
// direction changes by less than kDirectionSettled (radians).
constexpr int kDirectionRounds = 50;
constexpr double kDirectionSettled = 1e-10;

// Which side of the line through c with direction v the point q lies on:
// the cross product (q - c) x v, not normalised.
double sideOfLine(const double* c, const double* v, const double* q) {
    return (q[0] - c[0]) * v[1] - (q[1] - c[1]) * v[0];
}

// The piece around side segment k (points k and k + 1) and the parameters of
// side points on it.
int pieceOfSegment(int k, int n) { return std::clamp(k + 1, 2, n - 2); }
double parameterOf(int k, int idx) { return (k - (idx - 2)) / 3.0; }

// The unit direction of the side at its point k: the mean of those of the
// pieces around the segments before and after it. Neighbouring pieces meet
// at a side point with directions that differ a little; their mean makes the
// direction along the side continuous.
void directionAt(Side& side, int k, double* u) {
    u[0] = u[1] = 0.0;
    for (int j = k - 1; j <= k; ++j) {
        if (j < 0 || j > side.n - 2) continue;
        const int idx = pieceOfSegment(j, side.n);
        const SidePiece& piece = side.piece(idx);
        const double t = parameterOf(k, idx);
        const double d[2] = {piece.rate(0, t), piece.rate(1, t)};
        const double length = calcLength(d, 2);
        u[0] += d[0] / length;
        u[1] += d[1] / length;
    }
    const double length = calcLength(u, 2);
    u[0] /= length;
    u[1] /= length;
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
void directionAt(Side& side, const Crossing& x, double* u) {
    double a[2], b[2];
    directionAt(side, x.segment, a);
    directionAt(side, x.segment + 1, b);
    u[0] = a[0] + (b[0] - a[0]) * x.along;
    u[1] = a[1] + (b[1] - a[1]) * x.along;
    const double length = calcLength(u, 2);
    u[0] /= length;
    u[1] /= length;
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
    // leave the bracket.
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
// points and, once it has found a crossing r points out, up to 2 r + 2
// points out.
bool nearestCrossing(Side& side, int hint, const double* c, const double* v, Crossing& best) {
    const int last = side.n - 2;  // the last segment
    hint = std::clamp(hint, 0, last);
    int reach = kCrossingReach;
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
        if (found && reach == kCrossingReach) reach = std::min(reach, 2 * out + 2);
    }
    return found;
}

// Where the fallback starts looking for the crossings with side A and side B.
struct Hints {
    int A = 0, B = 0;
};

// How the two sides cut the line through c with direction v.
struct Cut {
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
    cut.valid = std::isfinite(cut.gap) && std::isfinite(cut.dA + cut.dB) && (uA < 0.0) != (uB < 0.0);
}

Cut cutThrough(Pair& w, const double* c, const double* v, const Hints& hints) {
    Cut cut;
    if (nearestCrossing(w.side_A, hints.A, c, v, cut.A) && nearestCrossing(w.side_B, hints.B, c, v, cut.B))
        measure(cut, c, v);
    return cut;
}

// A candidate for a camber point and the cut across the profile there.
struct Candidate {
    double angle = 0.0;  // of the camber segment that ends in it
    double p[2] = {0.0, 0.0};
    Cut cut;
};

// The march's condition at angle: the point one step along x from point i - 1
// at that angle, and how the sides cut its perpendicular.
Candidate marchCondition(Pair& w, int i, double step, double angle, const Hints& hints) {
    const CamberPoint& prev = w.camber[i - 1];
    Candidate k;
    k.angle = angle;
    k.p[0] = prev.x + step;
    k.p[1] = prev.y + step * std::tan(angle);
    const double normal[2] = {-(k.p[1] - prev.y), k.p[0] - prev.x};
    k.cut = cutThrough(w, k.p, normal, hints);
    return k;
}

// Solves the march's condition for the angle, bracketed between the angles
// of a and b, whose gaps differ in sign: regula falsi with the Illinois
// modification (the end that stays put twice in a row has its gap halved),
// until the gap is within target or the bracket has no room left. The result
// is the candidate with the smallest gap.
Candidate solveMarchCondition(Pair& w, int i, double step, const Hints& hints, Candidate a, Candidate b,
                              double target) {
    Candidate best = std::fabs(a.cut.gap) < std::fabs(b.cut.gap) ? a : b;
    int stayed = 0;
    for (int round = 0; round < kBracketIterations && !(std::fabs(best.cut.gap) <= target); ++round) {
        const double low = std::min(a.angle, b.angle), high = std::max(a.angle, b.angle);
        double angle = (a.angle * b.cut.gap - b.angle * a.cut.gap) / (b.cut.gap - a.cut.gap);
        if (!(angle > low && angle < high)) angle = low + (high - low) / 2;
        if (!(angle > low && angle < high)) break;  // nothing left between them
        Candidate m = marchCondition(w, i, step, angle, hints);
        if (!m.cut.valid) {
            angle = low + (high - low) / 2;
            if (!(angle > low && angle < high)) break;
            m = marchCondition(w, i, step, angle, hints);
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
bool bracketMarchCondition(Pair& w, int i, double step, const Hints& hints, const Candidate& middle,
                           const Candidate& up, const Candidate& down, double target, Candidate& found) {
    if (middle.cut.valid && std::fabs(middle.cut.gap) <= target) {
        found = middle;
        return true;
    }
    Candidate inner[2] = {middle, middle};
    const Candidate first[2] = {up, down};
    for (double turn = kFirstTurn; turn <= kLargestTurn; turn *= 2) {
        for (int way = 0; way < 2; ++way) {
            const Candidate k = turn == kFirstTurn
                                    ? first[way]
                                    : marchCondition(w, i, step, middle.angle + (way == 0 ? turn : -turn), hints);
            if (!k.cut.valid) continue;
            if (inner[way].cut.valid && (inner[way].cut.gap < 0.0) != (k.cut.gap < 0.0)) {
                found = solveMarchCondition(w, i, step, hints, inner[way], k, target);
                return true;
            }
            inner[way] = k;
        }
    }
    return false;
}

// The middle of the cut across the profile perpendicular to the direction
// angle whose middle lies at x, to within slack (moved along that direction
// from near start).
bool middleOfCut(Pair& w, double angle, double x, double slack, const double* start, Hints& hints, Candidate& k) {
    const double e[2] = {std::cos(angle), std::sin(angle)};
    const double across[2] = {-e[1], e[0]};
    double c[2] = {start[0], start[1]};
    for (int round = 0; round < kNarrowings; ++round) {
        Cut cut = cutThrough(w, c, across, hints);
        if (!cut.valid) return false;
        hints.A = cut.A.segment;
        hints.B = cut.B.segment;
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
bool directionFromSides(Pair& w, double angle, double x, double slack, const double* start, Hints& hints, Candidate& k,
                        double& next) {
    if (!middleOfCut(w, angle, x, slack, start, hints, k)) return false;
    double uA[2], uB[2];
    directionAt(w.side_A, k.cut.A, uA);
    directionAt(w.side_B, k.cut.B, uB);
    next = std::atan((uA[1] + uB[1]) / (uA[0] + uB[0]));
    return std::isfinite(next);
}

// Camber point i in the middle of the cut whose direction the sides give,
// at the x of point i - 1 plus step: the direction is iterated to where it
// gives itself back. Only where that settles it firmly: where the direction
// the sides give turns less than half as much as the cut does (at a round
// nose, where every cut meets the sides at the same angles, it turns as
// much), so that an error of the sides' direction is at most doubled.
bool cutFromSides(Pair& w, int i, double step, Hints hints, Candidate& found) {
    const CamberPoint& prev = w.camber[i - 1];
    const double x = prev.x + step;
    // How near x the middle has to come: where along the camber line the
    // point lies matters little, as long as it lies on it.
    const double slack = std::fabs(step) * 1e-6;
    // The direction changes little from one point to the next.
    double angle = w.fallback_at == i - 1 && std::isfinite(w.sides_angle) ? w.sides_angle : prev.angle;
    double start[2] = {x, prev.y + step * std::tan(angle)};
    for (int round = 0; round < kDirectionRounds; ++round) {
        Candidate k;
        double next;
        if (!directionFromSides(w, angle, x, slack, start, hints, k, next)) return false;
        if (!(std::fabs(next - prev.angle) <= kLargestTurn)) return false;
        start[0] = k.p[0];
        start[1] = k.p[1];
        if (std::fabs(next - angle) <= kDirectionSettled) {
            // How much the direction the sides give turns with the cut.
            Candidate turned;
            double turned_next;
            if (!directionFromSides(w, angle + kFirstTurn, x, slack, start, hints, turned, turned_next)) return false;
            if (!(std::fabs(turned_next - next) <= 0.5 * kFirstTurn)) return false;
            w.sides_angle = next;
            found = k;
            found.angle = std::atan((k.p[1] - prev.y) / (k.p[0] - prev.x));
            return std::isfinite(found.angle);
        }
        angle = next;
    }
    return false;
}

// Places camber point i by the fallback; false, with nothing changed, when
// it finds no point within tol of the middle.
bool fallbackPoint(Pair& w, int i, double tol) {
    const std::vector<CamberPoint>& c = w.camber;
    const int n = w.n;
    // The step of the march's rounds.
    const double step = (c[n - 1].x - c[i - 1].x) * (w.arc[i] - w.arc[i - 1]) / (w.arc[n - 1] - w.arc[i - 1]);
    const double start = c[i - 1].angle;
    // No distance difference is below a tolerance of 0 (-eps 0).
    if (!(tol > 0.0) || !std::isfinite(step) || step == 0.0 || !std::isfinite(start)) return false;
    // The crossings of the previous point when the fallback placed it, else
    // where the march starts.
    Hints hints;
    if (w.fallback_at == i - 1) {
        hints = {w.segment_A, w.segment_B};
    } else {
        hints = {std::min(i, w.nA - 1), std::min(i, w.nB - 1)};
    }

    const Candidate up = marchCondition(w, i, step, start + kFirstTurn, hints);
    const Candidate down = marchCondition(w, i, step, start - kFirstTurn, hints);
    // How strongly the gap reacts to the angle, against what the corrector
    // counts on: the point moving across the cut by |step| / cos(angle) per
    // radian, which takes twice that off the gap.
    const double assumed = -2 * std::fabs(step) / std::cos(start);
    const bool weak = up.cut.valid && down.cut.valid && (up.cut.gap - down.cut.gap) / (2 * kFirstTurn) / assumed < 0.5;
    Candidate found;
    bool placed;
    if (weak) {
        placed = cutFromSides(w, i, step, hints, found);
    } else {
        const Candidate middle = marchCondition(w, i, step, start, hints);
        placed = bracketMarchCondition(w, i, step, hints, middle, up, down, tol * kBracketTarget, found);
    }
    if (!placed || !found.cut.valid || !(std::fabs(found.cut.dA - found.cut.dB) < tol)) return false;

    CamberPoint& p = w.camber[i];
    p.x = found.p[0];
    p.y = found.p[1];
    p.thickness = std::fabs(found.cut.dA + found.cut.dB);
    p.angle = found.angle;
    w.normal[i][0] = -(p.y - c[i - 1].y);
    w.normal[i][1] = p.x - c[i - 1].x;
    w.converged[i] = 1;
    w.fallback_at = i;
    if (!weak) w.sides_angle = NAN;
    w.segment_A = found.cut.A.segment;
    w.segment_B = found.cut.B.segment;
    return true;
}

// One step of the march: places camber point i (between the leading-edge
// points and the trailing edge) midway between the sides, or gives up on it.
void marchPoint(Output& out, Pair& w, int i, double tol) {
    std::vector<CamberPoint>& c = w.camber;
    double* normal = w.normal[i].data();
    const int n = w.n;
    double relax = 1.0;
    double corr = 0.0;
    c[i].angle = c[i - 1].angle;
    int round = 0;
    // The step of a round in which no try met both sides; its message waits
    // for the fallback.
    bool vanished = false;
    double vanished_step = 0.0;
    // The camber point as a plane point for the intersection search.
    auto place = [&](double step, double angle) {
        c[i].x = c[i - 1].x + step;
        c[i].y = c[i - 1].y + step * std::tan(angle);
        normal[0] = -(c[i].y - c[i - 1].y);
        normal[1] = c[i].x - c[i - 1].x;
    };
    do {
        double step = (c[n - 1].x - c[i - 1].x) * (w.arc[i] - w.arc[i - 1]) / (w.arc[n - 1] - w.arc[i - 1]);
        // Where the perpendicular meets side A and side B (x and y), and
        // whether the last attempt found each.
        double pA[2], pB[2];
        bool foundA = false, foundB = false;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (attempt > 0) {
                if (attempt % 2 == 1)
                    step = step * 0.75;
                else
                    corr = corr * 0.9;
            }
            if (settings.verbose) settings.verbose->printf("#Camber: Step size i = %d: %d : %g \n", i, attempt, step);
            place(step, c[i].angle + corr);
            const double point[3] = {c[i].x, c[i].y, 0.0};
            foundA = intersectionLineCurve(point, normal, w.A, std::min(i, w.nA - 1), w.nA, pA);
            if (settings.verbose && foundA) {
                settings.verbose->printf("%g %g\n", pA[0], pA[1]);
                settings.verbose->printf("%g %g\n", c[i].x, c[i].y);
            }
            foundB = intersectionLineCurve(point, normal, w.B, std::min(i, w.nB - 1), w.nB, pB);
            if (settings.verbose && foundB) settings.verbose->printf("%g %g\n", pB[0], pB[1]);
            if (foundA && foundB) break;
        }
        if (foundA && foundB) {
            const double dA = calcDistance(pA, coords(c[i]), 2);
            const double dB = calcDistance(pB, coords(c[i]), 2);
            c[i].thickness = std::fabs(dA + dB);
            if (std::fabs(dA - dB) < tol) {
                w.converged[i] = 1;
            } else {
                relax = relax * 0.9;
                corr = corr + relax * 0.5 * std::atan(w.s * (dA - dB) / step);
                if (settings.verbose)
                    settings.verbose->printf("#Camber %d: %d, dist %g, angle %g\n", i, round, dA - dB,
                                             c[i].angle + corr);
            }
        } else {
            vanished = true;
            vanished_step = step;
            place(step, c[i].angle);
            round = kRoundLimit + 9;
        }
        ++round;
    } while (!w.converged[i] && round < kRoundLimit);
    if (w.converged[i]) {
        c[i].angle = c[i].angle + corr;
        return;
    }
    // The first point the march loses hands the rest of the pair over to
    // the fallback; the march is tried again only where that fails.
    if (!w.march_failed) {
        w.march_failed = true;
        if (fallbackPoint(w, i, tol)) return;
    }
    if (settings.warnings) {
        if (vanished) out.printf("#Camber: Marching step size vanishing i = %d: %d : %g \n", i, kTries, vanished_step);
        out.printf("#Camber No Convergence %d: %d\n", i, round);
    }
}

// Leading-edge and trailing-edge points; returns the first point to march.
int computeCamber(Pair& w) {
    std::vector<CamberPoint>& c = w.camber;
    const ConstSetView A = w.A, B = w.B;
    const int n = w.n;
    // The midpoint of A[i] and B[i], with the vector across the profile.
    auto across = [&](int i) {
        double* normal = w.normal[i].data();
        normal[0] = A[i][0] - B[i][0];
        normal[1] = A[i][1] - B[i][1];
        c[i].x = B[i][0] + normal[0] / 2;
        c[i].y = B[i][1] + normal[1] / 2;
        c[i].thickness = calcLength(normal, 2);
    };

    // Leading edge: points where both sides coincide are midpoints.
    int i = 0;
    for (;;) {
        across(i);
        c[i].angle = 0.0;
        w.converged[i] = 1;
        const bool more = c[i].thickness == 0.0 && i + 1 < w.nB - 1 && i + 1 < w.nA - 1;
        ++i;
        if (!more) break;
    }
    const int i0 = i;
    // Start value of the first open point; its segment gives the angle of
    // the leading-edge points.
    across(i0);
    const double lead_angle = std::asin((c[i0].y - c[i0 - 1].y) / calcDistance(coords(c[i0 - 1]), coords(c[i0]), 2));
    for (int k = 0; k <= i0 - 1; ++k) c[k].angle = lead_angle;

    // Trailing edge: the midpoint of the two last points.
    double* tail = w.normal[n - 1].data();
    tail[0] = A[w.nA - 1][0] - B[w.nB - 1][0];
    tail[1] = A[w.nA - 1][1] - B[w.nB - 1][1];
    c[n - 1].x = A[w.nA - 1][0] - tail[0] / 2;
    c[n - 1].y = A[w.nA - 1][1] - tail[1] / 2;
    c[n - 1].thickness = calcLength(tail, 2);
    c[n - 1].angle = std::asin(-w.s * tail[0] / c[n - 1].thickness);
    w.converged[n - 1] = 1;

    return i0;
}

void writeSets(Output& out, Pair& w) {
    const std::vector<CamberPoint>& c = w.camber;
    const int n = w.n;
    if (options.draw_camber_line) {
        for (int i = 0; i < n; ++i)
            if (w.converged[i]) writePair(out, &c[i].x);
        if (options.draw_thickness || options.draw_camber_distribution) out.write("&\n");
    }
    if (options.draw_thickness) {
        for (int i = 0; i < n; ++i)
            if (w.converged[i]) {
                out.g(c[i].x);
                out.put(' ');
                out.g(c[i].thickness);
                out.put('\n');
            }
        if (options.draw_camber_distribution) out.write("&\n");
    }
    if (options.draw_camber_distribution) {
        // Normalised by the whole turning in radians, truncated, as the
        // distribution has always been scaled.
        int D = toIntChecked(c[n - 1].angle - c[1].angle);
        if (D == 0) D = 1;
        // Chord: the x extent of the camber line.
        double chord = c[n - 1].x - c[0].x;
        if (chord == 0.0) chord = 1.0;
        for (int i = 1; i < n; ++i)
            if (w.converged[i]) {
                out.g(c[i].x / chord);
                out.put(' ');
                out.g((c[i].angle - c[1].angle) / D);
                out.put('\n');
            }
    }
}

// Writes the point pair of side P at i, or "-00 -00 " beyond its end.
void writeSidePoint(Output& out, ConstSetView P, int count, int i) {
    if (i >= count) {
        out.write("-00 -00 ");
        return;
    }
    out.g(P[i][0]);
    out.put(' ');
    out.g(P[i][1]);
    out.put(' ');
}

void writeTable(Output& out, Pair& w) {
    const ConstSetView upper = w.s == -1 ? w.B : w.A;
    const ConstSetView lower = w.s == -1 ? w.A : w.B;
    const int n_upper = w.s == -1 ? w.nB : w.nA;
    const int n_lower = w.s == -1 ? w.nA : w.nB;
    for (int i = 0; i < w.n; ++i) {
        if (!w.converged[i]) continue;
        const CamberPoint& c = w.camber[i];
        for (double v : {c.x, c.y, c.thickness, c.angle, w.normal[i][0], w.normal[i][1]}) {
            out.g(v);
            out.put(' ');
        }
        writeSidePoint(out, upper, n_upper, i);
        writeSidePoint(out, lower, n_lower, i);
        out.put('\n');
    }
}

void processPair(Output& out, ConstSetView A, int nA, ConstSetView B, int nB) {
    if (nA < kMinSidePoints || nB < kMinSidePoints) {
        if (settings.warnings)
            msg("%s: Warning: A blade side needs at least %d points; pair skipped.\n", getToolName().c_str(),
                kMinSidePoints);
        return;
    }
    Pair w;
    w.A = A;
    w.B = B;
    w.nA = nA;
    w.nB = nB;
    w.side_A = Side(A, nA);
    w.side_B = Side(B, nB);
    w.n = std::max(nA, nB);
    w.s = B[(nB - 1) / 2][1] > A[(nA - 1) / 2][1] ? -1 : 1;
    const int n = w.n;
    w.camber.assign(n, CamberPoint{});
    w.normal.assign(n, {0.0, 0.0, 0.0});
    w.arc.assign(n, 0.0);
    w.converged.assign(n, 0);

    if (options.print_info || options.draw_all_in_single_set) {
        out.printf("#Points Pressure Side: %d\n", w.s == -1 ? nA : nB);
        out.printf("#Points Suction Side: %d\n", w.s == -1 ? nB : nA);
    }

    const ConstSetView P = nA > nB ? A : B;
    for (int k = 1; k < n; ++k) w.arc[k] = w.arc[k - 1] + calcDistance(P[k], P[k - 1], 2);
    const double tol = w.arc[n - 1] * options.spec_eps / 100000;

    const int i0 = computeCamber(w);
    for (int i = i0; i <= n - 2; ++i) {
        if (w.march_failed && fallbackPoint(w, i, tol)) continue;
        marchPoint(out, w, i, tol);
    }

    // A sharp trailing edge has no direction across it: the last camber
    // segment gives the angle there.
    std::vector<CamberPoint>& c = w.camber;
    if (c[n - 1].thickness == 0.0)
        c[n - 1].angle = std::asin((c[n - 1].y - c[n - 2].y) / calcDistance(coords(c[n - 2]), coords(c[n - 1]), 2));

    if (options.draw_all_in_single_set)
        writeTable(out, w);
    else
        writeSets(out, w);
}

void printSetPoints(Output& out, int, int count, SetView first) {
    if (!state.waiting()) {
        state.keep(first, count);
        return;
    }
    processPair(out, state.points, state.points_num_points, first, count);
    state.release();
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tCalculates the camber line, thickness and camber distribution of an airfoil.\n"
        "\tThe algorithm used for this is a predictor corrector algorithm\n"
        "\tis integrated. The area is calculated using the \n"
        "\tformula: (x[n+1]-x[n])*(y[n+1]-y[n])/2\n"
        "\a"
        "nd linear interpolation between two points.\n",
    .option_list = "eps camber thickness distribution",
    .options_help =
        "\t-all\t\t\tPrint all values in a single set using 8 columns.\n"
        "\t\t\t\t\t Column 1: Camberline x-value. \n"
        "\t\t\t\t\t Column 2: Camberline y-value. \n"
        "\t\t\t\t\t Column 3: Camberline thickness-value. \n"
        "\t\t\t\t\t Column 4: Camberline distribution. \n"
        "\t\t\t\t\t Column 5: Normal of camber x coordinate. \n"
        "\t\t\t\t\t Column 6: Normal of camber y coordinate. \n"
        "\t\t\t\t\t Column 7: Profile coordinate upper side x. \n"
        "\t\t\t\t\t Column 8: Profile coordinate upper side y. \n"
        "\t\t\t\t\t Column 9: Profile coordinate lower side x. \n"
        "\t\t\t\t\t Column 10: Profile coordinate lower side y. \n"
        "\t-ct\t\t\tPrint the camber and thickness in two sets line.\n"
        "\t-camber\t\t\tPrint the camber line.\n"
        "\t-eps double\tAccuracy for difference in distance from camberlinne.\n"
        "\t-distribution\t\t\tPrint the camber distribution.\n"
        "\t-info\t\t\tPrint number of points per side.\n"
        "\t-thickness\t\t\tPrint the thickness.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
