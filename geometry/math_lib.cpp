// Scalar helpers, plane rotations and angles, small linear solvers, Bezier
// evaluation and interpolation, plane geometry, and real root finders.
//
// Floating-point operations keep a fixed order (lerps as p + (q - p)*t, sums
// from index 0, each term divided on its own) because results are printed
// with %g and must not move in the last bit.
#include "geometry/math_lib.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/output.h"

namespace ptk {

// ---- Scalar helpers ----------------------------------------------------

int signum(double x) {
    if (x > 0) return 1;
    if (x < 0) return -1;
    return 0;
}

double myabs(double x) { return x < 0 ? -x : x; }

double mysqr(double x) { return x * x; }

// ---- Plane rotations and angles ----------------------------------------

void rotatePoint2D(double* p, double c, double s) {
    const double x = p[0];
    const double y = p[1];
    p[0] = c * x + s * y;
    p[1] = -s * x + c * y;
}

double calcAngle(double a, double b, double c) {
    if (b == 0.0 || c == 0.0) return 0.0;
    // Rounding can push the cosine of a (nearly) flat triangle just outside
    // [-1, 1], where acos has no value; such a triangle has angle 0 or pi.
    const double cosine = (b * b + c * c - a * a) / (b * 2.0 * c);
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double calcAngleBetweenPoints(const double* p1, const double* p2, const double* p3, int dim) {
    const double a = calcDistance(p3, p2, dim);
    const double b = calcDistance(p1, p2, dim);
    const double c = calcDistance(p1, p3, dim);
    return calcAngle(a, b, c);
}

double calcAngleBetweenPoints2(const double* p1, const double* p2) {
    const double dx = p2[0] - p1[0];
    const double dy = p2[1] - p1[1];
    const double d = calcDistance(p1, p2, 2);
    return calcAngle(dx, dy, d);
}

double calculateLineAngle(const double* A, const double* B, int dim) {
    const double d = calcDistance(A, B, dim);
    if (d == 0.0) return 0.0;
    return std::asin((B[1] - A[1]) / d);
}

// ---- Small linear solvers ----------------------------------------------

int solveGEV(const double* A, const double* B, double* X, int m, int n) {
    const int nn = std::max(n, 0);
    const int mm = std::max(m, 0);
    // Working copies: the rows are never moved, only the permutation.
    std::vector<double> a(static_cast<size_t>(nn) * nn);
    std::vector<double> b(static_cast<size_t>(mm) * nn);
    std::vector<int> perm(nn);
    auto at = [&](int r, int c) -> double& { return a[static_cast<size_t>(r) * nn + c]; };
    auto rhs = [&](int j, int r) -> double& { return b[static_cast<size_t>(j) * nn + r]; };

    for (int i = 0; i < nn; i++) {
        perm[i] = i;
        for (int j = 0; j < mm; j++) rhs(j, i) = B[j * nn + i];
        for (int r = 0; r < nn; r++) at(r, i) = A[r * nn + i];
    }

    for (int k = 0; k < nn; k++) {
        int p = k;
        for (int i = k + 1; i < nn; i++) {
            if (myabs(at(perm[i], k)) > myabs(at(perm[p], k))) p = i;
        }
        if (myabs(at(perm[p], k)) < 1e-20) return 0;
        std::swap(perm[k], perm[p]);
        const int q = perm[k];
        for (int i = k + 1; i < nn; i++) {
            const int r = perm[i];
            const double l = at(r, k) / at(q, k);
            at(r, k) = l;
            for (int j = 0; j < mm; j++) rhs(j, r) = rhs(j, r) - l * rhs(j, q);
            for (int c = k + 1; c < nn; c++) at(r, c) = at(r, c) - l * at(q, c);
        }
    }

    for (int j = 0; j < mm; j++) {
        double* x = X + static_cast<size_t>(j) * nn;
        for (int i = nn - 1; i >= 0; i--) {
            const int r = perm[i];
            x[i] = rhs(j, r) / at(r, i);
            for (int c = i + 1; c < nn; c++) x[i] = x[i] - at(r, c) * x[c] / at(r, i);
        }
    }
    return 1;
}

namespace {

// Thomas elimination of the equations and unknowns first .. last.
int solveTridiagonalRange(int first, int last, TridiagonalRow* rows, double* d) {
    for (int i = first + 1; i <= last; i++) {
        if (rows[i - 1][1] == 0.0) return 0;
        const double l = rows[i][0] / rows[i - 1][1];
        rows[i][0] = l;
        rows[i][1] = rows[i][1] - l * rows[i - 1][2];
        d[i] = d[i] - l * d[i - 1];
    }
    if (rows[last][1] == 0.0) return 0;
    d[last] = d[last] / rows[last][1];
    for (int i = last - 1; i >= first; i--) d[i] = (d[i] - rows[i][2] * d[i + 1]) / rows[i][1];
    return 1;
}

}  // namespace

int solveGEVTridiagonal(int n, TridiagonalRow* rows, double* d) {
    if (n < 1) return 0;
    return solveTridiagonalRange(0, n - 1, rows, d);
}

int solveGEVTridiagonal2(int n, TridiagonalRow* rows, double* d) {
    if (n < 3) return 0;
    return solveTridiagonalRange(1, n - 2, rows, d);
}

void inverse2x2(double a, double b, double c, double d, double* ia, double* ib, double* ic,
                double* id) {
    const double det = a * d - b * c;
    double f = 0.0;
    if (det != 0.0) {
        f = 1.0 / det;
    } else {
        msg("inverse2x2: Matrix is Singular");
    }
    *ia = d * f;
    *ib = -b * f;
    *ic = -c * f;
    *id = a * f;
}

// ---- Bezier curves -----------------------------------------------------

double deriveBezierCurveOfDegree1(double p0, double p1) { return p1 - p0; }

double deriveBezierCurveOfDegree2(double p0, double p1, double p2, double t) {
    return calcBezierCurveOfDegree1((p1 - p0) * 2.0, (p2 - p1) * 2.0, t);
}

double deriveTwiceBezierCurveOfDegree2(double p0, double p1, double p2, double /*t*/) {
    return deriveBezierCurveOfDegree1((p1 - p0) * 2.0, (p2 - p1) * 2.0);
}

double calcBezierCurveOfDegree2_Horner(double p0, double p1, double p2, double t) {
    double r = p0 * (1.0 - t) + (t * 2.0) * p1;
    r = r * (1.0 - t) + (t * t) * p2;
    return r;
}

double calcBezierCurveOfDegree3_Horner(double p0, double p1, double p2, double p3, double t) {
    double r = (1.0 - t) * p0 + (t * 3.0) * p1;
    r = r * (1.0 - t) + ((t * 3.0) * t) * p2;
    r = r * (1.0 - t) + ((t * t) * t) * p3;
    return r;
}


// Interpolation tables. Row i of the table for n points is row i of the exact
// inverse of the Bernstein collocation matrix of degree n-1 at t = i/(n-1),
// as the row's least common denominator followed by the numerators. Each row's
// numerators add up to its denominator, and row n-1-i is row i reversed.
namespace {

const int IB2[2][3] = {
    {1, 1, 0},
    {1, 0, 1},
};
const int IB3[3][4] = {
    {1, 1, 0, 0},
    {2, -1, 4, -1},
    {1, 0, 0, 1},
};
const int IB4[4][5] = {
    {1, 1, 0, 0, 0},
    {6, -5, 18, -9, 2},
    {6, 2, -9, 18, -5},
    {1, 0, 0, 0, 1},
};
const int IB5[5][6] = {
    {1, 1, 0, 0, 0, 0},
    {12, -13, 48, -36, 16, -3},
    {18, 13, -64, 120, -64, 13},
    {12, -3, 16, -36, 48, -13},
    {1, 0, 0, 0, 0, 1},
};
const int IB6[6][7] = {
    {1, 1, 0, 0, 0, 0, 0},
    {60, -77, 300, -300, 200, -75, 12},
    {240, 269, -1450, 2950, -2300, 925, -154},
    {240, -154, 925, -2300, 2950, -1450, 269},
    {60, 12, -75, 200, -300, 300, -77},
    {1, 0, 0, 0, 0, 0, 1},
};
const int IB7[7][8] = {
    {1, 1, 0, 0, 0, 0, 0, 0},
    {60, -87, 360, -450, 400, -225, 72, -10},
    {150, 227, -1332, 3015, -3080, 1845, -612, 87},
    {200, -227, 1512, -4185, 6000, -4185, 1512, -227},
    {150, 87, -612, 1845, -3080, 3015, -1332, 227},
    {60, -10, 72, -225, 400, -450, 360, -87},
    {1, 0, 0, 0, 0, 0, 0, 1},
};
const int IB8[8][9] = {
    {1, 1, 0, 0, 0, 0, 0, 0, 0},
    {420, -669, 2940, -4410, 4900, -3675, 1764, -490, 60},
    {7560, 14318, -90846, 228879, -288610, 229320, -113778, 32291, -4014},
    {25200, -42881, 313012, -960351, 1568980, -1409975, 750876, -223097, 28636},
    {25200, 28636, -223097, 750876, -1409975, 1568980, -960351, 313012, -42881},
    {7560, -4014, 32291, -113778, 229320, -288610, 228879, -90846, 14318},
    {420, 60, -490, 1764, -3675, 4900, -4410, 2940, -669},
    {1, 0, 0, 0, 0, 0, 0, 0, 1},
};
const int IB9[9][10] = {
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {840, -1443, 6720, -11760, 15680, -14700, 9408, -3920, 960, -105},
    {8820, 19939, -135936, 379008, -568064, 561960, -370944, 157696, -39168, 4329},
    {17640, -40953, 324544, -1096144, 2030784, -2229500, 1563968, -691824, 176704, -19939},
    {22050, 40953, -349184, 1298304, -2731008, 3503920, -2731008, 1298304, -349184, 40953},
    {17640, -19939, 176704, -691824, 1563968, -2229500, 2030784, -1096144, 324544, -40953},
    {8820, 4329, -39168, 157696, -370944, 561960, -568064, 379008, -135936, 19939},
    {840, -105, 960, -3920, 9408, -14700, 15680, -11760, 6720, -1443},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
};

const int* const InterpBlend2[2] = {IB2[0], IB2[1]};
const int* const InterpBlend3[3] = {IB3[0], IB3[1], IB3[2]};
const int* const InterpBlend4[4] = {IB4[0], IB4[1], IB4[2], IB4[3]};
const int* const InterpBlend5[5] = {IB5[0], IB5[1], IB5[2], IB5[3], IB5[4]};
const int* const InterpBlend6[6] = {IB6[0], IB6[1], IB6[2], IB6[3], IB6[4], IB6[5]};
const int* const InterpBlend7[7] = {IB7[0], IB7[1], IB7[2], IB7[3], IB7[4], IB7[5], IB7[6]};
const int* const InterpBlend8[8] = {IB8[0], IB8[1], IB8[2], IB8[3],
                                    IB8[4], IB8[5], IB8[6], IB8[7]};
const int* const InterpBlend9[9] = {IB9[0], IB9[1], IB9[2], IB9[3], IB9[4],
                                    IB9[5], IB9[6], IB9[7], IB9[8]};

// One control value: the row's numerators applied to coordinate c of the
// points, each term divided by the denominator on its own.
double BzrCrvInterpOnePoint(ConstSetView P, const int* row, int n, int c) {
    const double D = row[0];
    double sum = 0.0;
    for (int j = 0; j < n; j++) sum = sum + (P[j][c] * static_cast<double>(row[j + 1])) / D;
    return sum;
}

}  // namespace

const int* const* const InterpBlend[kInterpBlendSize] = {
    nullptr,      nullptr,      InterpBlend2, InterpBlend3, InterpBlend4,
    InterpBlend5, InterpBlend6, InterpBlend7, InterpBlend8, InterpBlend9,
};

void BzrCrvInterp(SetView Q, int qc, ConstSetView P, int n, int pc) {
    if (n < 2 || n >= kInterpBlendSize) return;
    const int* const* rows = InterpBlend[n];
    for (int i = 0; i < n; i++) Q[i][qc] = BzrCrvInterpOnePoint(P, rows[i], n, pc);
}

// ---- Plane geometry of segments and triangles --------------------------

int calcOrientation(const double* A, const double* B, const double* C, int dim) {
    // The unit direction u of AB is normalised over all dim coordinates, but
    // only its x and y (0.0 beyond the dimension) turn v = C - A; the length
    // sum runs as calcLength of B - A would, so no edge vector is stored.
    const double len = calcDistance(B, A, dim);
    double u[2] = {0.0, 0.0};
    double v[2] = {0.0, 0.0};
    for (int i = 0; i < 2 && i < dim; i++) {
        u[i] = (B[i] - A[i]) / len;
        v[i] = C[i] - A[i];
    }
    // In the frame of the unit direction of AB, v[1] is the distance of C
    // from the line, positive on its left.
    rotatePoint2D(v, u[0], u[1]);
    return v[1] > 0 ? 1 : -1;
}

double calcTriangleArea2D(const double* a, const double* b) {
    const double la = calcLength(a, 2);
    const double lb = calcLength(b, 2);
    if (la == 0.0 || lb == 0.0) return 0.0;
    // Parallel edges can give a cosine just outside [-1, 1] after rounding;
    // their area is 0, not the NaN of acos.
    const double cosine = std::clamp(scalar(a, b, 2) / (la * lb), -1.0, 1.0);
    return (la * 0.5) * lb * std::sin(std::acos(cosine));
}

int linesIntersect2D(const double* A, const double* B, const double* C, const double* D) {
    const double dxAB = B[0] - A[0];
    const double dyAB = B[1] - A[1];
    const double dxCD = D[0] - C[0];
    const double dyCD = D[1] - C[1];
    const double den = dyAB * dxCD - dxAB * dyCD;
    if (den == 0.0) return 0;
    const double s = ((A[0] - C[0]) * dyAB + dxAB * (C[1] - A[1])) / den;
    if (s < 0 || s > 1) return 0;
    // The parameter on AB comes from x, or from y for a vertical AB (den != 0
    // makes dyAB non-zero then): x alone would give 0/0 and report misses as hits.
    const double t = dxAB != 0.0 ? (C[0] - A[0] + s * dxCD) / dxAB
                                 : (C[1] - A[1] + s * dyCD) / dyAB;
    if (t < 0 || t > 1) return 0;
    return 1;
}

double* calcIntersection2D(const double* A, const double* B, const double* C, const double* D, double* r) {
    const double dxAB = B[0] - A[0];
    const double dyAB = B[1] - A[1];
    const double dxCD = D[0] - C[0];
    const double dyCD = D[1] - C[1];
    const double den = dyAB * dxCD - dxAB * dyCD;
    if (den == 0.0) {
        r[0] = A[0];
        r[1] = A[1];
        msg(" no intersectionpoint found!\n");
        return r;
    }
    const double s = ((A[0] - C[0]) * dyAB + dxAB * (C[1] - A[1])) / den;
    const double x = C[0] + s * (D[0] - C[0]);
    const double y = C[1] + s * (D[1] - C[1]);
    // Written last: r may be one of the inputs.
    r[0] = x;
    r[1] = y;
    return r;
}

Point calcIntersection2D(const double* A, const double* B, const double* C, const double* D) {
    Point r = allocatePoint(2);
    calcIntersection2D(A, B, C, D, r.data());
    return r;
}

Point calcTriangleCurcuitCenter(const double* A, const double* B, const double* C) {
    // Half edges from A to B and from B to C reach the midpoints; turned a
    // quarter, they give a second point on each perpendicular bisector.
    double u[2], v[2], mAB[2], mBC[2], pAB[2], pBC[2];
    subtractPoints(A, B, u, 2);
    subtractPoints(B, C, v, 2);
    multiplyScalar(u, 0.5, 2);
    multiplyScalar(v, 0.5, 2);
    addPoints(A, u, mAB, 2);
    addPoints(B, v, mBC, 2);
    rotate2D(u, 90.0);
    rotate2D(v, 90.0);
    addPoints(mAB, u, pAB, 2);
    addPoints(mBC, v, pBC, 2);
    return calcIntersection2D(mAB, pAB, mBC, pBC);
}

// ---- Real roots --------------------------------------------------------

int calcualteQuatraticRoot(double a, double b, double c, double* roots) {
    const double D = b * b - a * 4.0 * c;
    if (D < 0) {
        roots[0] = 0.0;
        roots[1] = 0.0;
        return 0;
    }
    // The stable form: q never comes from a difference of nearly equal terms.
    const double sg = b < 0 ? -1.0 : 1.0;
    const double q = (b + sg * std::sqrt(D)) * -0.5;
    int count = 0;
    if (a != 0.0) roots[count++] = q / a;
    if (q != 0.0) roots[count++] = c / q;
    return count;
}

double calcRegulaFalsi(RealFunction f, double a, double b) {
    const double fb = f(b);
    const double fa = f(a);
    if (fb - fa != 0.0) return b - f(b) * (b - a) / (fb - fa);
    return (a + b) / 2.0;
}

double calcNewtonRaphson(RealFunction f, RealFunction df, double x) {
    const double d = df(x);
    if (d != 0.0) return x - f(x) / d;
    return x + -1.0;
}

double findRoot(double a, double b, double eps, RealFunction f, RealFunction df) {
    // A bracket without a sign change or an unreachable eps would loop for
    // ever; give up after a bounded number of steps.
    constexpr int kMaxSteps = 10000;
    double x = a;
    for (int step = 0; step < kMaxSteps && myabs(f(x)) > eps; step++) {
        x = calcNewtonRaphson(f, df, x);
        if (x < a || x > b) x = calcRegulaFalsi(f, a, b);
        if (f(x) * f(a) > 0) {
            a = x;
        } else {
            b = x;
        }
    }
    return x;
}

}  // namespace ptk
