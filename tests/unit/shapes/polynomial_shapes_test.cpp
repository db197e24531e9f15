// linear, cubic, arc, arc2 and trig against the textbook Hermite forms and
// hand-computed values.
#include "shapes/libQ61.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ptk::arc;
using ptk::arc2;
using ptk::cubic;
using ptk::linear;
using ptk::trig;

template <class F>
std::string stderrOf(F&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

class PolynomialShapes : public testing::Test {
protected:
    void SetUp() override { ptk::resetShapeWarnings(); }
};

TEST_F(PolynomialShapes, LinearIsTheIdentityOnTheClosedInterval) {
    for (double x : {0.0, 1e-300, 0.3, 0.75, 1.0}) {
        double y = -1;
        EXPECT_EQ(stderrOf([&] { y = linear(7, 8, 9, 10, x); }), "");
        EXPECT_EQ(y, x) << "x=" << x;
    }
}

// Cubic Hermite basis: y = h01 + a*h10 + b*h11 with end value 1.
double hermiteCubic(double a, double b, double x) {
    const double h01 = 3 * x * x - 2 * x * x * x;
    const double h10 = x - 2 * x * x + x * x * x;
    const double h11 = x * x * x - x * x;
    return h01 + a * h10 + b * h11;
}

TEST_F(PolynomialShapes, CubicMatchesTheHermiteCubic) {
    struct Case {
        double a, b;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0.5}, {-1.5, 3}, {0.3, -2.7}, {10, 10}};
    for (const Case& c : cases) {
        for (double x : {0.1, 0.25, 0.5, 0.8, 0.95}) {
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = cubic(c.a, c.b, 123, -45, x); }), "");
            EXPECT_NEAR(y, hermiteCubic(c.a, c.b, x), 1e-14) << "a=" << c.a << " b=" << c.b << " x=" << x;
        }
        EXPECT_EQ(cubic(c.a, c.b, 0, 0, 0.0), 0.0);
        EXPECT_NEAR(cubic(c.a, c.b, 0, 0, 1.0), 1.0, 1e-15);
    }
}

TEST_F(PolynomialShapes, CubicExactCases) {
    // Slopes 1 and 1: the line itself; slopes 0 and 0: 3x^2 - 2x^3.
    for (double x : {0.0, 0.125, 0.5, 0.625, 1.0}) EXPECT_EQ(cubic(1, 1, 5, 6, x), x);
    EXPECT_EQ(cubic(0, 0, 0, 0, 0.5), 0.5);
    EXPECT_EQ(cubic(0, 0, 0, 0, 0.25), 0.15625);
}

// Quintic Hermite basis with values, slopes and second derivatives at 0 and 1
// (value 0 at x = 0).
double hermiteQuintic(double y1, double a, double b, double e, double f, double x) {
    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x;
    const double h1 = 10 * x3 - 15 * x4 + 6 * x5;                // value at 1
    const double d0 = x - 6 * x3 + 8 * x4 - 3 * x5;              // slope at 0
    const double d1 = -4 * x3 + 7 * x4 - 3 * x5;                 // slope at 1
    const double s0 = 0.5 * x2 - 1.5 * x3 + 1.5 * x4 - 0.5 * x5; // 2nd derivative at 0
    const double s1 = 0.5 * x3 - x4 + 0.5 * x5;                  // 2nd derivative at 1
    return y1 * h1 + a * d0 + b * d1 + e * s0 + f * s1;
}

TEST_F(PolynomialShapes, Arc2MatchesTheHermiteQuintic) {
    struct Case {
        double y1, a, b, e, f;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},   {1, 1, 1, 0, 0},    {2, 0.5, -1, 3, -4},
        {-3, 2, 2, -1, 1}, {0.5, 10, 0, 20, 0}, {1, -1.25, 4, 0.5, 7},
    };
    for (const Case& c : cases) {
        for (double x : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = arc2(c.y1, c.a, c.b, c.e, c.f, x); }), "");
            EXPECT_NEAR(y, hermiteQuintic(c.y1, c.a, c.b, c.e, c.f, x), 1e-13)
                << "y1=" << c.y1 << " a=" << c.a << " b=" << c.b << " e=" << c.e << " f=" << c.f
                << " x=" << x;
        }
        EXPECT_EQ(arc2(c.y1, c.a, c.b, c.e, c.f, 0.0), 0.0);
        EXPECT_NEAR(arc2(c.y1, c.a, c.b, c.e, c.f, 1.0), c.y1, 1e-13);
    }
}

TEST_F(PolynomialShapes, ArcIsArc2WithEndValueOne) {
    for (double x : {0.0, 0.2, 0.5, 0.85, 1.0}) {
        EXPECT_EQ(arc(0.5, -1, 3, -4, x), arc2(1, 0.5, -1, 3, -4, x));
        EXPECT_NEAR(arc(0, 0, 0, 0, x), 10 * x * x * x - 15 * x * x * x * x + 6 * x * x * x * x * x, 4e-15);
    }
    for (double x : {0.0, 0.125, 0.5, 0.75, 1.0}) EXPECT_EQ(arc(1, 1, 0, 0, x), x);
    EXPECT_EQ(arc2(2, 0.3, -0.7, 5, 1, 1.0), 2.0);
}

TEST_F(PolynomialShapes, Arc2KeepsAPositiveZeroAtTheOrigin) {
    // y = -(x + x^2 + x^3 + x^4 + x^5): every coefficient is negative, so each
    // term at x = 0 is -0; only the constant term 0 makes the sum +0.
    const double y = arc2(-5, -1, -15, -2, -40, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_FALSE(std::signbit(y));
    EXPECT_NEAR(arc2(-5, -1, -15, -2, -40, 0.5), -0.96875, 1e-14);
}

TEST_F(PolynomialShapes, TrigUsesTheShortPi) {
    const double halfPi = 1.5707963;  // 3.1415926 / 2
    // a = 0: y = 1 - cos(t); at x = 1 that misses 1 by sin(pi/2 - 1.5707963).
    const double miss = std::sin(M_PI_2 - halfPi);
    EXPECT_NEAR(miss, 2.6794897e-8, 1e-15);
    EXPECT_NEAR(trig(0, 9, 9, 9, 1.0), 1 - miss, 3e-16);
    EXPECT_NE(trig(0, 9, 9, 9, 1.0), 1.0);
    // a = pi/2 (short): k = 0, the pure quarter sine.
    for (double x : {0.0, 0.2, 0.5, 1.0}) EXPECT_EQ(trig(halfPi, 0, 0, 0, x), std::sin(halfPi * x));
}

TEST_F(PolynomialShapes, TrigValuesAndSlopeAtTheOrigin) {
    const double halfPi = 1.5707963;
    for (double a : {-1.0, 0.0, 0.5, 1.0, 3.0}) {
        const double k = 1 - a / halfPi;
        for (double x : {0.1, 0.5, 0.9}) {
            const double t = halfPi * x;
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = trig(a, 0, 0, 0, x); }), "");
            EXPECT_NEAR(y, k * (1 - std::cos(t)) + (1 - k) * std::sin(t), 1e-15) << "a=" << a << " x=" << x;
        }
        EXPECT_EQ(trig(a, 0, 0, 0, 0.0), 0.0);
        const double h = 1e-7;
        EXPECT_NEAR(trig(a, 0, 0, 0, h) / h, a, 1e-6) << "a=" << a;
    }
}

}  // namespace
