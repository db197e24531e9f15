// circ1, circ2 and hyperbola against the circles and hyperbolas they draw.
#include "shapes/libQ61.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using ptk::circ1;
using ptk::circ2;
using ptk::hyperbola;

// Runs the call while standard error is captured and returns all that was written there. Callers
// assign the shape's value to a captured variable inside the lambda, so one call yields both the
// text and the number. GoogleTest allows one stderr capture at a time, so calls to this helper
// must not be nested.
template <class F>
std::string stderrOf(F&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

struct CircleCase {
    double f;
    std::function<double(double)> expected;  // the circle, worked out by hand
};

// A circle through (0,0) and (1,1) with slope f at the origin has its centre at x = -f/(1 - f), y
// = 1/(1 - f). For f = 0.5 that is (-1,2), and for f = 2 it is (2,-1), where the upper half is
// needed instead. The 9s in the unused places show that only f shapes the curve.
TEST(ConicShapes, Circ1FollowsItsCircle) {
    const CircleCase cases[] = {
        // centre (0,1), radius 1
        {0, [](double x) { return 1 - std::sqrt(1 - x * x); }},
        // centre (-1,2), radius sqrt(5), lower half
        {0.5, [](double x) { return 2 - std::sqrt(5 - (x + 1) * (x + 1)); }},
        // centre (2,-1), radius sqrt(5), upper half
        {2, [](double x) { return -1 + std::sqrt(5 - (x - 2) * (x - 2)); }},
        // centre (0.5,0.5), radius sqrt(0.5): not a graph to (1,1), ends at 0
        {-1, [](double x) { return 0.5 - std::sqrt(0.5 - (x - 0.5) * (x - 0.5)); }},
    };
    for (const CircleCase& c : cases) {
        for (double x : {0.0, 0.1, 0.4, 0.5, 0.77, 1.0}) {
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = circ1(9, 9, 9, c.f, x); }), "");
            EXPECT_NEAR(y, c.expected(x), 1e-15) << "f=" << c.f << " x=" << x;
        }
    }
    // For negative f the arc reaches x = 1 at the circle's lower crossing, 2/(1 - f) - 1, not at
    // (1,1). With f = -0.5 that is 4/3 - 1 = 1/3.
    EXPECT_NEAR(circ1(0, 0, 0, -1, 1.0), 0.0, 1e-15);
    EXPECT_NEAR(circ1(0, 0, 0, -0.5, 1.0), (1 - 0.5) / (1 + 0.5), 1e-15);
}

// Here f is the slope at (1,1), so each circle is the circ1 circle of the same f turned half round
// about (0.5,0.5). For f = 0.5 the centre (-1,2) becomes (2,-1), and lower and upper halves change
// places.
TEST(ConicShapes, Circ2FollowsItsCircle) {
    const CircleCase cases[] = {
        // centre (1,0), radius 1
        {0, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        // centre (2,-1), radius sqrt(5), upper half
        {0.5, [](double x) { return -1 + std::sqrt(5 - (x - 2) * (x - 2)); }},
        // centre (-1,2), radius sqrt(5), lower half
        {2, [](double x) { return 2 - std::sqrt(5 - (x + 1) * (x + 1)); }},
        // centre (0.5,0.5), radius sqrt(0.5): starts at 1
        {-1, [](double x) { return 0.5 + std::sqrt(0.5 - (x - 0.5) * (x - 0.5)); }},
    };
    for (const CircleCase& c : cases) {
        for (double x : {0.0, 0.1, 0.4, 0.5, 0.77, 1.0}) {
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = circ2(9, 9, 9, c.f, x); }), "");
            EXPECT_NEAR(y, c.expected(x), 1e-15) << "f=" << c.f << " x=" << x;
        }
    }
    EXPECT_NEAR(circ2(0, 0, 0, -1, 0.0), 1.0, 1e-15);
    EXPECT_NEAR(circ2(0, 0, 0, -0.5, 0.0), 1.0 / 1.5, 1e-15);
}

// Slope 1 is left out because no finite circle fits it. The one-sided differences bend most at f =
// 10, where the second derivative has size (1 + 100) * 9 = 909. That shifts the quotient by about
// 909 * h / 2 = 4.5e-6, well within 1e-4.
TEST(ConicShapes, CirclesPassBothEndsWithTheGivenSlope) {
    const double h = 1e-8;
    for (double f : {0.1, 0.5, 0.9, 1.1, 1.5, 3.0, 10.0}) {
        EXPECT_NEAR(circ1(0, 0, 0, f, 0.0), 0.0, 1e-14) << f;
        EXPECT_NEAR(circ1(0, 0, 0, f, 1.0), 1.0, 1e-14) << f;
        EXPECT_NEAR(circ1(0, 0, 0, f, h) / h, f, 1e-4) << f;
        EXPECT_NEAR(circ2(0, 0, 0, f, 0.0), 0.0, 1e-14) << f;
        EXPECT_NEAR(circ2(0, 0, 0, f, 1.0), 1.0, 1e-14) << f;
        EXPECT_NEAR((1 - circ2(0, 0, 0, f, 1 - h)) / h, f, 1e-4) << f;
    }
}

TEST(ConicShapes, CirclesDegenerateToTheLineNearSlopeOne) {
    for (double f : {1.0, 1 + 5e-7, 1 - 9e-7}) {
        for (double x : {0.0, 0.3, 1.0}) {
            double y1 = -1, y2 = -1;
            EXPECT_EQ(stderrOf([&] {
                          y1 = circ1(0, 0, 0, f, x);
                          y2 = circ2(0, 0, 0, f, x);
                      }),
                      "");
            // The fallback line is f * x, not x, so at x = 1 it gives f and misses 1 by up to 9e-7
            // in these cases.
            EXPECT_EQ(y1, f * x) << "f=" << f << " x=" << x;
            EXPECT_EQ(y2, f * x) << "f=" << f << " x=" << x;
        }
    }
    // Just beyond the threshold the arc is drawn (values of the two circles
    // worked out to 40 digits).
    const double f = 1 + 2e-6;
    // The line f * x would give 0.500001 here, 5e-7 away from the arc, so a tolerance of 1e-10
    // still tells the two apart.
    EXPECT_NEAR(circ1(0, 0, 0, f, 0.5), 0.5000004999995, 1e-10);
    EXPECT_NEAR(circ2(0, 0, 0, f, 0.5), 0.4999995000005, 1e-10);
}

TEST(ConicShapes, HyperbolaWithSlopeOneAndAHalf) {
    // c = 1, q = 2, k^2 = 3: y = sqrt(1 + 3x^2) - 1.
    for (double x : {0.0, 0.2, 0.5, 0.9, 1.0}) {
        double y = 0;
        EXPECT_EQ(stderrOf([&] { y = hyperbola(9, 1.5, 9, 9, x); }), "");
        EXPECT_NEAR(y, std::sqrt(1 + 3 * x * x) - 1, 1e-15) << x;
    }
}

// With y = sqrt(c^2 + k^2 x^2) - c, the end conditions give c = (b - 1)/(2 - b) and k^2 = 1 + 2c.
// The curve bends hardest at the origin for b near 1: b = 1.01 has a second derivative of about
// 101 there, so the quotient is off by about 5e-5. A larger h or a b closer to 1 would break the
// 1e-4 bound.
TEST(ConicShapes, HyperbolaEndValuesAndSlopes) {
    const double h = 1e-6;
    for (double b : {1.01, 1.2, 1.5, 1.8, 1.99}) {
        EXPECT_EQ(hyperbola(0, b, 0, 0, 0.0), 0.0) << b;
        EXPECT_NEAR(hyperbola(0, b, 0, 0, 1.0), 1.0, 1e-12) << b;
        EXPECT_NEAR(hyperbola(0, b, 0, 0, h) / h, 0.0, 1e-4) << b;
        EXPECT_NEAR((1 - hyperbola(0, b, 0, 0, 1 - h)) / h, b, 1e-4) << b;
    }
}

TEST(ConicShapes, HyperbolaWithSlopeOneIsTheLine) {
    for (double x : {0.0, 0.25, 0.6, 1.0}) {
        double y = -1;
        EXPECT_EQ(stderrOf([&] { y = hyperbola(0, 1, 0, 0, x); }), "");
        EXPECT_EQ(y, x);
    }
}

// The accepted range is half open: 2 is rejected, while 1 is accepted and gives the line. The
// message is written on every rejected call, not just the first.
TEST(ConicShapes, HyperbolaRejectsSlopesOutsideOneToTwo) {
    // The slope test comes before the range test: x comes back unchanged,
    // even outside [0;1].
    for (double b : {0.5, 0.999, 2.0, 2.5, -1.0}) {
        for (double x : {0.0, 0.4, 1.0, 7.0, -2.0}) {
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = hyperbola(0, b, 0, 0, x); }),
                      "SFunc:hyperbola: b must lie inbetween 1 and 2")
                << "b=" << b << " x=" << x;
            EXPECT_EQ(y, x);
        }
    }
}

}  // namespace
