// Unit tests of the forms of the geometry functions that write into storage
// the caller gives: each must give bit for bit the coordinates of the form
// that returns a new point, write no coordinate beyond the ones it names,
// and, where its comment says so, allow the result to be one of the inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/bspline.h"
#include "geometry/intersections.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"

namespace ptk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Written into result storage beforehand: a coordinate that still holds it
// was not written.
constexpr double kSentinel = -12345.5;

Point pt(std::vector<double> c) {
    Point p = allocatePoint(static_cast<int>(c.size()));
    for (size_t i = 0; i < c.size(); i++) p[i] = c[i];
    return p;
}

// The same bits (so -0.0 differs from 0.0 and a NaN matches itself).
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSame(const double* got, const Point& want, int n) {
    for (int i = 0; i < n; i++) EXPECT_TRUE(sameBits(got[i], want[static_cast<size_t>(i)])) << "coordinate " << i << ": " << got[i] << " vs " << want[static_cast<size_t>(i)];
}

// Result storage of n coordinates plus a guard, all holding the sentinel.
std::vector<double> scratch(int n) { return std::vector<double>(static_cast<size_t>(n) + 1, kSentinel); }

// Points of several dimensions, with zeros of both signs, a zero vector,
// large and non-finite values.
const std::vector<std::vector<double>> kPoints = {
    {3, 4},          {0, 0},          {-0.0, 0.0},         {1e300, -1e300}, {1, 2, 3},
    {-2, 0.5, 7, 9}, {0, 0, 0, 0, 0}, {kNaN, 1, 2},        {kInf, 1},       {0.1, 0.2, 0.3, 0.4, 0.5},
    {1e-310, -3},    {2, 2, 2},       {-1.5, 2.25, -3.125}};

TEST(IntoForms, VectorArithmeticMatchesTheNewPointForms) {
    for (const auto& a : kPoints) {
        for (const auto& b : kPoints) {
            const int dim = static_cast<int>(std::min(a.size(), b.size()));
            const Point pa = pt(a), pb = pt(b);
            std::vector<double> r = scratch(dim);
            expectSame(subtractPoints(pa.data(), pb.data(), r.data(), dim), subtractPoints(pa.data(), pb.data(), dim), dim);
            EXPECT_EQ(r[static_cast<size_t>(dim)], kSentinel);
            r = scratch(dim);
            expectSame(addPoints(pa.data(), pb.data(), r.data(), dim), addPoints(pa.data(), pb.data(), dim), dim);
            EXPECT_EQ(r[static_cast<size_t>(dim)], kSentinel);
        }
        const int dim = static_cast<int>(a.size());
        const Point pa = pt(a);
        std::vector<double> r = scratch(dim);
        expectSame(normalizePoint(pa.data(), r.data(), dim), normalizePoint(pa.data(), dim), dim);
        EXPECT_EQ(r[static_cast<size_t>(dim)], kSentinel);
        r = scratch(dim);
        expectSame(copyPoint(pa.data(), r.data(), dim), copyPoint(pa.data(), dim), dim);
        EXPECT_EQ(r[static_cast<size_t>(dim)], kSentinel);
        // In place.
        Point in_place = pt(a);
        normalizePoint(in_place.data(), in_place.data(), dim);
        expectSame(in_place.data(), normalizePoint(pa.data(), dim), dim);
    }
}

TEST(IntoForms, SpaceFunctionsMatchAndMayWorkInPlace) {
    const double angles[][2] = {{0.0, 0.0}, {0.3, -1.2}, {3.14159265, 1.5707963}, {-2.0, 7.0}};
    for (const auto& c : kPoints) {
        const Point p = pt(c);
        std::vector<double> r = scratch(3);
        expectSame(calcPolarCoordinates(p.data(), r.data()), calcPolarCoordinates(p.data()), 3);
        EXPECT_EQ(r[3], kSentinel);
        r = scratch(3);
        expectSame(calcFromPolar(p.data(), r.data()), calcFromPolar(p.data()), 3);
        EXPECT_EQ(r[3], kSentinel);
        for (const auto& ab : angles) {
            r = scratch(3);
            expectSame(rotatePoint3D(p.data(), ab[0], ab[1], r.data()), rotatePoint3D(p.data(), ab[0], ab[1]), 3);
            EXPECT_EQ(r[3], kSentinel);
            Point q = pt(c);
            rotatePoint3D(q.data(), ab[0], ab[1], q.data());
            expectSame(q.data(), rotatePoint3D(p.data(), ab[0], ab[1]), 3);
        }
        Point q = pt(c);
        calcPolarCoordinates(q.data(), q.data());
        expectSame(q.data(), calcPolarCoordinates(p.data()), 3);
        q = pt(c);
        calcFromPolar(q.data(), q.data());
        expectSame(q.data(), calcFromPolar(p.data()), 3);
    }
}

TEST(IntoForms, PolarRoundTripThroughScratchStorage) {
    double q[3], p[3];
    const double x[3] = {1.0, -2.0, 2.0};
    calcPolarCoordinates(x, q);
    EXPECT_DOUBLE_EQ(q[0], 3.0);
    calcFromPolar(q, p);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(p[i], x[i], 1e-14);
}

TEST(IntoForms, IntersectionOfLinesMatchesAndMayOverwriteAnInput) {
    const std::vector<std::vector<double>> segments[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}},
        {{1, 1}, {4, 3}, {-1, 5}, {2, -7}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},  // parallel: A, with the message
        {{0.1, 0.2}, {0.3, 0.7}, {1e-9, 3}, {-2, 0.25}},
    };
    testing::internal::CaptureStderr();
    for (const auto& s : segments) {
        const Point A = pt(s[0]), B = pt(s[1]), C = pt(s[2]), D = pt(s[3]);
        const Point want = calcIntersection2D(A.data(), B.data(), C.data(), D.data());
        std::vector<double> r = scratch(2);
        expectSame(calcIntersection2D(A.data(), B.data(), C.data(), D.data(), r.data()), want, 2);
        EXPECT_EQ(r[2], kSentinel);
        Point c = pt(s[2]);
        calcIntersection2D(A.data(), B.data(), c.data(), D.data(), c.data());
        expectSame(c.data(), want, 2);
    }
    // Once for each of the three forms on the parallel lines.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              " no intersectionpoint found!\n no intersectionpoint found!\n no intersectionpoint found!\n");
}

// The orientation as it was formed from whole difference points.
int orientationFromDifferencePoints(const double* A, const double* B, const double* C, int dim) {
    Point u = subtractPoints(A, B, dim);
    Point v = subtractPoints(A, C, dim);
    normalize(u.data(), dim);
    rotatePoint2D(v.data(), u[0], u[1]);
    return v[1] > 0 ? 1 : -1;
}

TEST(IntoForms, OrientationNeedsNoDifferencePoints) {
    for (const auto& a : kPoints)
        for (const auto& b : kPoints)
            for (const auto& c : kPoints) {
                const Point A = pt(a), B = pt(b), C = pt(c);
                for (int dim = 0; dim <= 5; dim++) {
                    Point wa = A, wb = B, wc = C;
                    wa.resize(8, 0.0);
                    wb.resize(8, 0.0);
                    wc.resize(8, 0.0);
                    EXPECT_EQ(calcOrientation(wa.data(), wb.data(), wc.data(), dim),
                              orientationFromDifferencePoints(wa.data(), wb.data(), wc.data(), dim))
                        << "dim " << dim;
                }
            }
}

TEST(IntoForms, BSplineEvaluationMatches) {
    PointSet P(6, 3);
    const double coords[6][3] = {{0, 0, 1}, {1, 2, 0}, {3, 3, -1}, {4, 1, 2}, {6, 0, 0}, {7, 5, 1}};
    for (int i = 0; i < 6; i++)
        for (int c = 0; c < 3; c++) P[i][c] = coords[i][c];
    for (int k : {-1, 0, 1, 2, 3, 5, 9}) {
        for (int n : {0, 1, 4, 6}) {
            for (double t : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0}) {
                std::vector<double> r = scratch(3);
                expectSame(evaluateBSpline(P, t, k, n, 3, r.data()), evaluateBSpline(P, t, k, n, 3), 3);
                EXPECT_EQ(r[3], kSentinel);
                r = scratch(3);
                expectSame(deriveBSpline(P, t, k, n, 3, 2.5, r.data()),
                           deriveBSpline(P, t, k, n, 3, 2.5), 3);
                EXPECT_EQ(r[3], kSentinel);
            }
        }
    }
}

TEST(IntoForms, CurveSearchesMatchAndLeaveTheResultAloneWithoutOne) {
    // The parabola y = x^2 through x = 0 .. 7: a vertical line at x = 2.5
    // meets it at (2.5, 6.25); a line below it misses it.
    PointSet P(8, 2);
    for (int i = 0; i < 8; i++) {
        P[i][0] = i;
        P[i][1] = static_cast<double>(i) * i;
    }
    const double up[2] = {0.0, 1.0};
    const double at[2] = {2.5, 0.0};
    const double beyond[2] = {100.0, 0.0};  // a vertical line right of the last point

    std::vector<double> r = scratch(2);
    ASSERT_TRUE(intersectionLineCurve(at, up, P, 3, 8, r.data()));
    expectSame(r.data(), intersectionLineCurve(at, up, P, 3, 8), 2);
    EXPECT_NEAR(r[1], 6.25, 1e-6);
    EXPECT_EQ(r[2], kSentinel);

    r = scratch(2);
    EXPECT_TRUE(intersectionLineCurve(beyond, up, P, 3, 8).empty());
    EXPECT_FALSE(intersectionLineCurve(beyond, up, P, 3, 8, r.data()));
    EXPECT_EQ(r[0], kSentinel);
    EXPECT_EQ(r[1], kSentinel);

    r = scratch(2);
    EXPECT_FALSE(intersectionLineCurve(at, up, P, 3, 3, r.data()));  // too few points
    EXPECT_EQ(r[0], kSentinel);

    const Point bezier = intesectionLineBezier3(at, up, P, 3, 8);
    r = scratch(2);
    EXPECT_EQ(intesectionLineBezier3(at, up, P, 3, 8, r.data()), !bezier.empty());
    if (!bezier.empty()) expectSame(r.data(), bezier, 2);

    // A circle of radius 5 about the origin meets the parabola where
    // x^2 + x^4 = 25.
    const double M[2] = {0.0, 0.0};
    const Point circle = intersectionCircleCurve(M, 5.0, P, 3, 0.5, 8, 0, 1);
    ASSERT_FALSE(circle.empty());
    r = scratch(2);
    ASSERT_TRUE(intersectionCircleCurve(M, 5.0, P, 3, 0.5, 8, 0, 1, r.data()));
    expectSame(r.data(), circle, 2);
    EXPECT_NEAR(std::hypot(r[0], r[1]), 5.0, 1e-6);
    EXPECT_EQ(r[2], kSentinel);

    r = scratch(2);
    EXPECT_TRUE(intersectionCircleCurve(M, 0.5, P, 5, 0.5, 8, 0, 1).empty() ==
                !intersectionCircleCurve(M, 0.5, P, 5, 0.5, 8, 0, 1, r.data()));
}

}  // namespace
}  // namespace ptk
