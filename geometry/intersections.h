// Intersections of plane curves with lines, circles and other curves, and the
// signed distance of a point from a line through two points.
//
// The searches are Newton iterations with a fixed budget of steps; each stops
// when the absolute value of its function falls below 1e-7. Of every point
// they read x and y (coordinates 0 and 1), except that intersectionCircleCurve
// takes x and y of the list points from the coordinates whose indices it is
// given.
//
// A point-list search walks along the n points of P: at every step it works
// on the cubic Bezier piece through the four points P[idx-2] .. P[idx+1] and
// moves to the next or previous piece when the curve parameter leaves [0, 1].
// idx is kept within [2, n-2]; a list of fewer than 4 points has no piece and
// gives no result. A search that finds no point returns an empty Point.
//
// Each search also has a form that writes x and y of the point into r (room
// for two coordinates) and returns whether it found one (r is then left
// alone): for searches run once per point of a set, without an allocation.
#pragma once

#include "framework/points.h"

namespace ptk {

// Point where the line through A with direction v meets the curve that runs
// through the points of P, starting on piece idx at t = 0.5. Steps are cut
// down by tens into [-2.0, 2.000001]. Empty after 101 evaluations without
// convergence, or when a step is not a finite number. A derivative of exactly
// 0.0 writes "#Vanishing derivative.\n " and gives the point at the current t.
Point intersectionLineCurve(const double* A, const double* v, ConstSetView P, int idx, int n);
bool intersectionLineCurve(const double* A, const double* v, ConstSetView P, int idx, int n, double* r);

// As intersectionLineCurve, but the points of P are themselves the control
// points of the cubic pieces; starts at t = 0.0, takes full Newton steps and
// moves to a neighbouring piece by one unit of t. A vanishing derivative
// gives no result.
Point intesectionLineBezier3(const double* A, const double* v, ConstSetView P, int idx, int n);
bool intesectionLineBezier3(const double* A, const double* v, ConstSetView P, int idx, int n, double* r);

// Point at distance r from M on the curve through the points of P (x from
// coordinate cx, y from coordinate cy; a coordinate index outside the room of
// the points reads 0.0), starting on piece idx at t0. Empty after 1001
// evaluations without convergence, when the walk runs off the start of the
// list for the third time, or when t is no longer a finite number. A
// vanishing derivative writes its message and gives the point at the current t.
Point intersectionCircleCurve(const double* M, double r, ConstSetView P, int idx, double t0, int n,
                              int cx, int cy);
bool intersectionCircleCurve(const double* M, double r, ConstSetView P, int idx, double t0, int n,
                             int cx, int cy, double* out);

// Parameter t on curve B (control points b0..b3) of the point where it meets
// curve A (a0..a3), by a Newton iteration on A(s) - B(t) = 0 from (s, t) with
// both parameters held in [0, 1]. After 1001 steps without convergence it
// writes "#Newton doesn't converge : n = 1001; s= ...; t=... \n" and returns
// the last t. Once s or t is not a number the remaining steps cannot change
// anything that shows: the search ends there, with the same message and t.
double calcIntersection3(double a0x, double a0y, double a1x, double a1y, double a2x, double a2y,
                         double a3x, double a3y, double b0x, double b0y, double b1x, double b1y,
                         double b2x, double b2y, double b3x, double b3y, double s, double t);

// One coordinate of A(s) - B(t): the cubic Bezier value of a0..a3 at s minus
// that of b0..b3 at t.
double H(double a0, double a1, double a2, double a3, double b0, double b1, double b2, double b3,
         double s, double t);

// The partial derivatives of (H on x, H on y) with respect to s and t: writes
// Ax'(s), Ay'(s), -Bx'(t), -By'(t) through the four pointers in this order.
void H_derivate_calculate(double a0x, double a0y, double a1x, double a1y, double a2x, double a2y,
                          double a3x, double a3y, double b0x, double b0y, double b1x, double b1y,
                          double b2x, double b2y, double b3x, double b3y, double s, double t,
                          double* dHx_ds, double* dHy_ds, double* dHx_dt, double* dHy_dt);

// Signed distance of P from the line through A and B: positive on the right
// of the direction from A to B, negative on the left; 0.0 when A and B
// coincide in x and y.
double calcDistanceLinePoint2D(const double* A, const double* B, const double* P);

}  // namespace ptk
