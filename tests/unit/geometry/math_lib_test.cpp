// Unit tests of the math library: scalar helpers, plane rotations and angles,
// linear solvers, Bezier curves and interpolation tables, plane geometry and
// root finders. Expected values come from hand solves, closed forms and the
// Bernstein form, never from the code under test.
#include "geometry/math_lib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace ptk {
namespace {

// As a poison value it spreads through arithmetic and fails every EXPECT_NEAR, so a solver that
// reads an entry filled with it, or leaves a result slot holding it, is caught.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// A call such as pt(c.p1).data() inside an argument list is sound because the temporary lives
// until the full expression ends. Keeping such a pointer for a later statement would leave it
// dangling.
Point pt(std::vector<double> c) {
    Point p = allocatePoint(static_cast<int>(c.size()));
    for (size_t i = 0; i < c.size(); i++) p[i] = c[i];
    return p;
}

// ---- Scalar helpers ----------------------------------------------------

TEST(ScalarHelpers, SignAbsSquare) {
    struct Case {
        double x;
        int sign;
        double abs, sqr;
    };
    // The subnormal 1e-310 still has sign 1, while its square underflows to exactly 0, so the sign
    // cannot be taken from the square. The square of -kInf is +kInf.
    const Case cases[] = {
        {2.5, 1, 2.5, 6.25}, {-3, -1, 3, 9}, {0.0, 0, 0.0, 0.0},
        {1e-310, 1, 1e-310, 0.0}, {-kInf, -1, kInf, kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signum(c.x), c.sign) << c.x;
        EXPECT_EQ(myabs(c.x), c.abs) << c.x;
        EXPECT_EQ(mysqr(c.x), c.sqr) << c.x;
    }
    // -0.0 is not below 0: sign 0 and the value passes through unchanged.
    EXPECT_EQ(signum(-0.0), 0);
    // signbit is needed here because -0.0 == 0.0 is true, so EXPECT_EQ could not tell whether the
    // sign of zero was kept.
    EXPECT_TRUE(std::signbit(myabs(-0.0)));
    // Comparisons with NaN are false on both sides, so it counts as neither positive nor negative
    // and gets sign 0.
    EXPECT_EQ(signum(kNaN), 0);
    EXPECT_TRUE(std::isnan(myabs(kNaN)));
}

// ---- Plane rotations and angles ----------------------------------------

TEST(RotatePoint2D, ClockwiseByCosineAndSine) {
    // The third coordinate must still be 5 afterwards, since the rotation may change just the
    // first two. With cosine 0 and sine 1, (1, 0) makes a clockwise quarter turn to (0, -1).
    Point p = pt({1, 0, 5});
    rotatePoint2D(p.data(), 0.0, 1.0);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[1], -1.0);
    EXPECT_EQ(p[2], 5.0);

    for (double w : {0.3, -2.0, 3.0}) {
        Point q = pt({2, -1});
        rotatePoint2D(q.data(), std::cos(w), std::sin(w));
        // Clockwise turn by w: the rotation matrix of -w.
        EXPECT_NEAR(q[0], std::cos(-w) * 2 - std::sin(-w) * -1, 1e-15);
        EXPECT_NEAR(q[1], std::sin(-w) * 2 + std::cos(-w) * -1, 1e-15);
    }
}

// The angle returned lies opposite the first side. For sides 3, 4, 5 the cosine is (16 + 25 - 9) /
// (2 * 4 * 5) = 0.8. If either of the other two sides is 0 the quotient has no value, and the
// result is defined as 0.
TEST(CalcAngle, LawOfCosines) {
    struct Case {
        double a, b, c, want;
    };
    const Case cases[] = {
        {3, 4, 5, std::acos(0.8)},
        {5, 3, 4, kPi / 2},
        {1, 1, 1, kPi / 3},
        {1, 0, 5, 0.0},  // degenerate sides
        {1, 5, 0, 0.0},
        {0, 2, 2, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(calcAngle(c.a, c.b, c.c), c.want, 1e-15);
    EXPECT_NEAR(calcAngle(3, 4, 5), 0.6435011087932844, 1e-15);
}

TEST(CalcAngle, FlatTrianglesDoNotGiveNaN) {
    struct Case {
        double a, b, c, want;
    };
    // Sides of flat triangles whose cosine rounds just outside [-1, 1].
    const Case cases[] = {{5.1, 7.7, 2.6, 0.0}, {12.8, 8.4, 4.4, kPi}};
    // In both cases one side is the sum of the other two: 7.7 = 5.1 + 2.6 puts the cosine at 1,
    // and 12.8 = 8.4 + 4.4 puts it at -1. The rounded quotient must be limited to [-1, 1] before
    // acos, which gives NaN outside that range.
    for (const Case& c : cases) {
        // The quotient is formed here in the test as well, to prove that these sides really round
        // past 1. Other sides, or another order of operations, could land inside the range and the
        // test would then check nothing.
        const double raw = (c.b * c.b + c.c * c.c - c.a * c.a) / (c.b * 2.0 * c.c);
        ASSERT_GT(std::fabs(raw), 1.0);  // the case is a real one
        EXPECT_EQ(calcAngle(c.a, c.b, c.c), c.want);
    }
}

TEST(AngleBetweenPoints, AtTheFirstPoint) {
    struct Case {
        std::vector<double> p1, p2, p3;
        int dim;
        double want;
    };
    // Height of the equilateral triangle with side 1, so (0.5, h) lies at distance 1 from the
    // origin, 60 degrees above the x axis.
    const double h = std::sqrt(3.0) / 2;
    // The angle is measured at p1, between the directions to p2 and p3. When either of them
    // coincides with p1 there is no direction, and the result is 0, which a caller cannot tell
    // from two equal directions.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, 2, kPi / 2},
        {{0, 0}, {1, 0}, {0.5, h}, 2, kPi / 3},
        {{0, 0}, {1, 0}, {-1, 0}, 2, kPi},
        {{0, 0, 0}, {0, 0, 2}, {3, 0, 0}, 3, kPi / 2},
        {{1, 1}, {1, 1}, {4, 5}, 2, 0.0},  // p1 coincides with p2
        {{1, 1}, {4, 5}, {1, 1}, 2, 0.0},  // p1 coincides with p3
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(calcAngleBetweenPoints(pt(c.p1).data(), pt(c.p2).data(), pt(c.p3).data(), c.dim),
                    c.want, 1e-15);
    }
}

TEST(AngleBetweenPoints2, AgainstThePositiveYAxis) {
    struct Case {
        std::vector<double> p1, p2;
        double want;
    };
    // A diagonal such as (1, 1) to (0, 2) rises by 1 over a length of sqrt(2), hence pi/4 on
    // either side of the axis. A horizontal segment gives 0 and not pi/2, so the result jumps
    // there and must not be used as a continuous angle.
    const Case cases[] = {
        {{0, 0}, {0, 3}, 0.0},
        {{0, 0}, {0, -2}, kPi},
        {{0, 0}, {1, 1}, kPi / 4},
        {{1, 1}, {0, 2}, kPi / 4},   // only the rise counts, not the side
        {{0, 0}, {5, 0}, 0.0},       // horizontal: a side of length 0
        {{2, 2}, {2, 2}, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(calcAngleBetweenPoints2(pt(c.p1).data(), pt(c.p2).data()), c.want, 1e-15);
    }
}

TEST(LineAngle, InclinationFromTheRise) {
    struct Case {
        std::vector<double> a, b;
        int dim;
        double want;
    };
    // The sign follows the rise and the range is -pi/2 to pi/2: (1, 1) and (-1, 1) both give pi/4,
    // so the quadrant is lost. In three dimensions the rise is compared with the full length, as
    // in 1 / sqrt(2) for (0, 1, 1). Equal points give 0.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 2, 0.0},
        {{0, 0}, {0, -3}, 2, -kPi / 2},
        {{0, 0}, {1, 1}, 2, kPi / 4},
        {{0, 0}, {-1, 1}, 2, kPi / 4},
        {{0, 0}, {2, 0}, 2, 0.0},
        {{0, 0, 0}, {0, 1, 1}, 3, kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(calculateLineAngle(pt(c.a).data(), pt(c.b).data(), c.dim), c.want, 1e-15);
    }
}

// ---- Small linear solvers ----------------------------------------------

// Multiplies the n x n row-major A with solution j of X.
std::vector<double> times(const std::vector<double>& A, const std::vector<double>& X, int j, int n) {
    // Solution j occupies n consecutive entries of X starting at j * n, so each solution is a row
    // of X and not a column. The right-hand sides in B are stored the same way.
    std::vector<double> r(n, 0.0);
    for (int i = 0; i < n; i++)
        for (int c = 0; c < n; c++) r[i] += A[i * n + c] * X[j * n + c];
    return r;
}

TEST(SolveGEV, HandSolvedSystems) {
    // m is the number of right-hand sides and n the number of unknowns; B and want hold m blocks
    // of n values each. The third system checks as 2*1 + 2 + 3 = 7, 1 + 3*2 + 2*3 = 13 and 1 = 1
    // for the solution (1, 2, 3).
    struct Case {
        int m, n;
        std::vector<double> A, B, want;
    };
    const Case cases[] = {
        // Needs the row exchange.
        {1, 2, {0, 1, 1, 0}, {1, 2}, {2, 1}},
        // Identity right-hand sides: the columns of the inverse.
        {3, 3, {2, 0, 0, 0, 4, 0, 0, 0, 8}, {1, 0, 0, 0, 1, 0, 0, 0, 1},
         {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}},
        // x = (1, 2, 3) and x = (-1, 0, 2) by hand.
        {2, 3, {2, 1, 1, 1, 3, 2, 1, 0, 0}, {7, 13, 1, 0, 3, -1}, {1, 2, 3, -1, 0, 2}},
        // Triangular with a zero on the diagonal start: x = (1, 1, 1).
        {1, 3, {0, 0, 1, 0, 1, 1, 1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Starting from NaN makes an entry that the solver leaves unwritten fail the comparison
        // below.
        std::vector<double> X(c.m * c.n, kNaN);
        ASSERT_EQ(solveGEV(c.A.data(), c.B.data(), X.data(), c.m, c.n), 1);
        for (size_t i = 0; i < X.size(); i++) EXPECT_NEAR(X[i], c.want[i], 1e-15) << i;
    }
}

TEST(SolveGEV, SizesBeyondFourAndEight) {
    // Storage follows the arguments: 5 unknowns and 9 right-hand sides.
    const int n = 5, m = 9;
    // The formula is not symmetric (row 0, column 1 holds 1/3, row 1, column 0 holds 1/2), so
    // mixing up rows and columns would show. Adding 2 on the diagonal makes it outweigh the rest
    // of each row, which keeps the system regular and well conditioned.
    std::vector<double> A(n * n);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) A[r * n + c] = 1.0 / (1 + r + 2 * c) + (r == c ? 2.0 : 0.0);
    std::vector<double> B(m * n);
    for (int j = 0; j < m; j++)
        for (int i = 0; i < n; i++) B[j * n + i] = std::sin(1.0 + j * n + i);
    const std::vector<double> A0 = A, B0 = B;
    std::vector<double> X(m * n);
    ASSERT_EQ(solveGEV(A.data(), B.data(), X.data(), m, n), 1);
    EXPECT_EQ(A, A0);  // arguments are only read
    EXPECT_EQ(B, B0);
    for (int j = 0; j < m; j++) {
        // No solution is known beforehand for this system, so each one is put back into the
        // equations and must reproduce its right-hand side.
        const std::vector<double> r = times(A, X, j, n);
        for (int i = 0; i < n; i++) EXPECT_NEAR(r[i], B[j * n + i], 1e-14);
    }
}

TEST(SolveGEV, SmallPivotFailsAndLeavesXAlone) {
    struct Case {
        int n;
        std::vector<double> A;
    };
    // The limit applies to the best pivot of a column at every elimination step, not just the
    // first. For rows (1, 2) and (2, 4) the first pivot is 2, and what remains of the other row is
    // 2 - 0.5 * 4 = 0. The third system fails at its second column.
    const Case cases[] = {
        {2, {1e-21, 1, -1e-21, 1}},       // first column tiny
        {2, {1, 2, 2, 4}},                // singular
        {3, {1, 0, 0, 0, 1e-21, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<double> B(c.n, 1.0);
        // 42 stands for a result the caller already had. It must survive even when the failure
        // shows up after some elimination steps, so a partial solution may not reach X.
        std::vector<double> X(c.n, 42.0);
        EXPECT_EQ(solveGEV(c.A.data(), B.data(), X.data(), 1, c.n), 0);
        for (double x : X) EXPECT_EQ(x, 42.0);
    }
    // A pivot of exactly 1e-20 is still accepted.
    const double A[] = {1e-20};
    const double B[] = {1e-20};
    double X[] = {0};
    EXPECT_EQ(solveGEV(A, B, X, 1, 1), 1);
    EXPECT_EQ(X[0], 1.0);
}

TEST(SolveGEV, EqualPivotsKeepTheEarlierRow) {
    // Both rows have 1 in the first column. With row 0 as pivot row, hand
    // elimination gives x1 = (b1 - b0) / (a11 - a01), x0 = b0 - a01*x1; with
    // row 1 it would be x0 = b1 - a11*x1, which rounds differently here.
    const double a01 = -0.5, a11 = 0.1, b0 = -0.3, b1 = 0.2;
    const double x1 = (b1 - b0) / (a11 - a01);
    const double viaRow0 = b0 - a01 * x1;
    const double viaRow1 = b1 - a11 * x1;
    // Guards the test itself: should both routes round to the same number, the comparison with
    // viaRow0 below could no longer tell which row served as pivot.
    ASSERT_NE(viaRow0, viaRow1);
    const double A[] = {1, a01, 1, a11};
    const double B[] = {b0, b1};
    double X[2];
    ASSERT_EQ(solveGEV(A, B, X, 1, 2), 1);
    EXPECT_EQ(X[1], x1);
    EXPECT_EQ(X[0], viaRow0);
    // The same with the rows' signs flipped: magnitudes decide.
    const double A2[] = {-1, -a01, 1, a11};
    // The right-hand side changes sign together with its row, so the solution stays the same.
    // Comparing signed values would now prefer the 1 of row 1 over the -1 of row 0; comparing
    // magnitudes still sees a tie and keeps row 0.
    const double B2[] = {-b0, b1};
    ASSERT_EQ(solveGEV(A2, B2, X, 1, 2), 1);
    EXPECT_EQ(X[1], x1);
    EXPECT_EQ(X[0], viaRow0);
}

TEST(SolveGEVTridiagonal, ThomasElimination) {
    // (1, 4, 1) rows with solution (1, 2, 3, 4); the outer couplings are NaN
    // to show they are not read.
    std::vector<TridiagonalRow> rows = {{kNaN, 4, 1}, {1, 4, 1}, {1, 4, 1}, {1, 4, kNaN}};
    // A row holds the coupling to the previous unknown, the diagonal and the coupling to the next
    // one. The right-hand side follows from that: 4*1 + 2 = 6, 1 + 4*2 + 3 = 12, 2 + 4*3 + 4 = 18
    // and 3 + 4*4 = 19. The solution replaces these values in d.
    std::vector<double> d = {6, 12, 18, 19};
    ASSERT_EQ(solveGEVTridiagonal(4, rows.data(), d.data()), 1);
    const double want[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; i++) EXPECT_NEAR(d[i], want[i], 1e-15);
    // The rows keep the multipliers and reduced diagonals.
    EXPECT_EQ(rows[1][0], 0.25);
    // The multiplier is 1/4 = 0.25 and the reduced diagonal 4 - 0.25 * 1 = 3.75. Because the rows
    // are overwritten like this, they must be filled again before another solve.
    EXPECT_EQ(rows[1][1], 3.75);

    // One equation: a division.
    TridiagonalRow one[] = {{kNaN, 4, kNaN}};
    double d1[] = {3};
    ASSERT_EQ(solveGEVTridiagonal(1, one, d1), 1);
    EXPECT_EQ(d1[0], 0.75);
}

TEST(SolveGEVTridiagonal, ZeroPivotAndEmptySystem) {
    // The matrix (0 1; 1 4) is regular and an exchange of its rows would solve it. The expected 0
    // therefore records that this solver does no pivoting, and that a 0 result does not prove the
    // matrix singular.
    std::vector<TridiagonalRow> rows = {{0, 0, 1}, {1, 4, 1}};
    std::vector<double> d = {1, 2};
    EXPECT_EQ(solveGEVTridiagonal(2, rows.data(), d.data()), 0);

    // The reduced last diagonal is exactly 0: rows (1 1), (1 1).
    std::vector<TridiagonalRow> rows2 = {{0, 1, 1}, {1, 1, 0}};
    std::vector<double> d2 = {1, 2};
    EXPECT_EQ(solveGEVTridiagonal(2, rows2.data(), d2.data()), 0);

    // A system without equations counts as a failure, not as trivially solved, and neither the
    // rows nor the right-hand side may be touched.
    for (int n : {0, -1}) {
        TridiagonalRow r[] = {{7, 7, 7}};
        double dd[] = {7};
        EXPECT_EQ(solveGEVTridiagonal(n, r, dd), 0);
        EXPECT_EQ(dd[0], 7);
        EXPECT_EQ(r[0], (TridiagonalRow{7, 7, 7}));
    }
}

TEST(SolveGEVTridiagonal2, InteriorUnknownsOnly) {
    // n = 3: one interior equation.
    std::vector<TridiagonalRow> rows = {{kNaN, kNaN, kNaN}, {kNaN, 4, kNaN}, {kNaN, kNaN, kNaN}};
    // The single equation is 4 * x = 2. The end values -7 and -9 must neither change nor enter the
    // result: a caller with fixed ends has to move their share to the right-hand side beforehand.
    std::vector<double> d = {-7, 2, -9};
    ASSERT_EQ(solveGEVTridiagonal2(3, rows.data(), d.data()), 1);
    EXPECT_EQ(d[0], -7);
    EXPECT_EQ(d[1], 0.5);
    EXPECT_EQ(d[2], -9);

    // n = 5: unknowns 1..3 of the (1, 4, 1) system with solution (1, 2, 3);
    // rows[1][0] and rows[3][2] couple to the fixed ends and are not read.
    std::vector<TridiagonalRow> rows5 = {
        {kNaN, kNaN, kNaN}, {kNaN, 4, 1}, {1, 4, 1}, {1, 4, kNaN}, {kNaN, kNaN, kNaN}};
    // The interior equations give 4*1 + 2 = 6, 1 + 4*2 + 3 = 12 and 2 + 4*3 = 14. The 100 and 200
    // at the ends are large enough that mixing them in would be obvious.
    std::vector<double> d5 = {100, 6, 12, 14, 200};
    ASSERT_EQ(solveGEVTridiagonal2(5, rows5.data(), d5.data()), 1);
    EXPECT_EQ(d5[0], 100);
    EXPECT_EQ(d5[4], 200);
    const double want[] = {1, 2, 3};
    for (int i = 0; i < 3; i++) EXPECT_NEAR(d5[i + 1], want[i], 1e-15);
}

TEST(SolveGEVTridiagonal2, ZeroPivotAndTooFewEquations) {
    // The unknowns are 1 and 2, with the matrix (0 1; 1 1). It is regular, but its first pivot is
    // 0, and as in the full solver no rows are exchanged.
    std::vector<TridiagonalRow> rows = {{0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 0, 0}};
    std::vector<double> d = {0, 1, 1, 0};
    EXPECT_EQ(solveGEVTridiagonal2(4, rows.data(), d.data()), 0);

    // With n of 2 or less there is no unknown between the two ends. This returns 0 and leaves the
    // storage as it was.
    for (int n : {2, 1, 0}) {
        TridiagonalRow r[] = {{7, 7, 7}, {7, 7, 7}};
        double dd[] = {7, 7};
        EXPECT_EQ(solveGEVTridiagonal2(n, r, dd), 0);
        EXPECT_EQ(dd[0], 7);
        EXPECT_EQ(dd[1], 7);
        EXPECT_EQ(r[1], (TridiagonalRow{7, 7, 7}));
    }
}

TEST(Inverse2x2, RegularAndSingular) {
    double ia, ib, ic, id;
    testing::internal::CaptureStderr();
    // The determinant is 1*4 - 2*3 = -2, so the inverse is (4, -2; -3, 1) divided by -2. The
    // results are exact in binary, which permits EXPECT_EQ.
    inverse2x2(1, 2, 3, 4, &ia, &ib, &ic, &id);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ia, -2);
    EXPECT_EQ(ib, 1);
    EXPECT_EQ(ic, 1.5);
    EXPECT_EQ(id, -0.5);

    // Times the matrix: the identity.
    const double a = 0.3, b = -1.7, c = 2.5, d = 0.9;
    inverse2x2(a, b, c, d, &ia, &ib, &ic, &id);
    EXPECT_NEAR(ia * a + ib * c, 1, 1e-15);
    EXPECT_NEAR(ia * b + ib * d, 0, 1e-15);
    EXPECT_NEAR(ic * a + id * c, 0, 1e-15);
    EXPECT_NEAR(ic * b + id * d, 1, 1e-15);

    testing::internal::CaptureStderr();
    // The determinant is 4 - 4 = 0. The four outputs still hold the nonzero inverse of the
    // previous call, so the zeros expected below prove that they are written in the singular case
    // too.
    inverse2x2(1, 2, 2, 4, &ia, &ib, &ic, &id);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "inverse2x2: Matrix is Singular");
    EXPECT_EQ(ia, 0.0);
    EXPECT_EQ(ib, 0.0);
    EXPECT_EQ(ic, 0.0);
    EXPECT_EQ(id, 0.0);
}

// ---- Bezier curves -----------------------------------------------------

double binomial(int n, int k) {
    // After step i, r is the binomial coefficient of n - k + i over i, a whole number, so each
    // division is exact at these sizes. For n = 4, k = 2 it runs 1, 3, 3 * 4 / 2 = 6. The table
    // test below relies on this when it casts the result to an integer.
    double r = 1;
    for (int i = 1; i <= k; i++) r = r * (n - k + i) / i;
    return r;
}

// The Bernstein form of a Bezier curve of any degree.
double bernstein(const std::vector<double>& p, double t) {
    const int d = static_cast<int>(p.size()) - 1;
    double sum = 0;
    // pow(0, 0) is 1, so the sum also holds at t = 0 and t = 1, where one single term remains. The
    // exponents are whole numbers, so parameters outside [0, 1] work as well.
    for (int j = 0; j <= d; j++) sum += binomial(d, j) * std::pow(t, j) * std::pow(1 - t, d - j) * p[j];
    return sum;
}

TEST(Bezier, EvaluationMatchesBernsteinForm) {
    const std::vector<std::vector<double>> controls = {
        {0, 1, 2, 3}, {1, -2, 5, 0.5}, {-3, 7, 7, -3}, {2, 2, 2, 2}};
    // The last two parameters lie outside [0, 1]. The functions must continue the polynomial there
    // and not clamp t to the ends.
    const double ts[] = {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0, -0.5, 1.5};
    for (const auto& p : controls) {
        const std::vector<double> q(p.begin(), p.begin() + 3);
        const std::vector<double> l(p.begin(), p.begin() + 2);
        for (double t : ts) {
            EXPECT_NEAR(calcBezierCurveOfDegree1(p[0], p[1], t), bernstein(l, t), 1e-13);
            EXPECT_NEAR(calcBezierCurveOfDegree2(p[0], p[1], p[2], t), bernstein(q, t), 1e-13);
            EXPECT_NEAR(calcBezierCurveOfDegree2_Horner(p[0], p[1], p[2], t), bernstein(q, t), 1e-13);
            EXPECT_NEAR(calcBezierCurveOfDegree3(p[0], p[1], p[2], p[3], t), bernstein(p, t), 1e-13);
            EXPECT_NEAR(calcBezierCurveOfDegree3_Horner(p[0], p[1], p[2], p[3], t), bernstein(p, t),
                        1e-13);
        }
    }
}

TEST(Bezier, DerivativesMatchTheDifferentiatedBernsteinForm) {
    const std::vector<std::vector<double>> controls = {{0, 1, 2, 3}, {1, -2, 5, 0.5}, {-3, 7, 7, -3}};
    for (const auto& p : controls) {
        EXPECT_EQ(deriveBezierCurveOfDegree1(p[0], p[1]), p[1] - p[0]);
        for (double t : {0.0, 0.2, 0.5, 0.8, 1.0, 2.0}) {
            const double s = 1 - t;
            // The derivative of a Bezier curve is its degree times the curve, one degree lower,
            // through the differences of neighbouring control values. The cubic below applies the
            // same rule with the weights s*s, 2*t*s and t*t.
            const double d2 = 2 * (s * (p[1] - p[0]) + t * (p[2] - p[1]));
            const double d3 =
                3 * (s * s * (p[1] - p[0]) + 2 * t * s * (p[2] - p[1]) + t * t * (p[3] - p[2]));
            EXPECT_NEAR(deriveBezierCurveOfDegree2(p[0], p[1], p[2], t), d2, 1e-13);
            EXPECT_NEAR(deriveBezierCurveOfDegree3(p[0], p[1], p[2], p[3], t), d3, 1e-13);
            EXPECT_EQ(deriveTwiceBezierCurveOfDegree2(p[0], p[1], p[2], t),
                      2 * (p[2] - 2 * p[1] + p[0]));
        }
    }
}

TEST(Bezier, KnownValues) {
    // Evenly spaced control values 0, 1, 2, 3 reduce the cubic to 3t, which is 1.5 at the middle
    // and has slope 3 at any parameter, even at 4.
    EXPECT_EQ(calcBezierCurveOfDegree3(0, 1, 2, 3, 0.5), 1.5);
    for (double t : {0.0, 0.3, 0.5, 1.0, 4.0}) EXPECT_EQ(deriveBezierCurveOfDegree3(0, 1, 2, 3, t), 3.0);
    EXPECT_EQ(calcBezierCurveOfDegree2(0, 1, 0, 0.5), 0.5);
    EXPECT_EQ(deriveBezierCurveOfDegree2(0, 1, 0, 0.5), 0.0);
    // The curve 2t(1 - t) has the constant second derivative -4. A NaN parameter giving the same
    // value shows that t does not enter the calculation.
    for (double t : {0.0, 0.5, kNaN}) EXPECT_EQ(deriveTwiceBezierCurveOfDegree2(0, 1, 0, t), -4.0);
}

TEST(Bezier, EndPointsOfTheParameterRange) {
    const std::vector<std::vector<double>> controls = {
        {0.1, 0.7, -0.3, 0.9}, {2.5, -1.25, 3.1, -2.9}, {1.0 / 3.0, 2.0 / 3.0, 0.2, 0.45}};
    // The distance to the next double differs above and below a power of two, so the larger of the
    // two is taken as the allowed error.
    auto within1ulp = [](double got, double want) {
        const double ulp = std::max(std::nextafter(want, kInf) - want, want - std::nextafter(want, -kInf));
        EXPECT_LE(std::fabs(got - want), ulp) << got;
    };
    for (const auto& p : controls) {
        EXPECT_EQ(calcBezierCurveOfDegree1(p[0], p[1], 0.0), p[0]);
        EXPECT_EQ(calcBezierCurveOfDegree2(p[0], p[1], p[2], 0.0), p[0]);
        EXPECT_EQ(calcBezierCurveOfDegree3(p[0], p[1], p[2], p[3], 0.0), p[0]);
        EXPECT_EQ(calcBezierCurveOfDegree2_Horner(p[0], p[1], p[2], 0.0), p[0]);
        EXPECT_EQ(calcBezierCurveOfDegree3_Horner(p[0], p[1], p[2], p[3], 0.0), p[0]);
        // At t = 1 the lerps end in p + (q - p), which may miss q by a bit.
        within1ulp(calcBezierCurveOfDegree1(p[0], p[1], 1.0), p[1]);
        within1ulp(calcBezierCurveOfDegree2(p[0], p[1], p[2], 1.0), p[2]);
        within1ulp(calcBezierCurveOfDegree3(p[0], p[1], p[2], p[3], 1.0), p[3]);
        // The Horner forms are held to the exact end value here, a stricter demand than on the
        // repeated lerps. Rearranging their terms may be equal on paper and still break this.
        EXPECT_EQ(calcBezierCurveOfDegree2_Horner(p[0], p[1], p[2], 1.0), p[2]);
        EXPECT_EQ(calcBezierCurveOfDegree3_Horner(p[0], p[1], p[2], p[3], 1.0), p[3]);
    }
}

// ---- Interpolation tables ----------------------------------------------

TEST(InterpBlend, RowsAreTheExactInverseOfTheCollocationMatrix) {
    // The table is indexed by the number of points, and a curve through fewer than two points has
    // no entry. Code that looks up a table has to check for null first.
    EXPECT_EQ(InterpBlend[0], nullptr);
    EXPECT_EQ(InterpBlend[1], nullptr);
    for (int n = 2; n <= 9; n++) {
        ASSERT_NE(InterpBlend[n], nullptr);
        const int d = n - 1;
        // Collocation matrix scaled by d^d to integers:
        // M[j][k] * d^d = C(d, k) * j^k * (d - j)^(d - k).
        auto scaledM = [&](int j, int k) {
            // The two loops multiply zero times when the exponent is 0, which gives 0^0 = 1 as the
            // end points need. For d = 2 and j = k = 1 the value is 2 * 1 * 1 = 2, and 2 / 4 = 0.5
            // is the middle weight at t = 1/2. Working in integers leaves no rounding that could
            // hide a wrong table entry.
            int64_t v = static_cast<int64_t>(binomial(d, k));
            for (int e = 0; e < k; e++) v *= j;
            for (int e = 0; e < d - k; e++) v *= d - j;
            return v;
        };
        int64_t dPowD = 1;
        for (int e = 0; e < d; e++) dPowD *= d;
        for (int i = 0; i < n; i++) {
            // A row starts with its common denominator, followed by n numerators. Control value i
            // is the sum of numerator j + 1 times point j, divided by that denominator.
            const int* row = InterpBlend[n][i];
            const int D = row[0];
            ASSERT_GT(D, 0);
            // (inverse * M)[i][k] = delta(i, k), exactly in integers.
            for (int k = 0; k < n; k++) {
                int64_t sum = 0;
                for (int j = 0; j < n; j++) sum += static_cast<int64_t>(row[j + 1]) * scaledM(j, k);
                EXPECT_EQ(sum, i == k ? static_cast<int64_t>(D) * dPowD : 0)
                    << "n " << n << " row " << i << " column " << k;
            }
            // The least common denominator: the fraction row is reduced.
            int g = D;
            int total = 0;
            for (int j = 0; j < n; j++) {
                g = std::gcd(g, row[j + 1]);
                // The numerators must add up to the denominator, because points that all have the
                // same value need control values of that same value.
                total += row[j + 1];
            }
            EXPECT_EQ(g, 1) << "n " << n << " row " << i;
            EXPECT_EQ(total, D) << "n " << n << " row " << i;
            // Row n-1-i is row i reversed.
            const int* mirror = InterpBlend[n][n - 1 - i];
            EXPECT_EQ(mirror[0], D);
            // Numerator j + 1 of one row meets numerator n - j of the other, so the denominator at
            // index 0 stays out of the reversal. The symmetry holds because running through the
            // points backwards just reverses the control values.
            for (int j = 0; j < n; j++) EXPECT_EQ(mirror[j + 1], row[n - j]);
        }
    }
}

TEST(InterpBlend, KnownRows) {
    const int n4row1[] = {6, -5, 18, -9, 2};
    const int n5row2[] = {18, 13, -64, 120, -64, 13};
    const int n6row1[] = {60, -77, 300, -300, 200, -75, 12};
    for (int j = 0; j < 5; j++) EXPECT_EQ(InterpBlend[4][1][j], n4row1[j]);
    for (int j = 0; j < 6; j++) EXPECT_EQ(InterpBlend[5][2][j], n5row2[j]);
    for (int j = 0; j < 7; j++) EXPECT_EQ(InterpBlend[6][1][j], n6row1[j]);
    // The two entries are mirror images: row 3 of 8 pairs with row 8 - 1 - 3 = 4, and the last
    // numerator with the first.
    EXPECT_EQ(InterpBlend[8][3][8], 28636);
    EXPECT_EQ(InterpBlend[8][4][1], 28636);
    const int denominators9[] = {1, 840, 8820, 17640, 22050, 17640, 8820, 840, 1};
    for (int i = 0; i < 9; i++) EXPECT_EQ(InterpBlend[9][i][0], denominators9[i]);
}

TEST(BzrCrvInterp, CubicThroughFourPoints) {
    // y = (3t)^3 at t = 0, 1/3, 2/3, 1: the control values 0, 0, 0, 27.
    PointSet P = allocatePoints(4, 2);
    PointSet Q = allocatePoints(4, 3);
    const double ys[] = {0, 1, 8, 27};
    for (int i = 0; i < 4; i++) {
        // The first coordinate is a decoy. Had the function read it instead of coordinate 1, the
        // expected control values could not come out.
        P[i][0] = 100 + i;
        P[i][1] = ys[i];
        Q[i][0] = Q[i][2] = -1;
        Q[i][1] = 5;
    }
    // Arguments are the target set and its coordinate, then the source set, the number of points
    // and the source coordinate. The two coordinate indices are independent. Control value 1 works
    // out as (-5*0 + 18*1 - 9*8 + 2*27) / 6 = 0.
    BzrCrvInterp(Q, 2, P, 4, 1);
    const double want[] = {0, 0, 0, 27};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(Q[i][2], want[i]) << i;
        EXPECT_EQ(Q[i][0], -1);  // other coordinates untouched
        EXPECT_EQ(Q[i][1], 5);
    }
    EXPECT_NEAR(calcBezierCurveOfDegree3(Q[0][2], Q[1][2], Q[2][2], Q[3][2], 1.0 / 3.0), 1.0, 1e-14);
    EXPECT_NEAR(calcBezierCurveOfDegree3(Q[0][2], Q[1][2], Q[2][2], Q[3][2], 2.0 / 3.0), 8.0, 1e-14);
}

TEST(BzrCrvInterp, EveryTableInterpolates) {
    for (int n = 2; n <= 9; n++) {
        PointSet P = allocatePoints(n, 1);
        PointSet Q = allocatePoints(n, 1);
        for (int i = 0; i < n; i++) P[i][0] = std::cos(1.0 + 0.7 * i) * 3;
        BzrCrvInterp(Q, 0, P, n, 0);
        std::vector<double> control(n);
        for (int i = 0; i < n; i++) control[i] = Q[i][0];
        // The curve starts and ends in the first and last point, so these control values are plain
        // copies and are compared exactly.
        EXPECT_EQ(control.front(), P[0][0]);
        EXPECT_EQ(control.back(), P[n - 1][0]);
        for (int i = 0; i < n; i++) {
            // Point i belongs to the parameter i / (n - 1). The tables are valid for this even
            // spacing alone, so points measured at other parameters would not be met.
            EXPECT_NEAR(bernstein(control, static_cast<double>(i) / (n - 1)), P[i][0], 1e-11)
                << "n " << n << " point " << i;
        }
    }
}

TEST(BzrCrvInterp, SizesWithoutTableWriteNothing) {
    // There is room for 12 points, more than the largest size tried below, so a write that should
    // not happen lands in the array and is seen.
    PointSet P = allocatePoints(12, 1);
    PointSet Q = allocatePoints(12, 1);
    for (int i = 0; i < 12; i++) {
        P[i][0] = i + 1;
        Q[i][0] = -7;
    }
    for (int n : {-1, 0, 1, 10, 11}) {
        BzrCrvInterp(Q, 0, P, n, 0);
        for (int i = 0; i < 12; i++) EXPECT_EQ(Q[i][0], -7) << "n " << n;
    }
}

// ---- Plane geometry ----------------------------------------------------

TEST(Orientation, LeftOfTheDirectedLine) {
    struct Case {
        std::vector<double> a, b, c;
        int dim;
        int want;
    };
    // There is no third result for points on the line: they count as -1, and so does every C when
    // A and B coincide. Swapping A and B therefore does not flip the sign for collinear points,
    // and a caller that must recognise them needs its own check.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, 2, 1},
        {{0, 0}, {1, 0}, {0, -1}, 2, -1},
        {{0, 0}, {1, 0}, {2, 0}, 2, -1},   // on the line
        {{0, 0}, {0, 0}, {0, 1}, 2, -1},   // A == B
        {{1, 1}, {-2, 3}, {0, 0}, 2, 1},   // cross (B-A) x (C-A) = (-3)(-1) - (2)(-1) > 0
        {{1, 1}, {-2, 3}, {-1, 5}, 2, -1},
        {{0, 0, 5}, {1, 0, -5}, {0, 1, 9}, 3, 1},  // z does not change the side
        {{0, 0, 5}, {1, 0, -5}, {0, -1, 9}, 3, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calcOrientation(pt(c.a).data(), pt(c.b).data(), pt(c.c).data(), c.dim), c.want);
    }
}

TEST(TriangleArea2D, HalfTheParallelogram) {
    struct Case {
        std::vector<double> a, b;
        double want;
    };
    // The arguments are two edge vectors from a common corner, not corner points. The area has no
    // sign, so it does not tell the order of the edges, and a zero vector gives 0.
    const Case cases[] = {
        {{2, 0}, {0, 3}, 3.0},
        {{2, 0}, {0, 0}, 0.0},
        {{0, 0}, {2, 0}, 0.0},
        {{3, 0}, {1, 2}, 3.0},    // |3*2 - 0*1| / 2
        {{-1, 4}, {2, 1}, 4.5},   // |-1*1 - 4*2| / 2
        {{1, 0}, {-3, 0}, 0.0},   // opposite
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(calcTriangleArea2D(pt(c.a).data(), pt(c.b).data()), c.want, 1e-14);
    }
    // Parallel edges whose cosine rounds above 1: area 0, not NaN.
    const Point a = pt({0.4, 4.4});
    const Point b = pt({0.8, 8.8});
    const double la = std::sqrt(0.4 * 0.4 + 4.4 * 4.4);
    const double lb = std::sqrt(0.8 * 0.8 + 8.8 * 8.8);
    // The second vector is twice the first, so the true cosine is 1, but it rounds above that. A
    // sine taken as sqrt(1 - cos^2) would then be the root of a negative number. The assertion
    // makes sure these values really reach that case.
    ASSERT_GT((0.4 * 0.8 + 4.4 * 8.8) / (la * lb), 1.0);
    EXPECT_EQ(calcTriangleArea2D(a.data(), b.data()), 0.0);
}

TEST(LinesIntersect2D, ClosedSegments) {
    struct Case {
        std::vector<double> a, b, c, d;
        int want;
    };
    // The end points belong to the segments, so touching counts as 1. Parallel lines give 0 even
    // where the segments overlap, as does a segment of length 0. In the case ending at (0.9, 1.1)
    // the lines cross at (1, 1), which is 1 / 0.9 = 1.11 along CD and thus past its end.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 1},
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, 1},   // touching at an end point
        {{0, 0}, {2, 0}, {1, 1}, {1, 0}, 1},   // touching at the end of CD
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, 0},   // collinear overlapping
        {{0, 0}, {1, 1}, {3, 0}, {3, 1}, 0},   // lines cross, segments do not
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, 0},   // parallel
        {{0, 0}, {0, 0}, {-1, 0}, {1, 0}, 0},  // a segment of length 0
        {{0, 0}, {2, 2}, {0, 2}, {0.9, 1.1}, 0},  // s beyond the end of CD
        // Vertical first segment: the parameter on AB comes from y.
        {{0, 0}, {0, 2}, {-1, 1}, {1, 1}, 1},
        {{0, 0}, {0, 1}, {-1, 5}, {1, 5}, 0},
        {{0, 0}, {0, 1}, {-1, -0.5}, {1, -0.5}, 0},
        {{0, 2}, {0, 0}, {-1, 0}, {1, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesIntersect2D(pt(c.a).data(), pt(c.b).data(), pt(c.c).data(), pt(c.d).data()),
                  c.want)
            << "A (" << c.a[0] << "," << c.a[1] << ") C (" << c.c[0] << "," << c.c[1] << ")";
    }
}

TEST(Intersection2D, CrossingOfTheLines) {
    struct Case {
        std::vector<double> a, b, c, d, want;
    };
    // The inputs define infinite lines, unlike in the segment test above. In the first case they
    // meet at (3, 3), although CD ends at y = 1, so a caller interested in segments has to test
    // those separately.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {3, 0}, {3, 1}, {3, 3}},  // beyond both segments
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}},
        {{0, 1}, {4, 1}, {2, -5}, {2, 7}, {2, 1}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const Point r = calcIntersection2D(pt(c.a).data(), pt(c.b).data(), pt(c.c).data(), pt(c.d).data());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // A point may hold more than two coordinates, so the test asks for at least two and reads
        // no further.
        ASSERT_GE(r.size(), 2u);
        EXPECT_NEAR(r[0], c.want[0], 1e-15);
        EXPECT_NEAR(r[1], c.want[1], 1e-15);
    }
    // Parallel lines: the message and the first point of the first line.
    testing::internal::CaptureStderr();
    const Point p = calcIntersection2D(pt({5, 6}).data(), pt({6, 7}).data(), pt({0, 1}).data(),
                                       pt({2, 3}).data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " no intersectionpoint found!\n");
    // The point returned for parallel lines looks like any valid crossing, so the return value
    // alone does not tell the caller that none exists.
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[1], 6);
}

TEST(CircumCenter, EquidistantFromTheCorners) {
    // In a right triangle the centre is the midpoint of the longest side, here (1, 1) between (2,
    // 0) and (0, 2).
    const Point c0 = calcTriangleCurcuitCenter(pt({0, 0}).data(), pt({2, 0}).data(), pt({0, 2}).data());
    EXPECT_NEAR(c0[0], 1, 1e-8);
    EXPECT_NEAR(c0[1], 1, 1e-8);

    const std::vector<std::vector<std::vector<double>>> triangles = {
        {{1, 2}, {4, -1}, {3, 5}}, {{-3, 0}, {3, 0}, {0, 1}}, {{0.5, 0.5}, {10, 1}, {2, 7}}};
    for (const auto& t : triangles) {
        const Point a = pt(t[0]), b = pt(t[1]), c = pt(t[2]);
        const Point m = calcTriangleCurcuitCenter(a.data(), b.data(), c.data());
        // Textbook circumcentre formula.
        const double D = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
        // The squared distances of the corners from the origin, as the closed formula needs them.
        // D is four times the signed area, so it is nonzero for these triangles and either order
        // of the corners works.
        const double a2 = a[0] * a[0] + a[1] * a[1], b2 = b[0] * b[0] + b[1] * b[1],
                     c2 = c[0] * c[0] + c[1] * c[1];
        const double ux = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / D;
        const double uy = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / D;
        EXPECT_NEAR(m[0], ux, 1e-7);
        EXPECT_NEAR(m[1], uy, 1e-7);
    }

    // Three points on the x axis: parallel bisectors, the midpoint of AB.
    testing::internal::CaptureStderr();
    const Point m = calcTriangleCurcuitCenter(pt({0, 0}).data(), pt({2, 0}).data(), pt({4, 0}).data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " no intersectionpoint found!\n");
    // The bisectors of (0, 0)-(2, 0) and of the other sides are all vertical and do not meet. The
    // line intersection then falls back to the first point of its first line, which is the
    // midpoint (1, 0).
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[1], 0);
}

// ---- Real roots --------------------------------------------------------

TEST(QuadraticRoot, StableFormula) {
    struct Case {
        double a, b, c;
        int count;
        double r0, r1;  // expected roots; 99 = left unchanged
    };
    // The order of the roots is part of the expectation. It fits q = -(b + sign * sqrt(b*b - 4ac))
    // / 2 with the sign of b, then q / a and c / q. For (1, -3, 2), q is 2 and the roots are 2 and
    // 1. For b = -1e8 the second root is 1 / 1e8, with no subtraction of nearly equal numbers. A
    // double root counts as two.
    const Case cases[] = {
        {1, -3, 2, 2, 2, 1},
        {1, 0, -4, 2, -2, 2},
        {0, 2, -4, 1, 2, 99},   // linear
        {1, 2, 5, 0, 0, 0},     // complex roots: both set to 0
        {0, 0, 1, 0, 99, 99},   // nothing to solve
        {2, -4, 2, 2, 1, 1},    // double root
        {1, -1e8, 1, 2, 1e8, 1e-8},  // the small root without cancellation
    };
    for (const Case& c : cases) {
        double roots[2] = {99, 99};
        EXPECT_EQ(calcualteQuatraticRoot(c.a, c.b, c.c, roots), c.count);
        // The tolerance scales with the expected root: the small root 1e-8 is checked to about
        // 1e-23, and an expected 0 must be met exactly.
        EXPECT_NEAR(roots[0], c.r0, 1e-15 * std::fabs(c.r0)) << c.a << " " << c.b << " " << c.c;
        EXPECT_NEAR(roots[1], c.r1, 1e-15 * std::fabs(c.r1)) << c.a << " " << c.b << " " << c.c;
    }
}

double cubicMinus2(double x) { return x * x * x - 2; }
double cubicMinus2Derivative(double x) { return 3 * x * x; }
double linear(double x) { return 2 * x - 3; }
double linearDerivative(double) { return 2; }
// Has no real root and a zero derivative at 0, so it serves both the step tests and the search
// that cannot succeed.
double squarePlus1(double x) { return x * x + 1; }
double squarePlus1Derivative(double x) { return 2 * x; }
double flat(double) { return 4; }
double zero(double) { return 0; }

TEST(RootSteps, RegulaFalsiAndNewton) {
    // A linear function is solved by one step of either.
    EXPECT_EQ(calcRegulaFalsi(linear, 0, 5), 1.5);
    // From 10 the step is 17 / 2 = 8.5, which lands on 1.5. The regula falsi step before it uses
    // f(0) = -3 and f(5) = 7 and goes 3 / 10 of the way from 0 to 5.
    EXPECT_EQ(calcNewtonRaphson(linear, linearDerivative, 10), 1.5);
    // f(a) == f(b): the midpoint.
    EXPECT_EQ(calcRegulaFalsi(flat, 1, 4), 2.5);
    // f is 5 at both ends, so the secant is horizontal and would need a division by 0. The
    // midpoint of -2 and 2 is 0.
    EXPECT_EQ(calcRegulaFalsi(squarePlus1, -2, 2), 0.0);
    // Zero derivative: one unit toward smaller x.
    EXPECT_EQ(calcNewtonRaphson(flat, zero, 3), 2);
    // A full Newton step would divide by 0 here. Moving one unit keeps the result finite, but it
    // may leave an interval the caller has in mind, so a bracketing search has to check the new
    // point.
    EXPECT_EQ(calcNewtonRaphson(squarePlus1, squarePlus1Derivative, 0), -1);
    // x^3 - 2 from 1: 1 - (-1)/3.
    EXPECT_EQ(calcNewtonRaphson(cubicMinus2, cubicMinus2Derivative, 1), 1 + 1.0 / 3.0);
}

double cosine(double x) { return std::cos(x); }
double cosineDerivative(double x) { return -std::sin(x); }

TEST(FindRoot, SafeguardedNewton) {
    struct Case {
        double a, b, eps;
        RealFunction f, df;
        double root;
    };
    // eps limits |f(x)|, not the distance to the root. In the last case it is 0, which can be
    // reached because 1.5 is exact in binary and 2 * 1.5 - 3 is exactly 0. For the cosine, the
    // zero derivative at 0 would send a plain Newton step to -1, outside [0, 3].
    const Case cases[] = {
        {0, 2, 1e-12, cubicMinus2, cubicMinus2Derivative, std::cbrt(2.0)},
        {0, 3, 1e-12, cosine, cosineDerivative, kPi / 2},  // Newton from 0 leaves the bracket
        {-10, 10, 0, linear, linearDerivative, 1.5},
    };
    for (const Case& c : cases) {
        const double x = findRoot(c.a, c.b, c.eps, c.f, c.df);
        EXPECT_LE(std::fabs(c.f(x)), c.eps);
        // The slopes at these roots are about 4.8, -1 and 2, so a function value within 1e-12
        // keeps x within about 1e-12 of the root, well inside this tolerance.
        EXPECT_NEAR(x, c.root, 1e-11);
    }
    // |f(a)| <= eps: a itself.
    EXPECT_EQ(findRoot(1.5, 7, 0, linear, linearDerivative), 1.5);
    // f(1.4) is -0.2, already within 0.5, so the start is returned although 1.5 lies in the
    // bracket. A generous eps thus costs accuracy without any sign of it.
    EXPECT_EQ(findRoot(1.4, 7, 0.5, linear, linearDerivative), 1.4);
}

TEST(FindRoot, GivesUpWithoutARoot) {
    // No sign change in the bracket: the search ends and returns its last x.
    const double x = findRoot(-1, 1, 1e-12, squarePlus1, squarePlus1Derivative);
    // x*x + 1 is at least 1, so any finite x passes; what counts is that the search ends at all
    // and does not return NaN, which would fail the comparison. The result carries no failure
    // mark, so a caller unsure of a sign change has to evaluate f at the returned x.
    EXPECT_GT(std::fabs(squarePlus1(x)), 1e-12);
}

}  // namespace
}  // namespace ptk
