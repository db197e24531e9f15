// The memory of point sets: zero where unwritten, values kept over growth
// (from the heap, into a mapping, and from mapping to mapping), and
// exhausted memory reported as the point allocators report it.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "framework/double_array.h"
#include "framework/exit.h"
#include "framework/points.h"

namespace {

using ptk::DoubleArray;

// Fills the array with a pattern that no zeroed memory matches.
void fill(DoubleArray& a, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) a.data()[i] = static_cast<double>(i) + 0.5;
}

// The first index in [from, to) that holds neither the pattern (when
// pattern) nor 0.0 (when not), or to.
size_t firstWrong(const DoubleArray& a, size_t from, size_t to, bool pattern) {
    for (size_t i = from; i < to; ++i)
        if (a.data()[i] != (pattern ? static_cast<double>(i) + 0.5 : 0.0)) return i;
    return to;
}

TEST(DoubleArray, NewArraysReadZero) {
    // Sizes from the heap and sizes that are mappings.
    for (size_t n : {size_t{1}, size_t{1000}, size_t{262143}, size_t{262144}, size_t{3000001}}) {
        DoubleArray a(n);
        ASSERT_EQ(a.size(), n);
        EXPECT_EQ(firstWrong(a, 0, n, false), n) << n;
    }
    DoubleArray none(0);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.data(), nullptr);
}

TEST(DoubleArray, GrowthKeepsTheValuesAndTheNewOnesReadZero) {
    // Doubling from a few doubles to 8 million: heap to heap, heap to
    // mapping, then mapping to mapping while other mappings are made in
    // between, so that some growths cannot extend in place and move.
    DoubleArray a(3);
    fill(a, 0, 3);
    std::vector<DoubleArray> others;
    for (size_t n = 6; n <= (size_t{1} << 23); n *= 2) {
        const size_t old = a.size();
        a.grow(n);
        ASSERT_EQ(a.size(), n);
        ASSERT_EQ(firstWrong(a, 0, old, true), old) << n;
        ASSERT_EQ(firstWrong(a, old, n, false), n) << n;
        // Only part of the new room is written, as a reader fills it.
        fill(a, old, old + (n - old) / 2);
        a.grow(old + (n - old) / 2);  // no smaller: nothing changes
        ASSERT_EQ(a.size(), n);
        ASSERT_EQ(firstWrong(a, old + (n - old) / 2, n, false), n) << n;
        fill(a, old + (n - old) / 2, n);
        if (n >= (size_t{1} << 19)) others.emplace_back(n / 4);
    }
    EXPECT_EQ(firstWrong(a, 0, a.size(), true), a.size());
}

TEST(DoubleArray, GrowthByLessThanAPageKeepsZerosPastTheEnd) {
    // A mapping's last page has room past the doubles in use: it was never
    // written, so growing into it needs no new memory and still reads zero.
    DoubleArray a(300000);
    fill(a, 0, 300000);
    a.grow(300001);
    EXPECT_EQ(a.data()[300000], 0.0);
    EXPECT_EQ(firstWrong(a, 0, 300000, true), size_t{300000});
}

TEST(DoubleArray, CopiesAreDeepAndMovesTakeTheMemory) {
    for (size_t n : {size_t{10}, size_t{400000}}) {
        DoubleArray a(n);
        fill(a, 0, n);
        DoubleArray b(a);
        ASSERT_NE(b.data(), a.data());
        EXPECT_EQ(firstWrong(b, 0, n, true), n);
        b.data()[0] = -1;
        EXPECT_EQ(a.data()[0], 0.5);

        DoubleArray c(5);
        c = a;
        EXPECT_EQ(c.size(), n);
        EXPECT_EQ(firstWrong(c, 0, n, true), n);

        const double* memory = a.data();
        DoubleArray d(std::move(a));
        EXPECT_EQ(d.data(), memory);
        EXPECT_EQ(a.size(), 0u);
        DoubleArray e(7);
        e = std::move(d);
        EXPECT_EQ(e.data(), memory);
        EXPECT_EQ(firstWrong(e, 0, n, true), n);
        // Moved from, an array is empty and can be used again.
        d.grow(4);
        EXPECT_EQ(firstWrong(d, 0, 4, false), size_t{4});
    }
}

TEST(DoubleArray, SizesBeyondTheAddressSpaceThrow) {
    EXPECT_THROW(DoubleArray(std::numeric_limits<size_t>::max()), std::bad_alloc);
    EXPECT_THROW(DoubleArray(size_t{1} << 60), std::bad_alloc);
    DoubleArray a(400000);
    fill(a, 0, 400000);
    EXPECT_THROW(a.grow(size_t{1} << 60), std::bad_alloc);
    EXPECT_THROW(a.grow(std::numeric_limits<size_t>::max()), std::bad_alloc);
    // A failed growth leaves the array as it was.
    EXPECT_EQ(a.size(), size_t{400000});
    EXPECT_EQ(firstWrong(a, 0, 400000, true), size_t{400000});
}

// A growth the system refuses ends the run with the point allocators'
// message. The address space is limited for the test; a sanitizer's shadow
// memory needs all of it, so there the test has nothing to show.
#if defined(__SANITIZE_ADDRESS__)
TEST(DoubleArray, RefusedGrowthIsReportedAsOutOfMemory) { GTEST_SKIP() << "address space limits and AddressSanitizer"; }
#else
TEST(DoubleArray, RefusedGrowthIsReportedAsOutOfMemory) {
    ptk::PointSet set = ptk::allocatePoints(0, 3);
    ptk::growPointSet(set, 200000, 7);  // 4.8 MB: a mapping
    set[199999][2] = 5;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    // Room for the test's own work, not for the 1.2 GB asked for below.
    unsigned long long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    ASSERT_NE(statm, nullptr);
    ASSERT_EQ(std::fscanf(statm, "%llu", &pages), 1);
    std::fclose(statm);
    rlimit limited = saved;
    limited.rlim_cur = pages * static_cast<unsigned long long>(sysconf(_SC_PAGE_SIZE)) + (256ull << 20);
    ASSERT_LE(limited.rlim_cur, saved.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    int status = 0;
    testing::internal::CaptureStderr();
    try {
        ptk::growPointSet(set, 50000000, 7);
    } catch (const ptk::RunExit& e) {
        status = e.status;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(err, "allocatePoints: Out of memory!!\n7 Points with dimension 3\nuse Option -m to reduce size of point field\n");
    EXPECT_EQ(set.size(), 200000);
    EXPECT_EQ(set[199999][2], 5);
}
#endif

}  // namespace
