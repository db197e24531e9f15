#include "framework/checked_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(CheckedInt, ConvertsLikeACastOrGivesIntMin) {
    struct Case {
        double v;
        int expected;
    };
    const Case cases[] = {
        // In range: truncation toward zero.
        {0.0, 0},
        {-0.0, 0},
        {3.7, 3},
        {-3.7, -3},
        {-0.999, 0},
        {101.0, 101},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},  // truncates to INT_MIN itself
        // Out of range or no number: INT_MIN.
        {2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e300, INT_MIN},
        {-1e300, INT_MIN},
        {INFINITY, INT_MIN},
        {-INFINITY, INT_MIN},
        {NAN, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(ptk::toIntChecked(c.v), c.expected) << c.v;
}

}  // namespace
