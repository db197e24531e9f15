#include "geometry/bezier_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/globals.h"
#include "geometry/intersections.h"

namespace ptk {
namespace {

// Switches the warning setting for one test and restores it afterwards.
class WarningsSetting {
public:
    explicit WarningsSetting(int on) : saved_(settings.warnings) { settings.warnings = on; }
    ~WarningsSetting() { settings.warnings = saved_; }

private:
    int saved_;
};

// ---- Nearest point of a quadratic Bezier curve -------------------------

// The quadratic with control points (0,0), (1,0), (2,4) is B(t) = (2t, 4t^2),
// the parabola y = x^2 for x in [0, 2].
const double kQ0[] = {0, 0};
const double kQ1[] = {1, 0};
const double kQ2[] = {2, 4};

TEST(BezierDistance, SquaredDistanceAndItsDerivativesMatchTheClosedForm) {
    // d2(t) = (px - 2t)^2 + (py - 4t^2)^2
    // f(t)  = d2'(t) = -2 [2 (px - 2t) + 8t (py - 4t^2)]
    // f'(t) = d2''(t) = 2 [4 + 64 t^2 - 8 (py - 4t^2)]
    struct Case {
        double px, py, t;
    } cases[] = {{0, 1, 0.5}, {3, 1, 0.25},   {-1, 3, 0.9},
                 {1, 1, 0.5}, {0.5, -2, 1.5}, {2, 2, -0.5}};
    for (const Case& c : cases) {
        const double P[] = {c.px, c.py, 99};
        const double dx = c.px - 2 * c.t;
        const double dy = c.py - 4 * c.t * c.t;
        EXPECT_NEAR(calcBezierCurveOfDegree2ptdist(P, kQ0, kQ1, kQ2, c.t), dx * dx + dy * dy,
                    1e-12);
        EXPECT_NEAR(deriveDistancePointToBezierCurveOfDegree2(P, kQ0, kQ1, kQ2, c.t),
                    -2 * (2 * dx + 8 * c.t * dy), 1e-12);
        EXPECT_NEAR(deriveTwiceDistancePointToBezierCurveOfDegree2(P, kQ0, kQ1, kQ2, c.t),
                    2 * (4 + 64 * c.t * c.t - 8 * dy), 1e-12);
    }
}

TEST(BezierDistance, NearestPointOfTheParabola) {
    const WarningsSetting on(1);
    // (0, 1): d2 = x^2 + (x^2 - 1)^2 is least at x^2 = 1/2, y = 1/2.
    {
        const double P[] = {0, 1};
        testing::internal::CaptureStderr();
        const Point r = calcShortestVectorFromPointToBezier(P, kQ0, kQ1, kQ2, 0.5);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(r.size(), 3u);
        EXPECT_NEAR(r[0], std::sqrt(0.5), 1e-9);
        EXPECT_NEAR(r[1], 0.5, 1e-9);
    }
    // (3, 1) and (-1, 3): the nearest x is the root in [0, 2] of the
    // stationarity condition (x - px) + 2x (x^2 - py) = 0, and y = x^2. The
    // search stops at |f| < 1e-7, where f is -4 times that condition.
    const double targets[][2] = {{3, 1}, {-1, 3}};
    const double starts[] = {0.5, 0.9};
    for (int k = 0; k < 2; ++k) {
        const double* P = targets[k];
        const Point r = calcShortestVectorFromPointToBezier(P, kQ0, kQ1, kQ2, starts[k]);
        ASSERT_FALSE(r.empty());
        const double x = r[0];
        EXPECT_GE(x, 0.0);
        EXPECT_LE(x, 2.0);
        EXPECT_NEAR((x - P[0]) + 2 * x * (x * x - P[1]), 0.0, 2.5e-8 + 1e-15) << k;
        EXPECT_NEAR(r[1], x * x, 1e-12) << k;
        // and it is nearer than both ends of the segment
        const double d2 = (x - P[0]) * (x - P[0]) + (r[1] - P[1]) * (r[1] - P[1]);
        EXPECT_LT(d2, P[0] * P[0] + P[1] * P[1]) << k;
        EXPECT_LT(d2, (2 - P[0]) * (2 - P[0]) + (4 - P[1]) * (4 - P[1])) << k;
    }
}

TEST(BezierDistance, NearestPointOnTheCurveAtTheStartIsFoundAtOnce) {
    // (0,0) (1,2) (2,0) at t = 0.5 is (1, 1).
    const WarningsSetting on(1);
    const double B0[] = {0, 0}, B1[] = {1, 2}, B2[] = {2, 0};
    const double P[] = {1, 1};
    testing::internal::CaptureStderr();
    const Point r = calcShortestVectorFromPointToBezier(P, B0, B1, B2, 0.5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(r[0], 1.0);
    EXPECT_EQ(r[1], 1.0);
}

TEST(BezierDistance, NearestPointBeyondTheEndIsTheEndPoint) {
    // The segment from (0,0) to (2,0); (5, 1) lies beyond its end. Every step
    // leaves [0, 1] and is held at t = 1, where f is not 0: after 101
    // evaluations the search reports (with warnings on) and returns the end.
    const double B0[] = {0, 0}, B1[] = {1, 0}, B2[] = {2, 0};
    const double P[] = {5, 1};
    struct Case {
        int warn;
        const char* message;
    } cases[] = {{1, "#Newton doesn't converge : n = 101; t=1.000000 \n"}, {0, ""}};
    for (const Case& c : cases) {
        const WarningsSetting w(c.warn);
        testing::internal::CaptureStderr();
        const Point r = calcShortestVectorFromPointToBezier(P, B0, B1, B2, 0.5);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(r[0], 2.0);
        EXPECT_EQ(r[1], 0.0);
    }
    // Before the start the search ends on the start point.
    const double Q[] = {-3, -1};
    const WarningsSetting off(0);
    const Point r = calcShortestVectorFromPointToBezier(Q, B0, B1, B2, 0.5);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 0.0);
}

TEST(BezierDistance, NearestPointSearchWithNonNumbersEnds) {
    const WarningsSetting on(1);
    const double P[] = {NAN, 0};
    testing::internal::CaptureStderr();
    const Point r = calcShortestVectorFromPointToBezier(P, kQ0, kQ1, kQ2, 0.5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("#Newton doesn't converge : n = 101; t=", 0), 0u) << err;
    EXPECT_EQ(r.size(), 3u);
}

// ---- Cubic Bezier curves against lines ----------------------------------

TEST(BezierDistance, LineDistanceIsPositiveOnTheRightOfTheDirection) {
    const double O[] = {0, 0};
    const double ex[] = {1, 0};
    struct Case {
        double bx, by;
        double want;
    } cases[] = {{5, -2, 2.0}, {5, 2, -2.0}, {-7, 0, 0.0}};
    for (const Case& c : cases) {
        // A curve whose four control points coincide stays at that point.
        const double B[] = {c.bx, c.by};
        EXPECT_EQ(calcBezierCurveOfDegree3linedist(O, ex, B, B, B, B, 0.3), c.want);
        EXPECT_EQ(calcBezierCurveOfDegree3linedist_dt(O, ex, B, B, B, B, 0.3), 0.0);
    }
}

TEST(BezierDistance, LineDistanceAgreesWithTheDistanceFromALineThroughTwoPoints) {
    // Curve (0,0) (1,3) (2,3) (3,0) = (3t, 9t(1-t)); the line through A with
    // direction v is the line through A and A + v.
    const double B0[] = {0, 0}, B1[] = {1, 3}, B2[] = {2, 3}, B3[] = {3, 0};
    const double lines[][4] = {{0, 0, 1, 0}, {1, 1, 3, 4}, {-2, 5, 0, -1}, {4, 4, -1, -1}};
    for (const auto& l : lines) {
        const double A[] = {l[0], l[1]};
        const double v[] = {l[2], l[3]};
        const double Av[] = {l[0] + l[2], l[1] + l[3]};
        for (double t : {-0.5, 0.0, 0.25, 0.6, 1.0, 2.0}) {
            const double P[] = {3 * t, 9 * t * (1 - t)};
            EXPECT_NEAR(calcBezierCurveOfDegree3linedist(A, v, B0, B1, B2, B3, t),
                        calcDistanceLinePoint2D(A, Av, P), 1e-12)
                << t;
            // d/dt of (B - A) x v / |v| with B' = (3, 9 - 18t)
            const double L = std::hypot(v[0], v[1]);
            EXPECT_NEAR(calcBezierCurveOfDegree3linedist_dt(A, v, B0, B1, B2, B3, t),
                        (v[1] * 3 - v[0] * (9 - 18 * t)) / L, 1e-12)
                << t;
        }
    }
}

TEST(BezierDistance, LineMeasuresOfAZeroDirectionAreZero) {
    const double A[] = {1, 2};
    const double zero[] = {0, 0, 5};  // only x and y count
    const double B0[] = {0, 0}, B1[] = {1, 3}, B2[] = {2, 3}, B3[] = {3, 0};
    EXPECT_EQ(calcBezierCurveOfDegree3linedist(A, zero, B0, B1, B2, B3, 0.4), 0.0);
    EXPECT_EQ(calcBezierCurveOfDegree3linedist_dt(A, zero, B0, B1, B2, B3, 0.4), 0.0);
}

// ---- Cubic Bezier curves against circles --------------------------------

TEST(BezierDistance, CircleDistanceAndItsRate) {
    // The curve (0,0) (1,0) (2,0) (3,0) is B(t) = (3t, 0), B' = (3, 0).
    const double B0[] = {0, 0}, B1[] = {1, 0}, B2[] = {2, 0}, B3[] = {3, 0};
    struct Case {
        double mx, my, r, t;
        double dist, rate;
    } cases[] = {
        {0, 2, 1, 0.5, 1.5, 1.8},     // B = (1.5, 0): D = 2.5, rate 3 * 1.5 / 2.5
        {0, 2, 2.5, 0.5, 0.0, 1.8},   // on the circle
        {0, 2, 4, 0.5, -1.5, 1.8},    // inside
        {3, 4, 5, 0.0, 0.0, -1.8},    // at the origin, moving toward the centre's foot
        {1.5, 0, 2, 0.5, -2.0, 3.0},  // at the centre: the distance grows at |B'|
        {1.5, 7, 1, 0.5, 6.0, 0.0},   // moving across the ray from the centre
    };
    for (const Case& c : cases) {
        const double M[] = {c.mx, c.my, 42};
        EXPECT_NEAR(calcDistanceBezierCurveOfDegree3ToCircle(M, c.r, B0, B1, B2, B3, c.t), c.dist,
                    1e-12);
        EXPECT_NEAR(deriveDistanceBezierCurveOfDegree3ToCircle(M, c.r, B0, B1, B2, B3, c.t), c.rate,
                    1e-12);
    }
}

TEST(BezierDistance, CircleDistanceOfACurvedPiece) {
    // (3t, 9t(1-t)) against the unit circle about (1, 1): at t = 1/3 the
    // curve point is (1, 2), on the circle, with B' = (3, 3).
    const double B0[] = {0, 0}, B1[] = {1, 3}, B2[] = {2, 3}, B3[] = {3, 0};
    const double M[] = {1, 1};
    EXPECT_NEAR(calcDistanceBezierCurveOfDegree3ToCircle(M, 1, B0, B1, B2, B3, 1.0 / 3), 0.0,
                1e-12);
    EXPECT_NEAR(deriveDistanceBezierCurveOfDegree3ToCircle(M, 1, B0, B1, B2, B3, 1.0 / 3), 3.0,
                1e-12);
}

// ---- Circle tangents ----------------------------------------------------

TEST(BezierDistance, TangentPointsFromTwiceTheRadius) {
    const double M[] = {0, 0};
    const double P[] = {2, 0};
    const Point up = calcCircleTangentUpper(M, 1, P);
    const Point low = calcCircleTangentLower(M, 1, P);
    ASSERT_EQ(up.size(), 3u);
    EXPECT_NEAR(up[0], 0.5, 1e-15);
    EXPECT_NEAR(up[1], std::sqrt(3.0) / 2, 1e-15);
    EXPECT_NEAR(low[0], 0.5, 1e-15);
    EXPECT_NEAR(low[1], -std::sqrt(3.0) / 2, 1e-15);
}

TEST(BezierDistance, TangentPointsTouchTheCircleAtRightAngles) {
    struct Case {
        double mx, my, r, px, py;
    } cases[] = {{1, 2, 2, 5, 5}, {-3, 0, 0.5, -3, -4}, {0, 0, 3, -10, 1}, {2, -2, 1, 2.5, -0.5}};
    for (const Case& c : cases) {
        const double M[] = {c.mx, c.my};
        const double P[] = {c.px, c.py};
        const double ux = P[0] - M[0], uy = P[1] - M[1];
        for (int upper = 0; upper < 2; ++upper) {
            const Point T =
                upper ? calcCircleTangentUpper(M, c.r, P) : calcCircleTangentLower(M, c.r, P);
            const double tx = T[0] - M[0], ty = T[1] - M[1];
            EXPECT_NEAR(std::hypot(tx, ty), c.r, 1e-12);                       // on the circle
            EXPECT_NEAR(tx * (P[0] - T[0]) + ty * (P[1] - T[1]), 0.0, 1e-11);  // radius _|_ tangent
            // upper: counter-clockwise from M->P (positive cross product)
            const double cross = ux * ty - uy * tx;
            EXPECT_TRUE(upper ? cross > 0 : cross < 0) << c.px << " " << c.py;
        }
    }
}

TEST(BezierDistance, TangentPointOfAPointOnTheCircleIsThePointItself) {
    // |P - M| comes out a hair below r, so r / d is a hair above 1.
    const double M[] = {1, 2};
    const double P[] = {2.5326599171468493, -0.5789442759337415};
    for (const Point& T : {calcCircleTangentUpper(M, 3, P), calcCircleTangentLower(M, 3, P)}) {
        ASSERT_FALSE(std::isnan(T[0]));
        ASSERT_FALSE(std::isnan(T[1]));
        EXPECT_NEAR(T[0], P[0], 1e-14);
        EXPECT_NEAR(T[1], P[1], 1e-14);
    }
    const double Q[] = {0, 1};
    const double O[] = {0, 0};
    const Point T = calcCircleTangentUpper(O, 1, Q);
    EXPECT_EQ(T[0], 0.0);
    EXPECT_EQ(T[1], 1.0);
}

}  // namespace
}  // namespace ptk
