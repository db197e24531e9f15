// Distances of plane Bezier curves from points, lines and circles, their
// derivatives with respect to the curve parameter, and the points where the
// tangents from an outside point touch a circle.
//
// Of every point only x and y (coordinates 0 and 1) are read. A curve is
// given by its control points; its parameter t is not restricted to [0, 1]
// unless a function says so. New points are 2D owning Point values.
#pragma once

#include "framework/points.h"

namespace ptk {

// ---- Nearest point of a quadratic Bezier curve -------------------------

// Squared distance of P from the quadratic curve B0 B1 B2 at t.
double calcBezierCurveOfDegree2ptdist(const double* P, const double* B0, const double* B1,
                                      const double* B2, double t);
// t-derivative of that squared distance, -2 (dx Bx' + dy By') with
// (dx, dy) = P - B(t); its root is the parameter of a nearest point.
double deriveDistancePointToBezierCurveOfDegree2(const double* P, const double* B0,
                                                 const double* B1, const double* B2, double t);
// Its t-derivative, 2 (Bx'^2 + By'^2 - dx Bx'' - dy By'').
double deriveTwiceDistancePointToBezierCurveOfDegree2(const double* P, const double* B0,
                                                      const double* B1, const double* B2, double t);
// Point of the segment (t in [0, 1]) nearest to P, by a Newton search from
// t0 with t clamped to [0, 1] after every step. After 101 evaluations without
// convergence it writes "#Newton doesn't converge : n = 101; t=... \n" when
// warnings are on, and returns the point at the last t all the same.
Point calcShortestVectorFromPointToBezier(const double* P, const double* B0, const double* B1,
                                          const double* B2, double t0);

// ---- Cubic Bezier curves against lines and circles ---------------------

// Signed distance of B(t) from the line through A with direction v: the cross
// product (B - A) x v over |v|, positive on the right of v; 0.0 when |v| is 0.
double calcBezierCurveOfDegree3linedist(const double* A, const double* v, const double* B0,
                                        const double* B1, const double* B2, const double* B3,
                                        double t);
// Its derivative with respect to t; 0.0 when |v| is 0.
double calcBezierCurveOfDegree3linedist_dt(const double* A, const double* v, const double* B0,
                                           const double* B1, const double* B2, const double* B3,
                                           double t);
// Distance of B(t) from M minus r: negative inside the circle, positive outside.
double calcDistanceBezierCurveOfDegree3ToCircle(const double* M, double r, const double* B0,
                                                const double* B1, const double* B2,
                                                const double* B3, double t);
// t-derivative of the distance of B(t) from M: the component of B'(t) along
// the ray from M to B(t). Where B(t) is M itself the distance has no
// derivative; there it is |B'(t)|, the rate at which B leaves the centre.
double deriveDistanceBezierCurveOfDegree3ToCircle(const double* M, double r, const double* B0,
                                                  const double* B1, const double* B2,
                                                  const double* B3, double t);

// ---- Circle tangents ---------------------------------------------------

// Point where a tangent from P touches the circle (M, r), reached from the
// direction M->P by turning counter-clockwise. P on the circle gives P; for
// P inside the circle, where no tangent exists, the turn is taken as zero.
Point calcCircleTangentUpper(const double* M, double r, const double* P);
// The same, turning clockwise.
Point calcCircleTangentLower(const double* M, double r, const double* P);

}  // namespace ptk
