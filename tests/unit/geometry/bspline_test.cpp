#include "geometry/bspline.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace ptk {
namespace {

// A set of n points of dimension 1 with the given values.
PointSet values(const std::vector<double>& v) {
    PointSet s(static_cast<int>(v.size()), 1);
    for (int i = 0; i < s.size(); ++i) s[i][0] = v[static_cast<size_t>(i)];
    return s;
}

// Textbook uniform B-spline basis functions on one span, u in [0, 1].
double cubicBasis(int j, double u) {
    switch (j) {
        case 0:
            return (1 - u) * (1 - u) * (1 - u) / 6;
        case 1:
            return (3 * u * u * u - 6 * u * u + 4) / 6;
        case 2:
            return (-3 * u * u * u + 3 * u * u + 3 * u + 1) / 6;
        default:
            return u * u * u / 6;
    }
}
double quadraticBasis(int j, double u) {
    switch (j) {
        case 0:
            return (1 - u) * (1 - u) / 2;
        case 1:
            return (-2 * u * u + 2 * u + 1) / 2;
        default:
            return u * u / 2;
    }
}

// Irregular control values, so that no blend is right by symmetry.
const std::vector<double> kCtrl = {3, -1, 4, 1, -5, 9, 2, 6};

TEST(BSpline, OneCoordinateFollowsTheUniformBasisOfTheGatheredWindow) {
    const PointSet P = values(kCtrl);
    const int n = P.size();
    for (double u : {0.0, 0.2, 0.5, 0.75, 0.999}) {
        for (int i = 1; i <= 4; ++i) {
            // degree 3 on P[i-1] .. P[i+2]
            double want = 0;
            for (int j = 0; j < 4; ++j)
                want += cubicBasis(j, u) * kCtrl[static_cast<size_t>(i - 1 + j)];
            EXPECT_NEAR(evaluateBSpline1D(P, u, i, 3, 0, n), want, 1e-12)
                << "k 3 i " << i << " u " << u;
            // degree 2 on P[i] .. P[i+2]
            want = 0;
            for (int j = 0; j < 3; ++j)
                want += quadraticBasis(j, u) * kCtrl[static_cast<size_t>(i + j)];
            EXPECT_NEAR(evaluateBSpline1D(P, u, i, 2, 0, n), want, 1e-12)
                << "k 2 i " << i << " u " << u;
            // degree 1 on P[i+1], P[i+2]; degree 0 is P[i+2]
            want =
                (1 - u) * kCtrl[static_cast<size_t>(i + 1)] + u * kCtrl[static_cast<size_t>(i + 2)];
            EXPECT_NEAR(evaluateBSpline1D(P, u, i, 1, 0, n), want, 1e-12)
                << "k 1 i " << i << " u " << u;
            EXPECT_EQ(evaluateBSpline1D(P, u, i, 0, 0, n), kCtrl[static_cast<size_t>(i + 2)]);
        }
    }
}

TEST(BSpline, GatheringHoldsTheEndPointsOfThePolygon) {
    const PointSet P = values(kCtrl);
    const int n = P.size();
    const double first = kCtrl.front(), second = kCtrl[1];
    const double last = kCtrl.back(), before = kCtrl[static_cast<size_t>(n - 2)];
    // i = 0, u = 0: P[-1] is P[0]: (P0 + 4 P0 + P1) / 6
    EXPECT_NEAR(evaluateBSpline1D(P, 0, 0, 3, 0, n), (5 * first + second) / 6, 1e-12);
    // i = n-1, u = 0: P[n], P[n+1] are P[n-1]: (P[n-2] + 5 P[n-1]) / 6
    EXPECT_NEAR(evaluateBSpline1D(P, 0, n - 1, 3, 0, n), (before + 5 * last) / 6, 1e-12);
    // Segments far outside the polygon read only its end points.
    EXPECT_NEAR(evaluateBSpline1D(P, 0.5, -1000, 3, 0, n), first, 1e-12);
    EXPECT_NEAR(evaluateBSpline1D(P, 0.5, 1 << 30, 3, 0, n), last, 1e-12);
    EXPECT_NEAR(evaluateBSpline1D(P, 0.5, 2147483647, 7, 0, n), last, 1e-12);
    EXPECT_NEAR(evaluateBSpline1D(P, 0.5, -2147483647 - 1, 7, 0, n), first, 1e-12);
}

TEST(BSpline, CurvePointMapsTheGlobalParameterOntoSegments) {
    // Two coordinates: x = i reproduces the parameter (uniform B-splines keep
    // linear data linear away from the ends), y the irregular values.
    const int n = 8;
    PointSet P(n, 2);
    for (int i = 0; i < n; ++i) {
        P[i][0] = i;
        P[i][1] = kCtrl[static_cast<size_t>(i)];
    }
    struct Case {
        double t;
        int i;
        double u;
    } cases[] = {{0.5, 3, 0.5}, {3.0 / 7, 3, 0.0}, {0.6, 4, 0.2}, {0.25, 1, 0.75}};
    for (const Case& c : cases) {
        const Point S = evaluateBSpline(P, c.t, 3, n, 2);
        ASSERT_EQ(S.size(), 3u);
        EXPECT_NEAR(S[0], c.i + c.u, 1e-12) << c.t;
        double want = 0;
        for (int j = 0; j < 4; ++j)
            want += cubicBasis(j, c.u) * kCtrl[static_cast<size_t>(c.i - 1 + j)];
        EXPECT_NEAR(S[1], want, 1e-12) << c.t;
        EXPECT_EQ(S[2], 0.0);
    }
    // t = 0 and t = 1 sit at the ends of the polygon.
    const Point S0 = evaluateBSpline(P, 0.0, 3, n, 2);
    EXPECT_NEAR(S0[1], (5 * kCtrl[0] + kCtrl[1]) / 6, 1e-12);
    const Point S1 = evaluateBSpline(P, 1.0, 3, n, 2);
    EXPECT_NEAR(S1[1], (kCtrl[6] + 5 * kCtrl[7]) / 6, 1e-12);
}

TEST(BSpline, DegenerateSizesReadNothingAndGiveZeros) {
    // A single control point is the whole curve, whatever t.
    const PointSet one = values({7.5});
    for (double t : {0.0, 0.3, 1.0}) EXPECT_EQ(evaluateBSpline(one, t, 3, 1, 1)[0], 7.5);
    // No control points, or a negative degree: zeros, nothing read.
    const ConstSetView none(nullptr, 3);
    for (int n : {0, -4}) {
        const Point S = evaluateBSpline(none, 0.5, 3, n, 2);
        ASSERT_EQ(S.size(), 3u);
        EXPECT_EQ(S[0], 0.0);
        EXPECT_EQ(S[1], 0.0);
        EXPECT_EQ(deriveBSpline(none, 0.5, 3, n, 2, 1.0)[0], 0.0);
        EXPECT_EQ(evaluateBSpline1D(none, 0.5, 0, 3, 0, n), 0.0);
        EXPECT_EQ(deriveBSpline1D(none, 0.5, 0, 3, 0, n, 1.0), 0.0);
    }
    EXPECT_EQ(evaluateBSpline(none, 0.5, -1, 4, 2)[0], 0.0);
    EXPECT_EQ(evaluateBSpline1D(none, 0.5, 1, -1, 0, 4), 0.0);
    EXPECT_EQ(deriveBSpline1D(none, 0.5, 1, -1, 0, 4, 1.0), 0.0);
    // Nor the largest degree, whose k + 1 values an int cannot count.
    EXPECT_EQ(evaluateBSpline1D(none, 0.5, 1, INT_MAX, 0, 4), 0.0);
    EXPECT_EQ(deriveBSpline1D(none, 0.5, 1, INT_MAX, 0, 4, 1.0), 0.0);
}

TEST(BSpline, ParametersOutsideTheIntRangeStayOnThePolygon) {
    const PointSet P = values(kCtrl);
    for (double t : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300}) {
        const Point S = evaluateBSpline(P, t, 3, P.size(), 1);
        ASSERT_EQ(S.size(), 3u);
        (void)deriveBSpline(P, t, 3, P.size(), 1, 2.0);
    }
}

TEST(BSpline, CoordinatesBeyondThePointsReadZero) {
    const PointSet P = values(kCtrl);  // room for 3 coordinates
    EXPECT_EQ(evaluateBSpline1D(P, 0.5, 3, 3, 5, P.size()), 0.0);
    EXPECT_EQ(evaluateBSpline1D(P, 0.5, 3, 3, -1, P.size()), 0.0);
    const Point S = evaluateBSpline(P, 0.5, 3, P.size(), 6);
    ASSERT_EQ(S.size(), 6u);
    for (int c = 1; c < 6; ++c) EXPECT_EQ(S[static_cast<size_t>(c)], 0.0) << c;
}

TEST(BSpline, DerivativeBlendsTheControlDifferences) {
    // Control values 2j: every difference P[m] - P[m+1] is -2, so away from
    // the end any blend of them is -2 / h.
    std::vector<double> v;
    for (int j = 0; j < 6; ++j) v.push_back(2.0 * j);
    const PointSet P = values(v);
    EXPECT_NEAR(deriveBSpline1D(P, 0.3, 2, 3, 0, 6, 0.5), -4.0, 1e-12);
    // deriveBSpline takes h = len / n: len 3 over 6 points is h = 0.5.
    EXPECT_NEAR(deriveBSpline(P, 0.5, 3, 6, 1, 3.0)[0], -4.0, 1e-12);
    // At t = 1 (i = 5, u = 0) only the first difference of the window is not
    // held at the end: (P4 - P5) / h blended with weight 1/6.
    EXPECT_NEAR(deriveBSpline(P, 1.0, 3, 6, 1, 3.0)[0], -4.0 / 6, 1e-12);
    // Irregular values against the cubic basis of the differences.
    const PointSet Q = values(kCtrl);
    double want = 0;
    for (int j = 0; j < 4; ++j)
        want += cubicBasis(j, 0.4) *
                (kCtrl[static_cast<size_t>(1 + j)] - kCtrl[static_cast<size_t>(2 + j)]) / 0.25;
    EXPECT_NEAR(deriveBSpline1D(Q, 0.4, 2, 3, 0, Q.size(), 0.25), want, 1e-11);
}

TEST(BSpline, SignedDistanceFromALineAndItsDerivative) {
    // Control points (j, -2): the curve runs along y = -2.
    const int n = 6;
    PointSet P(n, 2);
    for (int j = 0; j < n; ++j) {
        P[j][0] = j;
        P[j][1] = -2;
    }
    const double O[] = {0, 0};
    const double ex[] = {1, 0};
    const double ey2[] = {0, 2};
    const double zero[] = {0, 0};
    // Right of +x is below it.
    EXPECT_NEAR(calcShortestDistanceBSplineToLine(O, ex, P, 0.5, 3, n, 2), 2.0, 1e-12);
    // Right of +y is x > 0: the curve point at t = 0.5 has x = 2.5.
    EXPECT_NEAR(calcShortestDistanceBSplineToLine(O, ey2, P, 0.5, 3, n, 2), 2.5, 1e-12);
    const double A[] = {1, 0};
    EXPECT_NEAR(calcShortestDistanceBSplineToLine(A, ey2, P, 0.5, 3, n, 2), 1.5, 1e-12);
    EXPECT_EQ(calcShortestDistanceBSplineToLine(O, zero, P, 0.5, 3, n, 2), 0.0);
    // The derivative: S' = ((P[m] - P[m+1]) / h, 0) = (-1 / h, 0), h = len / n.
    EXPECT_NEAR(deriveShortestDistanceBSplineToLine(O, ey2, P, 0.5, 3, n, 2, 3.0), -2.0, 1e-12);
    EXPECT_NEAR(deriveShortestDistanceBSplineToLine(O, ex, P, 0.5, 3, n, 2, 3.0), 0.0, 1e-12);
    EXPECT_EQ(deriveShortestDistanceBSplineToLine(O, zero, P, 0.5, 3, n, 2, 3.0), 0.0);
}

}  // namespace
}  // namespace ptk
