// The range index against the scan it replaces, on random and edge values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tools/common/first_in_range.h"

namespace {

// Checks that FirstInRange::find returns the smallest index whose value lies in the closed range
// from low to high, or -1 when there is none. The plain scan here defines the right answer, and
// the random tests put the same ranges to both. NaN fails both comparisons, so a NaN value is
// never found and a NaN bound finds nothing. The fixed seeds repeat the same sequences on every
// run, and the last test spells out a few edge cases by hand.
int scan(const std::vector<double>& v, double low, double high) {
    for (size_t i = 0; i < v.size(); ++i)
        if (low <= v[i] && v[i] <= high) return static_cast<int>(i);
    return -1;
}

TEST(FirstInRange, EqualsTheScanOnRandomValues) {
    std::mt19937_64 rng(11);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> specials = {0.0, -0.0, inf, -inf, nan, 1e-310, -1e-310, 1.0, 1.0};
    for (int round = 0; round < 300; ++round) {
        // Zero to 59 values, mostly from a grid of 21 half steps between -5 and 5: empty input
        // occurs, and ties are frequent enough to show whether the lowest index wins.
        const int n = static_cast<int>(rng() % 60);
        std::vector<double> v;
        for (int i = 0; i < n; ++i) {
            if (rng() % 5 == 0)
                v.push_back(specials[rng() % specials.size()]);
            else
                v.push_back(static_cast<double>(static_cast<int>(rng() % 21) - 10) * 0.5);
        }
        const ptk::FirstInRange index(v);
        for (int q = 0; q < 200; ++q) {
            const double x = rng() % 7 == 0 ? specials[rng() % specials.size()]
                                            : static_cast<double>(static_cast<int>(rng() % 25) - 12) * 0.5;
            // The usual eps runs from -0.5 to 1. A negative one turns the range around (x 1, eps
            // -0.5 asks for 1.5 to 0.5), which must find nothing; an infinite x with an infinite
            // eps makes a NaN bound.
            const double eps = rng() % 6 == 0 ? specials[rng() % specials.size()] : static_cast<double>(rng() % 4) * 0.5 - 0.5;
            EXPECT_EQ(index.find(x - eps, x + eps), scan(v, x - eps, x + eps)) << "x " << x << " eps " << eps;
        }
    }
}

// Long sequences go through the radix sort: many ties, both zeros, both
// infinities, NaN, tiny and huge magnitudes of both signs.
TEST(FirstInRange, EqualsTheScanOnLongSequences) {
    std::mt19937_64 rng(12);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> specials = {0.0, -0.0, inf, -inf, nan, 1e-310, -1e-310, 5e-324, -5e-324, 1e308, -1e308};
    for (int round = 0; round < 40; ++round) {
        const int n = 200 + static_cast<int>(rng() % 3000);
        std::vector<double> v;
        for (int i = 0; i < n; ++i) {
            // A quarter special values, a quarter quarter-steps that tie often, and half whole
            // numbers scaled by powers of two from -40 to 39, so that exponents vary widely.
            const int kind = static_cast<int>(rng() % 4);
            if (kind == 0)
                v.push_back(specials[rng() % specials.size()]);
            else if (kind == 1)
                v.push_back(static_cast<double>(static_cast<int>(rng() % 41) - 20) * 0.25);
            else
                v.push_back(std::ldexp(static_cast<double>(rng() % 1000000) - 500000.0, static_cast<int>(rng() % 80) - 40));
        }
        const ptk::FirstInRange index(v);
        for (int q = 0; q < 300; ++q) {
            // A third of the queries centre on a stored value, so that even eps 0 has something to
            // hit. There are at least 200 values, so the modulus is never zero.
            const double x = rng() % 3 == 0 ? v[rng() % v.size()]
                             : rng() % 2  ? specials[rng() % specials.size()]
                                          : static_cast<double>(static_cast<int>(rng() % 45) - 22) * 0.25;
            const double eps = rng() % 5 == 0 ? specials[rng() % specials.size()] : static_cast<double>(rng() % 6) * 0.25 - 0.25;
            ASSERT_EQ(index.find(x - eps, x + eps), scan(v, x - eps, x + eps)) << "x " << x << " eps " << eps;
        }
    }
}

TEST(FirstInRange, EmptyAndAllNaN) {
    EXPECT_EQ(ptk::FirstInRange(std::vector<double>{}).find(0, 1), -1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ptk::FirstInRange(std::vector<double>{nan, nan}).find(-1e300, 1e300), -1);
    // The result is a position in the input, not in sorted order: 2.0 stands at 1 and 3, the NaN
    // at 0 still counts as a place, and the lower index is returned.
    EXPECT_EQ(ptk::FirstInRange(std::vector<double>{nan, 2.0, 1.0, 2.0}).find(2.0, 2.0), 1);
    // The two zeros compare equal, so the positive one at index 0 answers a search for the
    // negative one.
    EXPECT_EQ(ptk::FirstInRange(std::vector<double>{0.0, -0.0}).find(-0.0, -0.0), 0);
}

}  // namespace
