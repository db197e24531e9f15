#include "geometry/intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/output.h"
#include "geometry/math_lib.h"

namespace ptk {
namespace {

using XY = std::pair<double, double>;

// A set of plane points (x, y), dimension 2.
PointSet plane(std::initializer_list<XY> pts) {
    PointSet s(static_cast<int>(pts.size()), 2);
    int i = 0;
    for (const XY& p : pts) {
        s[i][0] = p.first;
        s[i][1] = p.second;
        ++i;
    }
    return s;
}

// n points on the x axis at x = 0, 1, ..., n-1. A cubic piece through four
// of them is the axis itself, x = idx - 2 + 3t.
PointSet axis(int n) {
    PointSet s(n, 2);
    for (int i = 0; i < n; ++i) s[i][0] = i;
    return s;
}

// n points of the parabola y = x^2 at x = 0, 1, ..., n-1. A cubic piece
// through four of them is the parabola itself.
PointSet parabola(int n) {
    PointSet s(n, 2);
    for (int i = 0; i < n; ++i) {
        s[i][0] = i;
        s[i][1] = static_cast<double>(i) * i;
    }
    return s;
}

const double kVertical[] = {0.0, 1.0};
const double kHorizontal[] = {1.0, 0.0};

// ---- calcDistanceLinePoint2D ---------------------------------------------

TEST(Intersections, DistanceLinePointIsSignedByTheSideOfTheDirection) {
    struct Case {
        XY a, b, p;
        double want;
    } cases[] = {
        {{0, 0}, {1, 0}, {0, -1}, 1.0},      // right of +x
        {{0, 0}, {1, 0}, {0, 1}, -1.0},      // left of +x
        {{0, 0}, {1, 0}, {7, 0}, 0.0},       // on the line, beyond B
        {{1, 0}, {0, 0}, {0, -1}, -1.0},     // reversed direction flips the sign
        {{2, 2}, {2, 2}, {5, 9}, 0.0},       // A equal to B
        {{1, 1}, {4, 5}, {2.6, -0.2}, 2.0},  // A + 2 * unit right normal (4, -3)/5
        {{1, 1}, {4, 5}, {-0.6, 2.2}, -2.0},
        {{0, 3}, {0, -1}, {-4, 0}, 4.0},  // heading -y, right side is -x
    };
    for (const Case& c : cases) {
        const double A[] = {c.a.first, c.a.second, 0};
        const double B[] = {c.b.first, c.b.second, 0};
        const double P[] = {c.p.first, c.p.second, 0};
        EXPECT_NEAR(calcDistanceLinePoint2D(A, B, P), c.want, 1e-14)
            << "P = (" << c.p.first << ", " << c.p.second << ")";
    }
}

TEST(Intersections, DistanceLinePointReadsOnlyXAndY) {
    const double A[] = {0, 0, 100};
    const double B[] = {1, 0, -50};
    const double P[] = {0, -1, 7};
    EXPECT_EQ(calcDistanceLinePoint2D(A, B, P), 1.0);
    const double C[] = {0, 0, 5};  // A and C differ in z only
    EXPECT_EQ(calcDistanceLinePoint2D(A, C, P), 0.0);
}

// ---- intersectionLineCurve -----------------------------------------------

TEST(Intersections, LineCurveFindsCrossingsKnownInClosedForm) {
    const PointSet ax = axis(10);
    const PointSet pa = parabola(6);
    struct Case {
        const char* what;
        const PointSet* set;
        XY a;
        const double* v;
        int idx;
        XY want;
    } cases[] = {
        {"vertical line through the axis", &ax, {6.2, 3}, kVertical, 2, {6.2, 0}},
        {"walks back along the axis", &ax, {1.3, -1}, kVertical, 7, {1.3, 0}},
        {"y = 2 on the parabola", &pa, {0, 2}, kHorizontal, 2, {std::sqrt(2.0), 2}},
        {"idx 0 starts on the first piece", &pa, {0, 2}, kHorizontal, 0, {std::sqrt(2.0), 2}},
        {"idx n-1 starts on the last piece", &pa, {0, 16}, kHorizontal, 5, {4, 16}},
        {"idx far beyond the list", &pa, {0, 16}, kHorizontal, 1 << 30, {4, 16}},
        {"idx far below the list", &pa, {0, 2}, kHorizontal, -(1 << 30), {std::sqrt(2.0), 2}},
    };
    for (const Case& c : cases) {
        const double A[] = {c.a.first, c.a.second, 0};
        testing::internal::CaptureStderr();
        const Point r = intersectionLineCurve(A, c.v, c.set->view(), c.idx, c.set->size());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        ASSERT_EQ(r.size(), 3u) << c.what;
        EXPECT_NEAR(r[0], c.want.first, 1e-6) << c.what;
        EXPECT_NEAR(r[1], c.want.second, 1e-6) << c.what;
    }
}

TEST(Intersections, LineCurveCrossingAtTheStartParameterNeedsNoStep) {
    // The line x = 1.5 meets the first piece of the axis at t = 0.5 exactly.
    const PointSet ax = axis(4);
    const double A[] = {1.5, 7};
    testing::internal::CaptureStderr();
    const Point r = intersectionLineCurve(A, kVertical, ax.view(), 2, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], 1.5);
    EXPECT_EQ(r[1], 0.0);
}

TEST(Intersections, LineCurveAtAVanishingDerivativeReturnsTheCurrentPoint) {
    // A line parallel to the axis: distance 1 everywhere, derivative 0.
    const PointSet ax = axis(4);
    const double A[] = {0, 1};
    testing::internal::CaptureStderr();
    const Point r = intersectionLineCurve(A, kHorizontal, ax.view(), 2, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#Vanishing derivative.\n ");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], 1.5);
    EXPECT_EQ(r[1], 0.0);
}

TEST(Intersections, LineCurveCutsLongStepsByTens) {
    // x(t) = 108 t^2 - 54 t has x' = 0 at t = 0.25 and x = 0, x' = 54 at the
    // start t = 0.5. The line x = -13500 asks for the step 13500 / 54 = 250;
    // cut to 0.25 it lands on t = 0.25, where the derivative vanishes and the
    // search reports the point there: (x(0.25), y(0.25)) = (-6.75, 0.75).
    const PointSet s = plane({{0, 0}, {-6, 1}, {12, 2}, {54, 3}});
    const double A[] = {-13500, 0};
    testing::internal::CaptureStderr();
    const Point r = intersectionLineCurve(A, kVertical, s.view(), 2, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#Vanishing derivative.\n ");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], -6.75);
    EXPECT_EQ(r[1], 0.75);
}

TEST(Intersections, LineCurveTakesAStepOfExactlyMinusTwoUncut) {
    // On the first piece (x through 0, 54, 6, 6) x(0.5) = 33.375 and
    // x'(0.5) = -162.75; the line x = 33.375 + 2 * -162.75 asks for the step
    // -2.0 exactly. Taken whole, t = 2.5 walks to the next piece at t = 0.5,
    // where x = 216 (t - 0.5)^2 has a vanishing derivative: the result is
    // that piece's point (0, 2.5). A cut step would stay on the first piece.
    const PointSet s = plane({{0, 0}, {54, 1}, {6, 2}, {6, 3}, {54, 4}});
    const double A[] = {33.375 + 2 * -162.75, 0};
    testing::internal::CaptureStderr();
    const Point r = intersectionLineCurve(A, kVertical, s.view(), 2, 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#Vanishing derivative.\n ");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 2.5);
}

TEST(Intersections, LineCurveGivesUpAfterOneHundredAndOneEvaluations) {
    // Steps are held below about 2 in t and the walk moves one piece per
    // step, so a crossing far along the axis takes many evaluations: the
    // line x = 65.05 is met on the 101st evaluation, x = 65.75 would take 102.
    const PointSet ax = axis(400);
    const double near[] = {65.05, 0};
    const Point r = intersectionLineCurve(near, kVertical, ax.view(), 2, 400);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0], 65.05, 1e-7);

    const double far[] = {65.75, 0};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(intersectionLineCurve(far, kVertical, ax.view(), 2, 400).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Intersections, LineCurveFailsWhenTheLineMissesTheCurve) {
    const PointSet ax = axis(6);
    const double beyond[] = {100, 0};
    EXPECT_TRUE(intersectionLineCurve(beyond, kVertical, ax.view(), 2, 6).empty());
    const double before[] = {-3, 0};
    EXPECT_TRUE(intersectionLineCurve(before, kVertical, ax.view(), 4, 6).empty());
}

TEST(Intersections, LineCurveFailsOnANonFiniteStep) {
    // A coordinate that is not a number makes every distance NaN: no step can
    // be cut down to size, and the search ends at once with no result.
    PointSet s = axis(4);
    s[1][0] = NAN;
    const double A[] = {1, 0};
    EXPECT_TRUE(intersectionLineCurve(A, kVertical, s.view(), 2, 4).empty());
    // A distance that overflows gives an infinite step, which no number of
    // cuts by ten brings down.
    const PointSet ax = axis(4);
    const double far[] = {1e300, 0};
    const double v[] = {0, 1e100};
    EXPECT_TRUE(intersectionLineCurve(far, v, ax.view(), 2, 4).empty());
}

TEST(Intersections, LineSearchesWithAZeroDirectionConvergeAtOnce) {
    // The distance to a line without direction is 0.0: taken as converged.
    const PointSet ax = axis(4);
    const double A[] = {9, 9};
    const double zero[] = {0, 0};
    const Point r = intersectionLineCurve(A, zero, ax.view(), 2, 4);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], 1.5);
    const Point b = intesectionLineBezier3(A, zero, ax.view(), 2, 4);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b[0], 0.0);
}

TEST(Intersections, PointListSearchesNeedFourPoints) {
    const PointSet three = axis(3);
    const double A[] = {1, 0};
    const double M[] = {0, 0};
    for (int n : {3, 2, 1, 0, -5}) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(intersectionLineCurve(A, kVertical, three.view(), 2, n).empty()) << n;
        EXPECT_TRUE(intesectionLineBezier3(A, kVertical, three.view(), 2, n).empty()) << n;
        EXPECT_TRUE(intersectionCircleCurve(M, 1, three.view(), 2, 0.5, n, 0, 1).empty()) << n;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << n;
    }
    // Nothing is read: a view of no points at all is fine.
    const ConstSetView none(nullptr, 3);
    EXPECT_TRUE(intersectionLineCurve(A, kVertical, none, 0, 0).empty());
    EXPECT_TRUE(intesectionLineBezier3(A, kVertical, none, 0, 0).empty());
    EXPECT_TRUE(intersectionCircleCurve(M, 1, none, 0, 0.5, 0, 0, 1).empty());
}

// ---- intesectionLineBezier3 ----------------------------------------------

TEST(Intersections, LineBezierUsesTheListPointsAsControlPoints) {
    // Control points (0,0), (1,3), (2,3), (3,0): x = 3t, y = 9t(1-t). The
    // line x = 2 meets it at t = 2/3, y = 2. (The curve through the four
    // points would be somewhere else.)
    const PointSet s = plane({{0, 0}, {1, 3}, {2, 3}, {3, 0}});
    const double A[] = {2, -5};
    testing::internal::CaptureStderr();
    const Point r = intesectionLineBezier3(A, kVertical, s.view(), 2, 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0], 2.0, 1e-9);
    EXPECT_NEAR(r[1], 2.0, 1e-7);
}

TEST(Intersections, LineBezierWalksToTheNextPieceByOneUnit) {
    // Control points on the axis 0..4: the first piece is x = 3t, the next
    // x = 1 + 3t. x = 3.5 is first sought at t = 7/6 and then found on the
    // next piece at t = 5/6.
    const PointSet ax = axis(5);
    const double A[] = {3.5, 0};
    const Point r = intesectionLineBezier3(A, kVertical, ax.view(), 2, 5);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0], 3.5, 1e-9);
    EXPECT_EQ(r[1], 0.0);
}

TEST(Intersections, LineBezierVanishingDerivativeAndMissGiveNoResult) {
    const PointSet ax = axis(4);
    const double parallel[] = {0, 1};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(intesectionLineBezier3(parallel, kHorizontal, ax.view(), 2, 4).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#Vanishing derivative.\n ");

    const double far[] = {100, 0};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(intesectionLineBezier3(far, kVertical, ax.view(), 2, 4).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- intersectionCircleCurve ---------------------------------------------

TEST(Intersections, CircleCurveFindsCrossingsKnownInClosedForm) {
    const PointSet ax = axis(8);
    const PointSet pa = parabola(6);
    struct Case {
        const char* what;
        const PointSet* set;
        XY m;
        double r;
        int idx;
        double t0;
        XY want;
    } cases[] = {
        {"circle about the origin", &ax, {0, 0}, 2.5, 2, 0.5, {2.5, 0}},
        {"(3,4) radius 5 meets the axis at 6", &ax, {3, 4}, 5, 6, 0.5, {6, 0}},
        {"(3,4) radius 5 meets the axis at 0", &ax, {3, 4}, 5, 2, 0.2, {0, 0}},
        {"x^2 + y^2 = 2 meets y = x^2 at (1, 1)", &pa, {0, 0}, std::sqrt(2.0), 2, 0.5, {1, 1}},
        {"idx beyond the list", &ax, {3, 4}, 5, 99, 0.5, {6, 0}},
    };
    for (const Case& c : cases) {
        const double M[] = {c.m.first, c.m.second};
        testing::internal::CaptureStderr();
        const Point r =
            intersectionCircleCurve(M, c.r, c.set->view(), c.idx, c.t0, c.set->size(), 0, 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        ASSERT_EQ(r.size(), 3u) << c.what;
        EXPECT_NEAR(r[0], c.want.first, 1e-6) << c.what;
        EXPECT_NEAR(r[1], c.want.second, 1e-6) << c.what;
    }
}

TEST(Intersections, CircleCurveTakesXAndYFromTheGivenCoordinates) {
    // Points (0, 99, i): with x from coordinate 2 and y from coordinate 0 the
    // curve is the x axis.
    PointSet s(6, 3);
    for (int i = 0; i < 6; ++i) {
        s[i][1] = 99;
        s[i][2] = i;
    }
    const double M[] = {0, 0};
    Point r = intersectionCircleCurve(M, 2.5, s.view(), 2, 0.5, 6, 2, 0);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0], 2.5, 1e-7);
    EXPECT_EQ(r[1], 0.0);
    // A coordinate index outside the points reads 0.0: with x from such an
    // index and y from coordinate 2 the curve is the y axis.
    for (int cx : {3, 1000, -1, -1000}) {
        r = intersectionCircleCurve(M, 2.5, s.view(), 2, 0.5, 6, cx, 2);
        ASSERT_FALSE(r.empty()) << cx;
        EXPECT_EQ(r[0], 0.0) << cx;
        EXPECT_NEAR(r[1], 2.5, 1e-7) << cx;
    }
}

TEST(Intersections, CircleCurveAtAVanishingDerivativeReturnsTheCurrentPoint) {
    // At t0 = 0.5 the axis moves along +x while the centre lies straight above.
    const PointSet ax = axis(4);
    const double M[] = {1.5, 5};
    testing::internal::CaptureStderr();
    const Point r = intersectionCircleCurve(M, 1, ax.view(), 2, 0.5, 4, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#Vanishing derivative.\n ");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], 1.5);
    EXPECT_EQ(r[1], 0.0);
}

TEST(Intersections, CircleCurveGivesUpAfterOneThousandAndOneEvaluations) {
    // The walk moves one piece per step: a circle about (1003.5, 3) with
    // radius 5 meets the axis at 999.5 on the 1001st evaluation; the same
    // circle moved one unit on would be met on the 1002nd.
    const PointSet ax = axis(1200);
    const double near[] = {1003.5, 3};
    const Point r = intersectionCircleCurve(near, 5, ax.view(), 2, 0.5, 1200, 0, 1);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0], 999.5, 1e-6);

    const double far[] = {1004.5, 3};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(intersectionCircleCurve(far, 5, ax.view(), 2, 0.5, 1200, 0, 1).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Intersections, CircleCurveFailsOffTheStartAndOnNonFiniteParameters) {
    const PointSet ax = axis(6);
    struct Case {
        const char* what;
        XY m;
        double r;
        double t0;
    } cases[] = {
        {"circle only before the start of the list", {-10, 0}, 1, 0.5},
        {"start parameter not a number", {2, 0}, 1, NAN},
        {"infinite start parameter", {2, 0}, 1, INFINITY},
        {"radius not a number", {2, 0}, NAN, 0.5},
    };
    for (const Case& c : cases) {
        const double M[] = {c.m.first, c.m.second};
        testing::internal::CaptureStderr();
        EXPECT_TRUE(intersectionCircleCurve(M, c.r, ax.view(), 2, c.t0, 6, 0, 1).empty()) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    }
}

TEST(Intersections, CircleCurveBringsFarParametersBackInOneStep) {
    // Start just past the foot of the centre (4.5, 3) on the axis: the
    // derivative is about 1e-15 and the first step sends t to about 7.5e14.
    // The walk brings it back onto the next piece at once (stepping down one
    // unit at a time would never end in practice) and the search goes on to
    // a crossing of the circle with the axis, at 0.5.
    const PointSet ax = axis(12);
    const double M[] = {4.5, 3};
    const Point r = intersectionCircleCurve(M, 5, ax.view(), 5, 0.5 + 1e-15, 12, 0, 1);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[0], 0.5, 1e-6);
    EXPECT_EQ(r[1], 0.0);
}

// ---- calcIntersection3, H, H_derivate_calculate --------------------------

TEST(Intersections, HIsTheDifferenceOfTwoCubics) {
    // Cubic on 0, 1, 2, 3 is 3s; on 5, 5, 5, 5 it is 5.
    EXPECT_DOUBLE_EQ(H(0, 1, 2, 3, 5, 5, 5, 5, 0.5, 0.9), 1.5 - 5.0);
    // Cubic on 0, 0, 0, 1 is s^3; on 0, 1, 1, 0 it is 3t(1-t).
    EXPECT_DOUBLE_EQ(H(0, 0, 0, 1, 0, 1, 1, 0, 0.5, 0.25), 0.125 - 0.5625);
}

TEST(Intersections, HDerivativesAreTheCurveVelocitiesWithBNegated) {
    // A = (3s, s^3): A'(s) = (3, 3s^2); B = (3t(1-t), 3t): B'(t) = (3 - 6t, 3).
    double dxs = 0, dys = 0, dxt = 0, dyt = 0;
    H_derivate_calculate(0, 0, 1, 0, 2, 0, 3, 1, 0, 0, 1, 1, 1, 2, 0, 3, 0.5, 0.25, &dxs, &dys,
                         &dxt, &dyt);
    EXPECT_DOUBLE_EQ(dxs, 3.0);
    EXPECT_DOUBLE_EQ(dys, 0.75);
    EXPECT_DOUBLE_EQ(dxt, -1.5);
    EXPECT_DOUBLE_EQ(dyt, -3.0);
}

TEST(Intersections, CurveCurveFindsTheParameterOnTheSecondCurve) {
    // A: (0,0) (1,3) (2,3) (3,0), that is (3s, 9s(1-s)); B: the line y = 1,
    // (3t, 1). They meet where 9s(1-s) = 1, at s = t = (1 -+ sqrt(5)/3) / 2.
    const double lo = (1 - std::sqrt(5.0) / 3) / 2;
    const double hi = (1 + std::sqrt(5.0) / 3) / 2;
    struct Case {
        double s, t, want;
    } cases[] = {{0.2, 0.2, lo}, {0.0, 0.3, lo}, {0.8, 0.9, hi}, {1.0, 1.0, hi}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const double t =
            calcIntersection3(0, 0, 1, 3, 2, 3, 3, 0, 0, 1, 1, 1, 2, 1, 3, 1, c.s, c.t);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.s << " " << c.t;
        EXPECT_NEAR(t, c.want, 1e-7) << c.s << " " << c.t;
    }
}

TEST(Intersections, CurveCurveMeetingAtTheStartReturnsItAtOnce) {
    // The diagonals (3s, 3s) and (3t, 3 - 3t) meet at s = t = 0.5.
    testing::internal::CaptureStderr();
    EXPECT_EQ(calcIntersection3(0, 0, 1, 1, 2, 2, 3, 3, 0, 3, 1, 2, 2, 1, 3, 0, 0.5, 0.5), 0.5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Intersections, CurveCurveThatDoNotMeetReportAfterTheBudget) {
    // A runs along the axis from 0 to 3, B up the line x = 5: the lines meet
    // at s = 5/3, outside A. s is held at 1 and t settles at 1/3.
    testing::internal::CaptureStderr();
    const double t = calcIntersection3(0, 0, 1, 0, 2, 0, 3, 0, 5, -1, 5, 0, 5, 1, 5, 2, 0.5, 0.5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "#Newton doesn't converge : n = 1001; s= 1.000000; t=0.333333 \n");
    EXPECT_NEAR(t, 1.0 / 3, 1e-12);
}

TEST(Intersections, CurveCurveSingularStepsLeaveTheParametersAndCount) {
    // Two parallel lines: every Jacobian is singular, every step is zero and
    // reports so; after 1001 steps the search reports its start values.
    std::string want;
    for (int i = 0; i < 1001; ++i) want += "inverse2x2: Matrix is Singular";
    want += "#Newton doesn't converge : n = 1001; s= 0.250000; t=0.750000 \n";
    testing::internal::CaptureStderr();
    const double t = calcIntersection3(0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 1, 1, 2, 1, 3, 1, 0.25, 0.75);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), want);
    EXPECT_EQ(t, 0.75);
}

TEST(Intersections, CurveCurveWithNonNumbersEndsAfterTheBudget) {
    testing::internal::CaptureStderr();
    const double t = calcIntersection3(0, 0, 1, 3, 2, 3, 3, 0, 0, 1, 1, 1, 2, 1, 3, 1, NAN, 0.5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::isnan(t));
    EXPECT_NE(err.find("#Newton doesn't converge : n = 1001; s="), std::string::npos);
}

// The search as it runs without a stop for parameters that are not numbers:
// every one of the 1001 steps.
double fullBudgetIntersection3(const double* c, double s, double t) {
    for (int step = 0; step < 1001; ++step) {
        const double H1 = H(c[0], c[2], c[4], c[6], c[8], c[10], c[12], c[14], s, t);
        const double H2 = H(c[1], c[3], c[5], c[7], c[9], c[11], c[13], c[15], s, t);
        if (std::fabs(H1) < 1e-7 && std::fabs(H2) < 1e-7) return t;
        double dH1_ds, dH2_ds, dH1_dt, dH2_dt;
        H_derivate_calculate(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12],
                             c[13], c[14], c[15], s, t, &dH1_ds, &dH2_ds, &dH1_dt, &dH2_dt);
        double i11, i12, i21, i22;
        inverse2x2(dH1_ds, dH1_dt, dH2_ds, dH2_dt, &i11, &i12, &i21, &i22);
        s = s - (i11 * H1 + i12 * H2);
        t = t - (i21 * H1 + i22 * H2);
        if (t > 1) t = 1.0;
        if (s > 1) s = 1.0;
        if (t < 0) t = 0.0;
        if (s < 0) s = 0.0;
    }
    msg("#Newton doesn't converge : n = %d; s= %lf; t=%lf \n", 1001, s, t);
    return t;
}

// A search that stops once its parameters are no numbers writes and returns
// exactly what the whole budget gives: the same messages (singular steps
// before the stop included), the same t to the bit, NaN signs included.
TEST(Intersections, CurveCurveStopAtNonNumbersChangesNothing) {
    volatile double big = INFINITY;
    const double inf = big;
    // The NaN that arithmetic makes (inf - inf), as where a net divides by
    // zero. Of two NaNs that meet in one operation the result is one of them,
    // and which one depends on how the code was compiled, so NaNs of other
    // signs would compare the compilers of two copies of the search.
    const double nan = big - big;
    // Control values that make numbers, overflows, infinities and NaNs,
    // some of them only after a few steps.
    const double values[] = {0.0, -0.0, 1.0, -2.5, 3.0, 0.3, 1e308, -1e308, 1e-308, inf, -inf, nan};
    const double starts[] = {0.5, 0.0, 1.0, 0.25, nan, inf, -inf};
    std::mt19937 rng(32);
    int stopped = 0;
    for (int round = 0; round < 3000; ++round) {
        double c[16];
        // Mostly ordinary curves with one or two odd values among them.
        for (double& v : c) v = std::uniform_real_distribution<double>(-3, 3)(rng);
        const int odd = 1 + static_cast<int>(rng() % 2);
        for (int k = 0; k < odd; ++k) c[rng() % 16] = values[rng() % std::size(values)];
        const double s0 = starts[rng() % std::size(starts)];
        const double t0 = starts[rng() % std::size(starts)];

        testing::internal::CaptureStderr();
        const double want = fullBudgetIntersection3(c, s0, t0);
        const std::string want_err = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        const double got = calcIntersection3(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                                             c[12], c[13], c[14], c[15], s0, t0);
        const std::string got_err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "round " << round << ": " << got << " " << want;
        ASSERT_EQ(got_err, want_err) << "round " << round;
        if (std::isnan(want)) ++stopped;
    }
    // The table reaches the stop often.
    EXPECT_GT(stopped, 300);
}

}  // namespace
}  // namespace ptk
