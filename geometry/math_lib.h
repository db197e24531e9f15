// Scalar helpers, plane rotations and angles, small linear solvers, Bezier
// evaluation and interpolation, plane geometry of segments and triangles, and
// real root finders.
//
// Points are coordinate arrays; the plane functions read coordinates 0 and 1
// (every point has room for them). New points are returned as owning Point
// values. Tests against zero are exact unless a caller gives a tolerance.
#pragma once

#include <array>

#include "framework/points.h"
#include "geometry/points.h"

namespace ptk {

// ---- Scalar helpers ----------------------------------------------------

// 1 for x > 0, -1 for x < 0, 0 otherwise (0.0, -0.0 and not-a-number).
int signum(double x);
// -x when x < 0, else x.
double myabs(double x);
// x*x.
double mysqr(double x);

// ---- Plane rotations and angles ----------------------------------------

// In place: p[0] = c*x + s*y, p[1] = -s*x + c*y; turns clockwise by the
// angle whose cosine and sine are c and s. Further coordinates are kept.
void rotatePoint2D(double* p, double c, double s);
// Angle opposite side a of a triangle with sides a, b, c (law of cosines);
// 0.0 when b or c is 0.0. The cosine is clamped into [-1, 1].
double calcAngle(double a, double b, double c);
// Angle at p1 of the triangle p1 p2 p3.
double calcAngleBetweenPoints(const double* p1, const double* p2, const double* p3, int dim);
// Angle between the vector p1->p2 (coordinates 0, 1) and the positive y axis;
// 0.0 for a horizontal vector or coincident points.
double calcAngleBetweenPoints2(const double* p1, const double* p2);
// asin of the rise of the line A->B over its length; 0.0 for A == B.
double calculateLineAngle(const double* A, const double* B, int dim);

// ---- Small linear solvers ----------------------------------------------

// Gaussian elimination with partial pivoting for A x = b_j, j = 0 .. m-1.
// A is n x n by rows (A[r*n + c]); right-hand side j is B[j*n .. j*n+n-1],
// solution j goes to X[j*n .. j*n+n-1]. Returns 1, or 0 (X untouched) when a
// pivot falls below 1e-20. A and B are only read.
int solveGEV(const double* A, const double* B, double* X, int m, int n);

// One row of a tridiagonal system: [0] the sub-diagonal entry (coefficient of
// unknown i-1), [1] the diagonal, [2] the super-diagonal (unknown i+1).
// The solvers overwrite [0] with the row's multiplier and [1] with the
// reduced diagonal.
using TridiagonalRow = std::array<double, 3>;

// Thomas elimination of n equations; d (n values) is replaced by the
// solution. Returns 1, or 0 at the first diagonal entry that is exactly 0.0
// (rows and d then partly reduced). n < 1: nothing touched, returns 0.
int solveGEVTridiagonal(int n, TridiagonalRow* rows, double* d);
// The same on equations and unknowns 1 .. n-2 with the first and last
// unknowns fixed: d[0], d[n-1], rows[1][0] and rows[n-2][2] are not read.
// n < 3: nothing touched, returns 0.
int solveGEVTridiagonal2(int n, TridiagonalRow* rows, double* d);
// Inverse of the matrix with rows (a, b), (c, d) into rows (*ia, *ib),
// (*ic, *id); a singular matrix gives zeros and the message
// "inverse2x2: Matrix is Singular" on standard error.
void inverse2x2(double a, double b, double c, double d, double* ia, double* ib, double* ic,
                double* id);

// ---- Bezier curves, one coordinate at a time ---------------------------
// The evaluations that curve searches call in their inner loops are defined
// here, so that they are inlined there.

// p0 + (p1 - p0)*t; every evaluation below is built from this lerp.
inline double calcBezierCurveOfDegree1(double p0, double p1, double t) { return p0 + (p1 - p0) * t; }
// p1 - p0.
double deriveBezierCurveOfDegree1(double p0, double p1);
// de Casteljau evaluation of the quadratic curve at t.
inline double calcBezierCurveOfDegree2(double p0, double p1, double p2, double t) {
    const double a = calcBezierCurveOfDegree1(p0, p1, t);
    const double b = calcBezierCurveOfDegree1(p1, p2, t);
    return calcBezierCurveOfDegree1(a, b, t);
}
// First derivative of the quadratic curve at t (hodograph).
double deriveBezierCurveOfDegree2(double p0, double p1, double p2, double t);
// Second derivative of the quadratic curve; t is not read.
double deriveTwiceBezierCurveOfDegree2(double p0, double p1, double p2, double t);
// The quadratic curve at t in Bernstein form.
double calcBezierCurveOfDegree2_Horner(double p0, double p1, double p2, double t);
// de Casteljau evaluation of the cubic curve at t.
inline double calcBezierCurveOfDegree3(double p0, double p1, double p2, double p3, double t) {
    const double a = calcBezierCurveOfDegree1(p0, p1, t);
    const double b = calcBezierCurveOfDegree1(p1, p2, t);
    const double ab = calcBezierCurveOfDegree1(a, b, t);
    const double c = calcBezierCurveOfDegree1(p2, p3, t);
    const double bc = calcBezierCurveOfDegree1(b, c, t);
    return calcBezierCurveOfDegree1(ab, bc, t);
}
// The cubic curve at t in Bernstein form.
double calcBezierCurveOfDegree3_Horner(double p0, double p1, double p2, double p3, double t);
// First derivative of the cubic curve at t (hodograph).
inline double deriveBezierCurveOfDegree3(double p0, double p1, double p2, double p3, double t) {
    return calcBezierCurveOfDegree2((p1 - p0) * 3.0, (p2 - p1) * 3.0, (p3 - p2) * 3.0, t);
}

// Interpolation tables, indexed by the number of points n: InterpBlend[n][i]
// is row i (i = 0 .. n-1) of the table for n, n+1 ints: the row's common
// denominator D, then the numerators N[0] .. N[n-1] of row i of the inverse
// of the Bernstein collocation matrix at t = i/(n-1). Entries 0 and 1 are null.
inline constexpr int kInterpBlendSize = 10;
extern const int* const* const InterpBlend[kInterpBlendSize];

// Q[i][qc], i = 0 .. n-1, become the control values of the Bezier curve of
// degree n-1 through P[i][pc] at t = i/(n-1). n outside 2..9: nothing written.
void BzrCrvInterp(SetView Q, int qc, ConstSetView P, int n, int pc);

// ---- Plane geometry of segments and triangles --------------------------

// +1 when C lies strictly left of the directed line A->B, else -1 (also on
// the line, and when A == B).
int calcOrientation(const double* A, const double* B, const double* C, int dim);
// Unsigned area of the triangle spanned by the plane edge vectors a and b.
double calcTriangleArea2D(const double* a, const double* b);
// 1 when the closed segments AB and CD meet in one point, else 0 (also for
// parallel or collinear segments).
int linesIntersect2D(const double* A, const double* B, const double* C, const double* D);
// New 2-coordinate point where line CD crosses line AB; for parallel lines
// writes " no intersectionpoint found!" to standard error and returns A.
Point calcIntersection2D(const double* A, const double* B, const double* C, const double* D);
// The same into r (room for two coordinates; r may be one of the inputs),
// returning r: for loops over many segments, without an allocation each.
double* calcIntersection2D(const double* A, const double* B, const double* C, const double* D, double* r);
// New 2-coordinate point: the centre of the circle through A, B and C.
Point calcTriangleCurcuitCenter(const double* A, const double* B, const double* C);

// ---- Real roots --------------------------------------------------------

using RealFunction = double (*)(double);

// Real roots of a x^2 + b x + c = 0 into roots[0], roots[1] (larger magnitude
// first); returns their count. A negative discriminant sets both to 0.0.
int calcualteQuatraticRoot(double a, double b, double c, double* roots);
// One regula falsi step on [a, b]; the midpoint when f(a) == f(b).
double calcRegulaFalsi(RealFunction f, double a, double b);
// One Newton step from x; x - 1 when df(x) is 0.0.
double calcNewtonRaphson(RealFunction f, RealFunction df, double x);
// Safeguarded Newton search for |f(x)| <= eps in the bracket [a, b]; gives
// up after 10000 steps and returns the last x.
double findRoot(double a, double b, double eps, RealFunction f, RealFunction df);

}  // namespace ptk
