// Vector arithmetic on points, discrete derivatives, distances, space
// rotations and polar coordinates.
//
// Points are passed as coordinate arrays plus their dimension; a function
// reads and writes coordinates 0 .. dim-1 only (the plane and space functions
// read coordinates 0..1 or 0..2, which every point has room for). New points
// are returned as owning Point values; an empty Point means "no result".
// Functions used once per point in a loop also have a form that writes into
// storage the caller gives (a small local array or a scratch point reused
// from point to point) and returns it, so that a loop allocates nothing.
// All comparisons are exact: no function here uses a tolerance.
#pragma once

#include <cmath>
#include <cstddef>

#include "framework/points.h"

namespace ptk {

class Output;

// ---- Vector arithmetic -------------------------------------------------

// 1 when a[i] == b[i] for every i < dim (also for dim <= 0), else 0.
int points_equal(const double* a, const double* b, int dim);
// Squared length: sum of p[i]*p[i] from i = 0 upward.
double calcLength2(const double* p, int dim);
// Euclidean length: sqrt of the sum of p[i]*p[i].
double calcLength(const double* p, int dim);
// Divides p by its length in place; a zero point ends up not-a-number.
void normalize(double* p, int dim);
// New point p / |p|; the zero point when |p| is 0.0.
Point normalizePoint(const double* p, int dim);
// The same into q (room for dim coordinates; q may be p); returns q.
double* normalizePoint(const double* p, double* q, int dim);
// New point holding the dim coordinates of p.
Point copyPoint(const double* p, int dim);
// The dim coordinates of p into q; returns q.
double* copyPoint(const double* p, double* q, int dim);

// res[i] = b[i] - a[i] (the vector from a to b); res may be a or b.
// Returns res, which must not be null.
double* sub(double* res, const double* a, const double* b, int dim);
// New point b - a: the form for a null result point.
Point sub(std::nullptr_t, const double* a, const double* b, int dim);
// New point b - a.
Point subtractPoints(const double* a, const double* b, int dim);
// b - a into r, as sub(r, a, b, dim); returns r.
double* subtractPoints(const double* a, const double* b, double* r, int dim);

// res[i] = a[i] + b[i]; res may be a or b. Returns res, which must not be null.
double* add(double* res, const double* a, const double* b, int dim);
// New point a + b: the form for a null result point.
Point add(std::nullptr_t, const double* a, const double* b, int dim);
// New point a + b.
Point addPoints(const double* a, const double* b, int dim);
// a + b into r, as add(r, a, b, dim); returns r.
double* addPoints(const double* a, const double* b, double* r, int dim);

// p[i] = p[i] * s in place.
void multiplyScalar(double* p, double s, int dim);
// Dot product: sum of a[i]*b[i] from i = 0 upward.
double scalar(const double* a, const double* b, int dim);

// dim 3: r = a x b (r must not be a or b); dim 2: r = (a[1], -a[0]), b unread.
// Other dim: writes "dimension not equal 2 or 3 !!" to standard error and
// returns null. Otherwise returns r, which must not be null.
double* cross_product(const double* a, const double* b, double* r, int dim);
// The same into a new point; an empty Point (and the message) for a dim
// other than 2 or 3, checked before anything is allocated.
Point cross_product(const double* a, const double* b, std::nullptr_t, int dim);

// ---- Derivatives, normals and distances --------------------------------

// next - prev, doubled when prev or next equals cur exactly (an end of an
// open polyline), so that one-sided and central differences share a scale.
Point calcDerivative(const double* prev, const double* cur, const double* next, int dim);
// (next - prev) * 2 / (|cur - prev| + |next - prev|).
Point calcWeightedDerivative(const double* prev, const double* cur, const double* next, int dim);
// calcDerivative with (d[0], d[1]) turned to (-d[1], d[0]); not normalised.
// With dim < 2 the derivative is returned unchanged.
Point calcNormal(const double* prev, const double* cur, const double* next, int dim);
// The same three into r (room for dim coordinates; it may be one of the
// inputs), returning r: for loops over many points, without an allocation
// per point.
double* calcDerivative(const double* prev, const double* cur, const double* next, double* r, int dim);
double* calcWeightedDerivative(const double* prev, const double* cur, const double* next, double* r, int dim);
double* calcNormal(const double* prev, const double* cur, const double* next, double* r, int dim);
// Squared distance: sum of (a[i] - b[i])^2 from i = 0 upward.
// (Inline: the searches measure distances in their inner loops.)
inline double calcDistance2(const double* a, const double* b, int dim) {
    double sum = 0.0;
    for (int i = 0; i < dim; i++) sum = sum + (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}
// sqrt of calcDistance2.
inline double calcDistance(const double* a, const double* b, int dim) { return std::sqrt(calcDistance2(a, b, dim)); }
// |a[0] - b[0]|; dim is not read.
double calcAbsDistanceX(const double* a, const double* b, int dim);
// (a[0] - b[0])^2; dim is not read.
double calcSqrDistanceX(const double* a, const double* b, int dim);

// ---- Rotations and polar coordinates -----------------------------------

// Turns (p[0], p[1]) counter-clockwise by degrees in place (pi as 3.14159265).
void rotate2D(double* p, double degrees);
// New 3-coordinate point Rx(b)*Rz(a)*p: clockwise by a about z, then by b about x.
Point rotatePoint3D(const double* p, double a, double b);
// The same into q (three coordinates; q may be p); returns q.
double* rotatePoint3D(const double* p, double a, double b, double* q);
// Writes the three coordinates of the same rotation, each as "%lf ".
void printRotated(Output& out, const double* p, double a, double b);
// New point (r, phi, theta) of the first three coordinates of p.
Point calcPolarCoordinates(const double* p);
// The same into q (three coordinates; q may be p); returns q.
double* calcPolarCoordinates(const double* p, double* q);
// New point (x, y, z) from q = (r, phi, theta).
Point calcFromPolar(const double* q);
// The same into p (three coordinates; p may be q); returns p.
double* calcFromPolar(const double* q, double* p);

}  // namespace ptk
