// The set store's allocators and collectors.
#include <gtest/gtest.h>

#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/set_store.h"

namespace {

// Fills set stores the way a run does and reads them back: an allocator is called first and
// returns the dimension to use, then a collector is called once for each set, in input order. Each
// point made by makeSet() tells its own index, so a misplaced or cut point shows in its value. The
// tests change the global ptk::settings and compare messages that begin with ptk::tool_name, so
// resetFramework() runs before and after each of them.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "tool";
    }
    void TearDown() override { ptk::resetFramework(); }

    // A set of n two-coordinate points (i+1, 10*(i+1)).
    static ptk::PointSet makeSet(int n) {
        ptk::PointSet s(n, 2);
        for (int i = 0; i < n; ++i) {
            s[i][0] = i + 1;
            s[i][1] = 10 * (i + 1);
        }
        return s;
    }
};

TEST_F(Store, ExactKeepsEverySetAsItCame) {
    ptk::SetStore store;
    EXPECT_EQ(ptk::storeAllocator(store, 2), 2);
    for (int n : {3, 5, 2}) {
        ptk::PointSet s = makeSet(n);
        ptk::exactCollector(store, 2, n, s, ptk::kUseOptionM);
    }
    ASSERT_EQ(store.size(), 3);
    std::vector<int> counts, dims, rows;
    for (int k = 0; k < store.size(); ++k) {
        counts.push_back(store.sets[k].count);
        dims.push_back(store.dim(k));
        rows.push_back(store.rows(k));
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 5, 2}));
    EXPECT_EQ(dims, (std::vector<int>{2, 2, 2}));
    // No padding here: each set has just as many rows as points, whatever the first set had.
    EXPECT_EQ(rows, counts);
    EXPECT_EQ(store.point(1, 4)[1], 50);
}

// The first set fixes the number of rows at 3: the set of 5 loses its last two points and the set
// of 2 is read as 3 rows. Both differ from the first, yet the warning comes once.
TEST_F(Store, PaddedCutsLongerAndPadsShorterSets) {
    ptk::SetStore store;
    ptk::storeAllocator(store, 2);
    testing::internal::CaptureStderr();
    for (int n : {3, 5, 2}) {
        ptk::PointSet s = makeSet(n);
        ptk::paddedCollector(store, 2, n, s, ptk::kUseOptionMuMv, 2);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool: Warning : Different number of points in the sets.\n");
    ASSERT_EQ(store.size(), 3);
    EXPECT_EQ(store.sets[0].count, 3);
    EXPECT_EQ(store.sets[1].count, 3);
    EXPECT_EQ(store.sets[2].count, 2);
    EXPECT_EQ(store.rows(2), 3);
    // The padding is handed out, not held.
    EXPECT_EQ(store.sets[2].points.size(), 2);
    EXPECT_EQ(store.point(2, 2)[0], 0);
    EXPECT_EQ(store.point(2, 2)[1], 0);
    EXPECT_EQ(store.point(1, 2)[1], 30);
}

TEST_F(Store, AFullStoreEndsTheRun) {
    ptk::settings.max_number = 2;
    ptk::SetStore store;
    ptk::storeAllocator(store, 2);
    ptk::PointSet s = makeSet(1);
    ptk::exactCollector(store, 2, 1, s, ptk::kUseOptionM);
    ptk::exactCollector(store, 2, 1, s, ptk::kUseOptionM);
    testing::internal::CaptureStderr();
    try {
        // Two sets of one point have filled the store to max_number, so this third one must throw.
        ptk::exactCollector(store, 2, 1, s, ptk::kUseOptionM);
        FAIL() << "no exit";
    } catch (const ptk::RunExit& e) {
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tool: Too many points\nUse Option -m \nValues must be larger than 2 2\n");
}

TEST_F(Store, ThreeCoordinateAllocatorWarnsAboveThree) {
    ptk::SetStore store;
    // Starts at 0 so that the 1 found below can only have been set by the allocator.
    ptk::settings.allow_dimension_less = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ptk::threeCoordinateStoreAllocator(store, 4), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Dimension must not be larger than 3.\nOnly first three coordinates will be taken\n");
    EXPECT_EQ(ptk::settings.allow_dimension_less, 1);
    EXPECT_EQ(ptk::cappedStoreAllocator(store, 5), 3);
    EXPECT_EQ(ptk::cappedStoreAllocator(store, 2), 2);
}

}  // namespace
