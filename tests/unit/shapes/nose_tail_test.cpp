// nose and tail.
#include "shapes/libQ61.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ptk::nose;
using ptk::tail;

template <class F>
std::string stderrOf(F&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

TEST(NoseShape, HandValues) {
    // k = 2: c0 = 1, k1 = 1.375, k2 = -2.25, k3 = 0.875;
    // at x = 1/4: 0.5 * (1 + 0.34375 - 0.140625 + 0.013671875).
    EXPECT_EQ(nose(1, 0, 2, 0, 0.25), 0.6083984375);
    EXPECT_EQ(nose(1, 0, 2, 0, 1.0), 1.0);
}

TEST(NoseShape, MeetsItsEndConditions) {
    struct Case {
        double y1, s1, k, c1;
    };
    const Case cases[] = {{1, 0, 2, 0}, {1, 0.5, 10, -1}, {2, -1, 0.5, 3}, {0.3, 0.1, 50, 0}};
    const double h = 1e-4;
    for (const Case& c : cases) {
        auto y = [&](double x) { return nose(c.y1, c.s1, c.k, c.c1, x); };
        EXPECT_NEAR(y(1), c.y1, 1e-14);
        // One-sided differences: nose is flat beyond 1.
        EXPECT_NEAR((3 * y(1) - 4 * y(1 - h) + y(1 - 2 * h)) / (2 * h), c.s1, 1e-6);
        EXPECT_NEAR((2 * y(1) - 5 * y(1 - h) + 4 * y(1 - 2 * h) - y(1 - 3 * h)) / (h * h), c.c1, 1e-3);
        // Near the nose point it is sqrt(2x/k): curvature k, vertical tangent.
        const double x = 1e-12;
        EXPECT_NEAR(y(x) / std::sqrt(2 * x / c.k), 1.0, 1e-5);
    }
    EXPECT_NEAR(nose(1, 0.5, 10, -1, 1e-8), 4.4721e-5, 1e-9);
}

TEST(NoseShape, ClampsXAndNeverWrites) {
    std::string err = stderrOf([] {
        EXPECT_EQ(nose(2, -1, 0.5, 3, 0.0), 0.0);
        EXPECT_EQ(nose(2, -1, 0.5, 3, -3.0), 0.0);
        EXPECT_EQ(nose(2, -1, 0.5, 3, 2.0), nose(2, -1, 0.5, 3, 1.0));
        EXPECT_EQ(nose(2, -1, 0.5, 3, 1e300), nose(2, -1, 0.5, 3, 1.0));
        EXPECT_TRUE(std::isnan(nose(2, -1, 0.5, 3, NAN)));
    });
    EXPECT_EQ(err, "");
}

TEST(NoseShape, NonPositiveCurvatureGivesNoNumber) {
    // sqrt(2/k) has no real value for k < 0 and is infinite for k = 0; the
    // polynomial then has no number either. x <= 0 still gives 0.
    for (double k : {0.0, -1.0, -1e-3}) {
        for (double x : {1e-6, 0.5, 1.0, 3.0}) EXPECT_TRUE(std::isnan(nose(1, 0, k, 0, x))) << "k=" << k << " x=" << x;
        EXPECT_EQ(nose(1, 0, k, 0, 0.0), 0.0);
        EXPECT_EQ(nose(1, 0, k, 0, -1.0), 0.0);
    }
}

TEST(TailShape, Values) {
    // b = 0: the identity.
    for (double x : {0.0, 0.3, 1.0}) EXPECT_EQ(tail(5, 0, 1, 2, x), x);
    // x = 1: nose at 0 is 0, so 1 for any b.
    for (double b : {1.0, -2.0, 0.5}) EXPECT_EQ(tail(0, b, 0, 2, 1.0), 1.0);
    // End value 1e35: with a = 0, e = 0, f = 2 the cubic at 1/2 is
    // 1 + 1e35 * (35/16 - 21/16 + 15/64) = 1 + 1.109375e35, times sqrt(1/2).
    EXPECT_NEAR(tail(0, 1, 0, 2, 0.5) / (-1.109375e35 * std::sqrt(0.5)), 1.0, 1e-14);
    // x = 0: 1 - 1e35.
    EXPECT_NEAR(tail(0, 1, 0, 2, 0.0) / -1e35, 1.0, 1e-14);
    // tail(a, b, e, f, x) is 1 - nose(1e35, a, f, e, 1 - x): e and f swap roles.
    EXPECT_EQ(tail(0.3, 1, 4, 7, 0.25), 1 - nose(1e35, 0.3, 7, 4, 0.75));
}

}  // namespace
