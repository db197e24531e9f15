// Uniform B-spline curves of degree k over n control points, evaluated at a
// global parameter t in [0, 1] (0 the start, 1 the end of the control
// polygon): one coordinate, the whole point, a derivative, and the signed
// distance of the curve point from a line with its derivative.
//
// t maps to the segment i = t*(n-1) (truncated toward zero) and the local
// parameter u = (t - i/(n-1))*(n-1). Segment i blends the k+1 control points
// P[i-k+2] .. P[i+2] (for k = 3: P[i-1] .. P[i+2]), with indices beyond the
// ends of the polygon held at the first or last point, by the de Boor
// recursion of a uniform B-spline with integer knots. Only the points
// P[0] .. P[n-1] are read; n <= 0 or k < 0 gives zeros without reading.
#pragma once

#include "framework/points.h"

namespace ptk {

// Coordinate c of the curve point on segment i at local parameter u.
double evaluateBSpline1D(ConstSetView P, double u, int i, int k, int c, int n);
// New point of dimension dim: the curve point at t.
Point evaluateBSpline(ConstSetView P, double t, int k, int n, int dim);
// The same into S (room for dim coordinates), returning S: for evaluations
// at many parameters without an allocation each.
double* evaluateBSpline(ConstSetView P, double t, int k, int n, int dim, double* S);
// Coordinate c of the derivative on segment i at u: the same blend of the
// control differences (P[m] - P[m+1]) / h.
double deriveBSpline1D(ConstSetView P, double u, int i, int k, int c, int n, double h);
// New point of dimension dim: the derivative at t, with h = len / n.
Point deriveBSpline(ConstSetView P, double t, int k, int n, int dim, double len);
// The same into S (room for dim coordinates), returning S.
double* deriveBSpline(ConstSetView P, double t, int k, int n, int dim, double len, double* S);
// Signed distance of the curve point at t from the line through A with
// direction v (x and y read): (S - A) x v / |v|, positive on the right of v;
// 0.0 when |v| is 0.
double calcShortestDistanceBSplineToLine(const double* A, const double* v, ConstSetView P, double t,
                                         int k, int n, int dim);
// The derivative of that distance, from deriveBSpline; 0.0 when |v| is 0.
double deriveShortestDistanceBSplineToLine(const double* A, const double* v, ConstSetView P,
                                           double t, int k, int n, int dim, double len);

}  // namespace ptk
