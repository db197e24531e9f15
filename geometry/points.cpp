// Vector arithmetic on points, discrete derivatives, distances, space
// rotations and polar coordinates.
//
// The order of every floating-point operation below is deliberate: results
// are printed with %g, so sums run from coordinate 0 upward starting at 0.0,
// lengths are square roots of such sums (not hypot), and nothing is fused.
#include "geometry/points.h"

#include <cmath>

#include "framework/output.h"

namespace ptk {

// ---- Vector arithmetic -------------------------------------------------

int points_equal(const double* a, const double* b, int dim) {
    for (int i = 0; i < dim; i++) {
        if (!(a[i] == b[i])) return 0;
    }
    return 1;
}

double calcLength2(const double* p, int dim) {
    double sum = 0.0;
    for (int i = 0; i < dim; i++) sum = sum + p[i] * p[i];
    return sum;
}

double calcLength(const double* p, int dim) { return std::sqrt(calcLength2(p, dim)); }

void normalize(double* p, int dim) {
    // The length is taken once: dividing changes it. A zero point is not
    // guarded against here (callers that need that use normalizePoint).
    const double len = calcLength(p, dim);
    for (int i = 0; i < dim; i++) p[i] = p[i] / len;
}

double* normalizePoint(const double* p, double* q, int dim) {
    // The length is taken before q is written: q may be p.
    const double len = calcLength(p, dim);
    for (int i = 0; i < dim; i++) q[i] = len == 0.0 ? 0.0 : p[i] / len;
    return q;
}

Point normalizePoint(const double* p, int dim) {
    Point q = allocatePoint(dim);
    normalizePoint(p, q.data(), dim);
    return q;
}

double* copyPoint(const double* p, double* q, int dim) {
    for (int i = 0; i < dim; i++) q[i] = p[i];
    return q;
}

Point copyPoint(const double* p, int dim) {
    Point q = allocatePoint(dim);
    copyPoint(p, q.data(), dim);
    return q;
}

double* sub(double* res, const double* a, const double* b, int dim) {
    for (int i = 0; i < dim; i++) res[i] = b[i] - a[i];
    return res;
}

Point sub(std::nullptr_t, const double* a, const double* b, int dim) {
    return subtractPoints(a, b, dim);
}

Point subtractPoints(const double* a, const double* b, int dim) {
    Point r = allocatePoint(dim);
    sub(r.data(), a, b, dim);
    return r;
}

double* subtractPoints(const double* a, const double* b, double* r, int dim) { return sub(r, a, b, dim); }

double* add(double* res, const double* a, const double* b, int dim) {
    for (int i = 0; i < dim; i++) res[i] = a[i] + b[i];
    return res;
}

Point add(std::nullptr_t, const double* a, const double* b, int dim) {
    return addPoints(a, b, dim);
}

Point addPoints(const double* a, const double* b, int dim) {
    Point r = allocatePoint(dim);
    add(r.data(), a, b, dim);
    return r;
}

double* addPoints(const double* a, const double* b, double* r, int dim) { return add(r, a, b, dim); }

void multiplyScalar(double* p, double s, int dim) {
    for (int i = 0; i < dim; i++) p[i] = p[i] * s;
}

double scalar(const double* a, const double* b, int dim) {
    double sum = 0.0;
    for (int i = 0; i < dim; i++) sum = sum + a[i] * b[i];
    return sum;
}

namespace {

bool crossDimensionOk(int dim) {
    if (dim == 2 || dim == 3) return true;
    msg("dimension not equal 2 or 3 !!\n");
    return false;
}

// Both forms share this; dim has been checked.
void crossInto(const double* a, const double* b, double* r, int dim) {
    if (dim == 3) {
        // Each coordinate is written right after it is computed.
        r[0] = a[1] * b[2] - a[2] * b[1];
        r[1] = a[2] * b[0] - a[0] * b[2];
        r[2] = a[0] * b[1] - a[1] * b[0];
    } else {
        // In the plane: the perpendicular of a, turned clockwise.
        r[0] = a[1];
        r[1] = -a[0];
    }
}

}  // namespace

double* cross_product(const double* a, const double* b, double* r, int dim) {
    if (!crossDimensionOk(dim)) return nullptr;
    crossInto(a, b, r, dim);
    return r;
}

Point cross_product(const double* a, const double* b, std::nullptr_t, int dim) {
    if (!crossDimensionOk(dim)) return Point();
    Point r = allocatePoint(dim);
    crossInto(a, b, r.data(), dim);
    return r;
}

// ---- Derivatives, normals and distances --------------------------------

double* calcDerivative(const double* prev, const double* cur, const double* next, double* r, int dim) {
    // At an end of an open polyline the caller passes the point itself as
    // its missing neighbour: the one-sided difference spans one step instead
    // of two, so double it to keep the scale of the central difference.
    const bool end = points_equal(prev, cur, dim) || points_equal(next, cur, dim);
    for (int i = 0; i < dim; i++) {
        const double d = next[i] - prev[i];
        r[i] = end ? 2.0 * d : d;
    }
    return r;
}

Point calcDerivative(const double* prev, const double* cur, const double* next, int dim) {
    Point d = allocatePoint(dim);
    calcDerivative(prev, cur, next, d.data(), dim);
    return d;
}

double* calcWeightedDerivative(const double* prev, const double* cur, const double* next, double* r, int dim) {
    const double d1 = calcDistance(prev, cur, dim);
    const double d2 = calcDistance(next, prev, dim);
    const double w = 2.0 / (d1 + d2);
    for (int i = 0; i < dim; i++) r[i] = (next[i] - prev[i]) * w;
    return r;
}

Point calcWeightedDerivative(const double* prev, const double* cur, const double* next, int dim) {
    Point d = allocatePoint(dim);
    calcWeightedDerivative(prev, cur, next, d.data(), dim);
    return d;
}

double* calcNormal(const double* prev, const double* cur, const double* next, double* r, int dim) {
    calcDerivative(prev, cur, next, r, dim);
    if (dim >= 2) {
        const double x = r[0];
        r[0] = -r[1];
        r[1] = x;
    }
    return r;
}

Point calcNormal(const double* prev, const double* cur, const double* next, int dim) {
    Point d = allocatePoint(dim);
    calcNormal(prev, cur, next, d.data(), dim);
    return d;
}

double calcAbsDistanceX(const double* a, const double* b, int /*dim*/) {
    return std::fabs(a[0] - b[0]);
}

double calcSqrDistanceX(const double* a, const double* b, int /*dim*/) {
    return (a[0] - b[0]) * (a[0] - b[0]);
}

// ---- Rotations and polar coordinates -----------------------------------

void rotate2D(double* p, double degrees) {
    // Degrees are converted with the toolbox's short pi, so a quarter turn
    // is not exact; results depend on it.
    const double w = degrees * 3.14159265 / 180.0;
    const double c = std::cos(w);
    const double s = std::sin(w);
    const double x = p[0];
    const double y = p[1];
    p[0] = c * x - s * y;
    p[1] = s * x + c * y;
}

namespace {

struct Matrix3 {
    double m[3][3];
};

// Rx(b)*Rz(a), formed as the product of the two matrices.
Matrix3 rotationMatrix(double a, double b) {
    const double ca = std::cos(a);
    const double sa = std::sin(a);
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    const double rz[3][3] = {{ca, sa, 0.0}, {-sa, ca, 0.0}, {0.0, 0.0, 1.0}};
    const double rx[3][3] = {{1.0, 0.0, 0.0}, {0.0, cb, sb}, {0.0, -sb, cb}};
    Matrix3 r;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            double sum = 0.0;
            for (int k = 0; k < 3; k++) sum = sum + rx[i][k] * rz[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

double rotatedCoordinate(const Matrix3& r, int i, const double* p) {
    return r.m[i][0] * p[0] + r.m[i][1] * p[1] + r.m[i][2] * p[2];
}

}  // namespace

double* rotatePoint3D(const double* p, double a, double b, double* q) {
    const Matrix3 r = rotationMatrix(a, b);
    // All three are computed before q is written: q may be p.
    double rotated[3];
    for (int i = 0; i < 3; i++) rotated[i] = rotatedCoordinate(r, i, p);
    for (int i = 0; i < 3; i++) q[i] = rotated[i];
    return q;
}

Point rotatePoint3D(const double* p, double a, double b) {
    Point q = allocatePoint(3);
    rotatePoint3D(p, a, b, q.data());
    return q;
}

void printRotated(Output& out, const double* p, double a, double b) {
    const Matrix3 r = rotationMatrix(a, b);
    for (int i = 0; i < 3; i++) {
        out.f(rotatedCoordinate(r, i, p));
        out.put(' ');
    }
}

double* calcPolarCoordinates(const double* p, double* q) {
    // Read p completely before q is written: q may be p.
    const double r = calcLength(p, 3);
    const double phi = std::atan2(p[1], p[0]);
    const double theta = std::atan2(std::sqrt(p[0] * p[0] + p[1] * p[1]), p[2]);
    q[0] = r;
    q[1] = phi;
    q[2] = theta;
    return q;
}

Point calcPolarCoordinates(const double* p) {
    Point q = allocatePoint(3);
    calcPolarCoordinates(p, q.data());
    return q;
}

double* calcFromPolar(const double* q, double* p) {
    const double r = q[0];
    const double phi = q[1];
    const double theta = q[2];
    p[0] = r * std::sin(theta) * std::cos(phi);
    p[1] = r * std::sin(theta) * std::sin(phi);
    p[2] = r * std::cos(theta);
    return p;
}

Point calcFromPolar(const double* q) {
    Point p = allocatePoint(3);
    calcFromPolar(q, p.data());
    return p;
}

}  // namespace ptk
