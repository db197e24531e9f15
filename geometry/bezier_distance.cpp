#include "geometry/bezier_distance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/globals.h"
#include "framework/output.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

namespace ptk {

namespace {

// Tolerance on |f| and number of evaluations of f of the nearest-point search.
constexpr double kNearestTolerance = 1e-7;
constexpr int kNearestBudget = 101;

// Point of the quadratic curve at t, and its first and second derivatives.
struct Quadratic {
    double x, y;
    double dx, dy;
    double ddx, ddy;
};

Quadratic evalQuadratic(const double* B0, const double* B1, const double* B2, double t) {
    return {calcBezierCurveOfDegree2(B0[0], B1[0], B2[0], t),
            calcBezierCurveOfDegree2(B0[1], B1[1], B2[1], t),
            deriveBezierCurveOfDegree2(B0[0], B1[0], B2[0], t),
            deriveBezierCurveOfDegree2(B0[1], B1[1], B2[1], t),
            deriveTwiceBezierCurveOfDegree2(B0[0], B1[0], B2[0], t),
            deriveTwiceBezierCurveOfDegree2(B0[1], B1[1], B2[1], t)};
}

// x and y of a point of the plane, held by value: the distance functions
// below run once per step of a search and allocate nothing.
using Plane = std::array<double, 2>;

// Point of the cubic curve at t.
Plane cubicPoint(const double* B0, const double* B1, const double* B2, const double* B3, double t) {
    Plane B;
    B[0] = calcBezierCurveOfDegree3(B0[0], B1[0], B2[0], B3[0], t);
    B[1] = calcBezierCurveOfDegree3(B0[1], B1[1], B2[1], B3[1], t);
    return B;
}

// First derivative of the cubic curve at t.
Plane cubicDerivative(const double* B0, const double* B1, const double* B2, const double* B3,
                      double t) {
    Plane D;
    D[0] = deriveBezierCurveOfDegree3(B0[0], B1[0], B2[0], B3[0], t);
    D[1] = deriveBezierCurveOfDegree3(B0[1], B1[1], B2[1], B3[1], t);
    return D;
}

// Touching point of a tangent from P on the circle (M, r); turn = +1 turns
// from the direction M->P counter-clockwise, -1 clockwise.
Point circleTangent(const double* M, double r, const double* P, double turn) {
    const double d = calcDistance(M, P, 2);
    const double ux = (P[0] - M[0]) / d;
    const double uy = (P[1] - M[1]) / d;
    // Cosine and sine of the angle at M between the rays to P and to the
    // touching point. Rounding can push c a hair above 1 for P on the circle;
    // the sine is then 0, not a NaN, and P comes back itself.
    const double c = r / d;
    const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    Point T = allocatePoint(2);
    if (turn > 0) {
        T[0] = M[0] + r * (ux * c - uy * s);
        T[1] = M[1] + r * (uy * c + ux * s);
    } else {
        T[0] = M[0] + r * (ux * c + uy * s);
        T[1] = M[1] + r * (uy * c - ux * s);
    }
    return T;
}

}  // namespace

double calcBezierCurveOfDegree2ptdist(const double* P, const double* B0, const double* B1,
                                      const double* B2, double t) {
    const double dx = P[0] - calcBezierCurveOfDegree2(B0[0], B1[0], B2[0], t);
    const double dy = P[1] - calcBezierCurveOfDegree2(B0[1], B1[1], B2[1], t);
    return dx * dx + dy * dy;
}

double deriveDistancePointToBezierCurveOfDegree2(const double* P, const double* B0,
                                                 const double* B1, const double* B2, double t) {
    const Quadratic q = evalQuadratic(B0, B1, B2, t);
    const double dx = P[0] - q.x;
    const double dy = P[1] - q.y;
    return -2.0 * (dx * q.dx + dy * q.dy);
}

double deriveTwiceDistancePointToBezierCurveOfDegree2(const double* P, const double* B0,
                                                      const double* B1, const double* B2,
                                                      double t) {
    const Quadratic q = evalQuadratic(B0, B1, B2, t);
    const double dx = P[0] - q.x;
    const double dy = P[1] - q.y;
    return 2.0 * (q.dx * q.dx + q.dy * q.dy - dx * q.ddx - dy * q.ddy);
}

Point calcShortestVectorFromPointToBezier(const double* P, const double* B0, const double* B1,
                                          const double* B2, double t0) {
    double t = t0;
    Point result = allocatePoint(2);
    for (int n = 1;; ++n) {
        const double f = deriveDistancePointToBezierCurveOfDegree2(P, B0, B1, B2, t);
        if (std::fabs(f) < kNearestTolerance) break;
        // No test of f' for zero: a zero derivative sends t to an end of the
        // segment, where the clamp holds it.
        t = t - f / deriveTwiceDistancePointToBezierCurveOfDegree2(P, B0, B1, B2, t);
        if (t > 1) t = 1.0;
        if (t < 0) t = 0.0;
        if (n == kNearestBudget) {
            if (settings.warnings) msg("#Newton doesn't converge : n = %d; t=%lf \n", n, t);
            break;
        }
    }
    result[0] = calcBezierCurveOfDegree2(B0[0], B1[0], B2[0], t);
    result[1] = calcBezierCurveOfDegree2(B0[1], B1[1], B2[1], t);
    return result;
}

double calcBezierCurveOfDegree3linedist(const double* A, const double* v, const double* B0,
                                        const double* B1, const double* B2, const double* B3,
                                        double t) {
    const double L = calcLength(v, 2);
    if (L == 0.0) return 0.0;
    const double Bx = calcBezierCurveOfDegree3(B0[0], B1[0], B2[0], B3[0], t);
    const double By = calcBezierCurveOfDegree3(B0[1], B1[1], B2[1], B3[1], t);
    return (v[1] * Bx - v[0] * By + v[0] * A[1] - A[0] * v[1]) / L;
}

double calcBezierCurveOfDegree3linedist_dt(const double* A, const double* v, const double* B0,
                                           const double* B1, const double* B2, const double* B3,
                                           double t) {
    (void)A;  // a shift of the line does not change the rate
    const double L = calcLength(v, 2);
    if (L == 0.0) return 0.0;
    const double dBx = deriveBezierCurveOfDegree3(B0[0], B1[0], B2[0], B3[0], t);
    const double dBy = deriveBezierCurveOfDegree3(B0[1], B1[1], B2[1], B3[1], t);
    return (v[1] * dBx - v[0] * dBy) / L;
}

double calcDistanceBezierCurveOfDegree3ToCircle(const double* M, double r, const double* B0,
                                                const double* B1, const double* B2,
                                                const double* B3, double t) {
    const Plane B = cubicPoint(B0, B1, B2, B3, t);
    return calcDistance(B.data(), M, 2) - r;
}

double deriveDistanceBezierCurveOfDegree3ToCircle(const double* M, double r, const double* B0,
                                                  const double* B1, const double* B2,
                                                  const double* B3, double t) {
    (void)r;  // the radius shifts the distance, not its rate
    const Plane B = cubicPoint(B0, B1, B2, B3, t);
    const Plane dB = cubicDerivative(B0, B1, B2, B3, t);
    const double D = calcDistance(B.data(), M, 2);
    // At the centre the distance has a kink; moving away from it in either
    // direction the distance grows at the speed |B'|.
    if (D == 0.0) return calcLength(dB.data(), 2);
    return (dB[0] * (B[0] - M[0]) + dB[1] * (B[1] - M[1])) / D;
}

Point calcCircleTangentUpper(const double* M, double r, const double* P) {
    return circleTangent(M, r, P, +1.0);
}

Point calcCircleTangentLower(const double* M, double r, const double* P) {
    return circleTangent(M, r, P, -1.0);
}

}  // namespace ptk
