#include "geometry/bspline.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "geometry/points.h"

namespace ptk {

namespace {

// Truncation toward zero; NaN and values outside the int range give INT_MIN,
// whose segment the gathering clamps to the start of the polygon.
int truncateToInt(double x) {
    if (!(x > static_cast<double>(INT_MIN) - 1.0 && x < static_cast<double>(INT_MAX) + 1.0))
        return INT_MIN;
    return static_cast<int>(x);
}

// Index of a control point, held within the polygon [0, n-1]. Computed wide:
// the segment index can be anything an int holds.
long long clampIndex(long long m, int n) {
    if (m < 0) return 0;
    if (m > n - 1) return n - 1;
    return m;
}

// Segment index and local parameter of the global parameter t.
struct Segment {
    int i;
    double u;
};

Segment segmentOf(double t, int n) {
    // A single control point has one segment, and no span to divide by.
    if (n == 1) return {0, 0.0};
    const int i = truncateToInt(t * (n - 1));
    const double u = (t - static_cast<double>(i) / (n - 1)) * (n - 1);
    return {i, u};
}

// de Boor recursion of a uniform B-spline of degree k with integer knots on
// the window d[0..k]: the span that these k+1 control values govern together,
// at local parameter u. The result ends up in d[k].
double deBoor(double* d, int k, double u) {
    for (int r = 1; r <= k; ++r) {
        for (int j = k; j >= r; --j) {
            const double alpha = (u + (k - j)) / (k + 1 - r);
            d[j] = (1.0 - alpha) * d[j - 1] + alpha * d[j];
        }
    }
    return d[k];
}

// Coordinate c of control point m; an index outside the room of the points
// reads 0.0, like any coordinate beyond a point's dimension.
double coord(ConstSetView P, long long m, int c) {
    if (c < 0 || c >= P.stride()) return 0.0;
    return P[m][c];
}

// Work array for the k+1 gathered values. The usual low degrees fit into a
// fixed array inside the window, so that an evaluation (run once per sample
// or search step) allocates nothing; a higher degree takes a heap array
// (exhausted memory ends the run in allocateScalar).
class Window {
public:
    // A negative degree has no window; neither has the largest int, whose
    // window size an int cannot hold. Then data() is null.
    explicit Window(int k) {
        if (k < 0 || k == INT_MAX) return;
        if (k + 1 <= kLocal) {
            data_ = local_;
        } else {
            heap_ = allocateScalar(k + 1);
            data_ = heap_.data();
        }
    }
    double* data() { return data_; }

private:
    static constexpr int kLocal = 8;
    double local_[kLocal] = {};
    std::vector<double> heap_;
    double* data_ = nullptr;
};

}  // namespace

double evaluateBSpline1D(ConstSetView P, double u, int i, int k, int c, int n) {
    Window window(k);
    double* d = window.data();
    if (n <= 0 || !d) return 0.0;
    for (int j = 0; j <= k; ++j) {
        const long long m = clampIndex(static_cast<long long>(i) + j - k + 2, n);
        d[j] = coord(P, m, c);
    }
    return deBoor(d, k, u);
}

double deriveBSpline1D(ConstSetView P, double u, int i, int k, int c, int n, double h) {
    Window window(k);
    double* d = window.data();
    if (n <= 0 || !d) return 0.0;
    for (int j = 0; j <= k; ++j) {
        const long long base = static_cast<long long>(i) + j - k + 2;
        const long long m = clampIndex(base, n);
        const long long m1 = clampIndex(base + 1, n);
        d[j] = (coord(P, m, c) - coord(P, m1, c)) / h;
    }
    return deBoor(d, k, u);
}

double* evaluateBSpline(ConstSetView P, double t, int k, int n, int dim, double* S) {
    for (int c = 0; c < dim; ++c) S[c] = 0.0;
    if (n <= 0 || k < 0) return S;
    const Segment seg = segmentOf(t, n);
    for (int c = 0; c < dim; ++c) S[c] = evaluateBSpline1D(P, seg.u, seg.i, k, c, n);
    return S;
}

Point evaluateBSpline(ConstSetView P, double t, int k, int n, int dim) {
    Point S = allocatePoint(dim);
    evaluateBSpline(P, t, k, n, dim, S.data());
    return S;
}

double* deriveBSpline(ConstSetView P, double t, int k, int n, int dim, double len, double* S) {
    for (int c = 0; c < dim; ++c) S[c] = 0.0;
    if (n <= 0 || k < 0) return S;
    const Segment seg = segmentOf(t, n);
    const double h = len / n;
    for (int c = 0; c < dim; ++c) S[c] = deriveBSpline1D(P, seg.u, seg.i, k, c, n, h);
    return S;
}

Point deriveBSpline(ConstSetView P, double t, int k, int n, int dim, double len) {
    Point S = allocatePoint(dim);
    deriveBSpline(P, t, k, n, dim, len, S.data());
    return S;
}

double calcShortestDistanceBSplineToLine(const double* A, const double* v, ConstSetView P, double t,
                                         int k, int n, int dim) {
    const double L = calcLength(v, 2);
    if (L == 0.0) return 0.0;
    // Only x and y of the curve point are read: the coordinates are
    // evaluated one by one, so the first two (0.0 beyond the dimension) are
    // the same as those of the whole point.
    double S[2] = {0.0, 0.0};
    evaluateBSpline(P, t, k, n, std::min(dim, 2), S);
    return (v[1] * S[0] - v[0] * S[1] + v[0] * A[1] - A[0] * v[1]) / L;
}

double deriveShortestDistanceBSplineToLine(const double* A, const double* v, ConstSetView P,
                                           double t, int k, int n, int dim, double len) {
    (void)A;  // a shift of the line does not change the rate
    const double L = calcLength(v, 2);
    if (L == 0.0) return 0.0;
    double dS[2] = {0.0, 0.0};
    deriveBSpline(P, t, k, n, std::min(dim, 2), len, dS);
    return (v[1] * dS[0] - v[0] * dS[1]) / L;
}

}  // namespace ptk
