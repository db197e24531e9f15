#include "geometry/intersections.h"

#include <cmath>
#include <cstring>

#include "framework/output.h"
#include "geometry/bezier_distance.h"
#include "geometry/math_lib.h"

namespace ptk {

namespace {

// Convergence tolerance of every search, on the absolute value of its function.
constexpr double kTolerance = 1e-7;

// Budgets: evaluations of f in the point-list searches, steps of the
// curve-curve search.
constexpr int kLineBudget = 101;
constexpr int kCircleBudget = 1001;
constexpr int kCurveCurveBudget = 1001;

// A circle search gives up once it has run off the start of the list this often.
constexpr int kCircleRunOffs = 3;

// Smallest list with a piece: four points.
constexpr int kPiecePoints = 4;

// The piece index names the piece P[idx-2] .. P[idx+1]; keep it on the list.
int clampPiece(int idx, int n) {
    if (idx < 2) idx = 2;
    if (idx > n - 2) idx = n - 2;
    return idx;
}

// Coordinate c of the four piece points into coordinate qc of the control
// points Q of the cubic Bezier piece through them at t = 0, 1/3, 2/3, 1. An
// index outside the room of the points reads 0.0, which interpolates to 0.0.
void interpolatePiece(SetView Q, int qc, ConstSetView piece, int c) {
    if (c >= 0 && c < piece.stride()) {
        BzrCrvInterp(Q, qc, piece, kPiecePoints, c);
        return;
    }
    for (int i = 0; i < kPiecePoints; ++i) Q[i][qc] = 0.0;
}

// The control points of one piece, x and y of each, in a local array: a
// search builds its pieces without allocating.
struct Piece {
    double coords[kPiecePoints * kMinPointRoom] = {};
    SetView view() { return {coords, kMinPointRoom}; }
    const double* operator[](int i) const { return coords + i * kMinPointRoom; }
};

// Builds the piece idx of P into Q, x from coordinate cx and y from cy.
void buildPiece(Piece& Q, ConstSetView P, int idx, int cx, int cy) {
    const ConstSetView piece = P.from(idx - 2);
    interpolatePiece(Q.view(), 0, piece, cx);
    interpolatePiece(Q.view(), 1, piece, cy);
}

// x and y of the cubic with control points Q0..Q3 at t into r; returns true.
bool pieceAt(const double* Q0, const double* Q1, const double* Q2, const double* Q3, double t, double* r) {
    r[0] = calcBezierCurveOfDegree3(Q0[0], Q1[0], Q2[0], Q3[0], t);
    r[1] = calcBezierCurveOfDegree3(Q0[1], Q1[1], Q2[1], Q3[1], t);
    return true;
}

bool pieceAt(const Piece& Q, double t, double* r) { return pieceAt(Q[0], Q[1], Q[2], Q[3], t, r); }

// A new 2D point filled by one of the searches below, or an empty Point when
// the search finds none.
template <class Search>
Point foundPoint(Search search) {
    Point p = allocatePoint(2);
    if (!search(p.data())) return {};
    return p;
}

void vanishingDerivative() { msg("#Vanishing derivative.\n "); }

// Brings t back into [0, 1] by whole units, as repeated steps of one would,
// in a single step (t is finite here).
double wrapDown(double t) { return t - std::ceil(t - 1.0); }
double wrapUp(double t) { return t + std::ceil(-t); }

}  // namespace

Point intersectionLineCurve(const double* A, const double* v, ConstSetView P, int idx, int n) {
    if (n < kPiecePoints) return {};
    return foundPoint([&](double* r) { return intersectionLineCurve(A, v, P, idx, n, r); });
}

bool intersectionLineCurve(const double* A, const double* v, ConstSetView P, int idx, int n, double* r) {
    if (n < kPiecePoints) return false;
    double t = 0.5;
    Piece Q;
    for (int evaluations = 1;; ++evaluations) {
        idx = clampPiece(idx, n);
        buildPiece(Q, P, idx, 0, 1);
        const double f = calcBezierCurveOfDegree3linedist(A, v, Q[0], Q[1], Q[2], Q[3], t);
        if (std::fabs(f) < kTolerance) return pieceAt(Q, t, r);
        const double df = calcBezierCurveOfDegree3linedist_dt(A, v, Q[0], Q[1], Q[2], Q[3], t);
        if (df == 0.0) {
            vanishingDerivative();
            return pieceAt(Q, t, r);
        }
        // Long steps are cut down by tens so that the search stays near the
        // piece it is on. An infinite or undefined step cannot be cut down:
        // the search has nothing to go on.
        double delta = f / df;
        if (!std::isfinite(delta)) return false;
        while (delta > 2.000001 || delta < -2.0) delta /= 10;
        t = t - delta;
        if (t > 1) {
            ++idx;
            if (idx > n - 2) {
                idx = n - 2;
                t = 1.0;
            } else {
                while (t > 1) t -= 1;
            }
        }
        if (t < 0) {
            --idx;
            if (idx < 2) {
                idx = 2;
                t = 0.0;
            } else {
                while (t < 0) t += 1;
            }
        }
        if (evaluations == kLineBudget) return false;
    }
}

Point intesectionLineBezier3(const double* A, const double* v, ConstSetView P, int idx, int n) {
    if (n < kPiecePoints) return {};
    return foundPoint([&](double* r) { return intesectionLineBezier3(A, v, P, idx, n, r); });
}

bool intesectionLineBezier3(const double* A, const double* v, ConstSetView P, int idx, int n, double* r) {
    if (n < kPiecePoints) return false;
    double t = 0.0;
    for (int evaluations = 1;; ++evaluations) {
        idx = clampPiece(idx, n);
        const double* B0 = P[idx - 2];
        const double* B1 = P[idx - 1];
        const double* B2 = P[idx];
        const double* B3 = P[idx + 1];
        const double f = calcBezierCurveOfDegree3linedist(A, v, B0, B1, B2, B3, t);
        if (std::fabs(f) < kTolerance) return pieceAt(B0, B1, B2, B3, t, r);
        const double df = calcBezierCurveOfDegree3linedist_dt(A, v, B0, B1, B2, B3, t);
        if (df == 0.0) {
            vanishingDerivative();
            return false;
        }
        t = t - f / df;
        if (t > 1) {
            ++idx;
            if (idx > n - 2) {
                idx = n - 2;
                t = 1.0;
            } else {
                t = t - 1;
            }
        }
        if (t < 0) {
            --idx;
            if (idx < 2) {
                idx = 2;
                t = 0.0;
            } else {
                t = t + 1;
            }
        }
        if (evaluations == kLineBudget) return false;
    }
}

Point intersectionCircleCurve(const double* M, double r, ConstSetView P, int idx, double t0, int n,
                              int cx, int cy) {
    if (n < kPiecePoints) return {};
    return foundPoint(
        [&](double* out) { return intersectionCircleCurve(M, r, P, idx, t0, n, cx, cy, out); });
}

bool intersectionCircleCurve(const double* M, double r, ConstSetView P, int idx, double t0, int n,
                             int cx, int cy, double* out) {
    if (n < kPiecePoints) return false;
    double t = t0;
    int runOffs = 0;
    Piece Q;
    for (int evaluations = 1;; ++evaluations) {
        idx = clampPiece(idx, n);
        buildPiece(Q, P, idx, cx, cy);
        const double f = calcDistanceBezierCurveOfDegree3ToCircle(M, r, Q[0], Q[1], Q[2], Q[3], t);
        if (std::fabs(f) < kTolerance) return pieceAt(Q, t, out);
        const double df =
            deriveDistanceBezierCurveOfDegree3ToCircle(M, r, Q[0], Q[1], Q[2], Q[3], t);
        if (df == 0.0) {
            vanishingDerivative();
            return pieceAt(Q, t, out);
        }
        t = t - f / df;
        // A parameter that is no longer a number cannot be brought back onto
        // the curve.
        if (!std::isfinite(t)) return false;
        if (t > 1) {
            ++idx;
            if (idx > n - 2) {
                idx = n - 2;
                t = 1.0;
            } else {
                t = wrapDown(t);
            }
        }
        if (t < 0) {
            --idx;
            if (idx < 2) {
                idx = 2;
                t = 0.0;
                if (++runOffs == kCircleRunOffs) return false;
            } else {
                t = wrapUp(t);
            }
        }
        if (evaluations == kCircleBudget) return false;
    }
}

double H(double a0, double a1, double a2, double a3, double b0, double b1, double b2, double b3,
         double s, double t) {
    return calcBezierCurveOfDegree3(a0, a1, a2, a3, s) -
           calcBezierCurveOfDegree3(b0, b1, b2, b3, t);
}

void H_derivate_calculate(double a0x, double a0y, double a1x, double a1y, double a2x, double a2y,
                          double a3x, double a3y, double b0x, double b0y, double b1x, double b1y,
                          double b2x, double b2y, double b3x, double b3y, double s, double t,
                          double* dHx_ds, double* dHy_ds, double* dHx_dt, double* dHy_dt) {
    *dHx_ds = deriveBezierCurveOfDegree3(a0x, a1x, a2x, a3x, s);
    *dHy_ds = deriveBezierCurveOfDegree3(a0y, a1y, a2y, a3y, s);
    *dHx_dt = -deriveBezierCurveOfDegree3(b0x, b1x, b2x, b3x, t);
    *dHy_dt = -deriveBezierCurveOfDegree3(b0y, b1y, b2y, b3y, t);
}

namespace {

// One Newton step of the curve-curve search from (s, t), both held in [0, 1]
// after it; none when A(s) and B(t) already meet (true). c holds the
// control points a0x, a0y, .., a3y, b0x, .., b3y. Kept out of line, so that
// every step of a search runs the same code: a step given the same values
// gives the same values back, to the bit.
[[gnu::noinline]] bool curveCurveStep(const double (&c)[16], double& s, double& t) {
    const double H1 = H(c[0], c[2], c[4], c[6], c[8], c[10], c[12], c[14], s, t);
    const double H2 = H(c[1], c[3], c[5], c[7], c[9], c[11], c[13], c[15], s, t);
    if (std::fabs(H1) < kTolerance && std::fabs(H2) < kTolerance) return true;
    double dH1_ds, dH2_ds, dH1_dt, dH2_dt;
    H_derivate_calculate(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13],
                         c[14], c[15], s, t, &dH1_ds, &dH2_ds, &dH1_dt, &dH2_dt);
    // A singular Jacobian inverts to zeros (with inverse2x2's message):
    // that step leaves s and t where they are.
    double i11, i12, i21, i22;
    inverse2x2(dH1_ds, dH1_dt, dH2_ds, dH2_dt, &i11, &i12, &i21, &i22);
    s = s - (i11 * H1 + i12 * H2);
    t = t - (i21 * H1 + i22 * H2);
    if (t > 1) t = 1.0;
    if (s > 1) s = 1.0;
    if (t < 0) t = 0.0;
    if (s < 0) s = 0.0;
    return false;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

double calcIntersection3(double a0x, double a0y, double a1x, double a1y, double a2x, double a2y,
                         double a3x, double a3y, double b0x, double b0y, double b1x, double b1y,
                         double b2x, double b2y, double b3x, double b3y, double s, double t) {
    const double c[16] = {a0x, a0y, a1x, a1y, a2x, a2y, a3x, a3y, b0x, b0y, b1x, b1y, b2x, b2y, b3x, b3y};
    for (int step = 0; step < kCurveCurveBudget; ++step) {
        if (curveCurveStep(c, s, t)) return t;
        if (!std::isfinite(s) || !std::isfinite(t)) {
            // Held in [0, 1], a parameter that is not finite is not a number,
            // and from here on neither is anything a step computes: no test
            // passes, and a Jacobian of such values is never exactly
            // singular, so the remaining steps write nothing and only pass
            // the values on. Once a step gives back the very values it was
            // given, every later one would too: the budget ends with them.
            for (++step; step < kCurveCurveBudget; ++step) {
                double s1 = s, t1 = t;
                curveCurveStep(c, s1, t1);
                if (sameBits(s1, s) && sameBits(t1, t)) break;
                s = s1;
                t = t1;
            }
            break;
        }
    }
    msg("#Newton doesn't converge : n = %d; s= %lf; t=%lf \n", kCurveCurveBudget, s, t);
    return t;
}

double calcDistanceLinePoint2D(const double* A, const double* B, const double* P) {
    // Implicit line a*x + b*y + c = 0 through A and B, normalised by the
    // length of B - A.
    const double a = B[1] - A[1];
    const double b = A[0] - B[0];
    const double c = B[0] * A[1] - A[0] * B[1];
    const double L = std::sqrt(a * a + b * b);
    if (L == 0.0) return 0.0;
    return (a * P[0] + b * P[1] + c) / L;
}

}  // namespace ptk
