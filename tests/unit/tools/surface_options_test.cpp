// The shared reader of the normal offset options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/surface_options.h"
#include "tests/unit/test_argv.h"

namespace {

// Options, marks and settings are process-wide, so the framework is reset on both sides of each
// test. The tool name is set after the reset so that the reset cannot undo it.
class SurfaceOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "tool";
    }
    void TearDown() override { ptk::resetFramework(); }
};

// -outside negates the scale, so 2.5 is stored as -2.5. The loop starts at 1 to skip the tool name
// and also covers the value word 2.5.
TEST_F(SurfaceOptionsTest, ScaleModeReadsScaleAndOutside) {
    Argv w{"tool", "-scale", "2.5", "-outside", "-closedu"};
    ptk::SurfaceOptions o;
    ptk::readSurfaceOptions(w.argc(), w.argv(), o, ptk::ClosedOptions::Surface);
    EXPECT_EQ(o.distance, 0.0);
    EXPECT_EQ(o.scale, -2.5);
    EXPECT_EQ(o.closedu, 1);
    EXPECT_EQ(o.closedv, 0);
    EXPECT_EQ(o.closed, 0);
    for (int i = 1; i < w.argc(); ++i) EXPECT_TRUE(ptk::isArgUsed(i)) << i;
}

// -distance wins. Word 3, -scale, is still looked up to detect the clash and so is marked, but its
// value 3 (word 4) and -outside (word 5) stay unmarked and scale keeps its default 1.0.
TEST_F(SurfaceOptionsTest, DistanceLeavesScaleValueAndOutsideUnread) {
    Argv w{"tool", "-distance", "0.5", "-scale", "3", "-outside"};
    ptk::SurfaceOptions o;
    testing::internal::CaptureStderr();
    ptk::readSurfaceOptions(w.argc(), w.argv(), o, ptk::ClosedOptions::Surface);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "-scale and -distance can't be used together!\n");
    EXPECT_EQ(o.distance, 0.5);
    EXPECT_EQ(o.scale, 1.0);
    EXPECT_TRUE(ptk::isArgUsed(3));
    EXPECT_FALSE(ptk::isArgUsed(4));
    EXPECT_FALSE(ptk::isArgUsed(5));
}

TEST_F(SurfaceOptionsTest, NoWarningWithoutWarnings) {
    Argv w{"tool", "-distance", "1", "-scale", "3"};
    // Must follow the reset in SetUp; the same clash of options then gives no message.
    ptk::settings.warnings = 0;
    ptk::SurfaceOptions o;
    testing::internal::CaptureStderr();
    ptk::readSurfaceOptions(w.argc(), w.argv(), o, ptk::ClosedOptions::Surface);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// With Surface, -closed alone sets both direction flags, so closedv is 1 here even though the word
// -closedv was never read.
TEST_F(SurfaceOptionsTest, ClosedMeansBothDirectionsOfASurfaceAndHidesTheOthers) {
    Argv w{"tool", "-closed", "-closedv"};
    ptk::SurfaceOptions o;
    ptk::readSurfaceOptions(w.argc(), w.argv(), o, ptk::ClosedOptions::Surface);
    EXPECT_EQ(o.closedu, 1);
    EXPECT_EQ(o.closedv, 1);
    EXPECT_FALSE(ptk::isArgUsed(2)) << "-closedv is not looked up after -closed";
}

// With Curve, the same -closed word sets the closed field instead, and -closedu has no effect.
TEST_F(SurfaceOptionsTest, CurveToolsReadOnlyClosed) {
    Argv w{"tool", "-closed", "-closedu"};
    ptk::SurfaceOptions o;
    ptk::readSurfaceOptions(w.argc(), w.argv(), o, ptk::ClosedOptions::Curve);
    EXPECT_EQ(o.closed, 1);
    EXPECT_EQ(o.closedu, 0);
    EXPECT_FALSE(ptk::isArgUsed(2));
}

}  // namespace
