// The option reader of the offset and surface tools: which options are read
// when, and which words it leaves unused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "tools/common/surface_options.h"

namespace {

// An argv built from words, as the process would receive it.
class Argv {
public:
    Argv(std::initializer_list<const char*> words) {
        for (const char* w : words) store_.emplace_back(w);
        for (std::string& s : store_) ptrs_.push_back(s.data());
        ptrs_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(store_.size()); }
    char** argv() { return ptrs_.data(); }

private:
    std::vector<std::string> store_;
    std::vector<char*> ptrs_;
};

class SurfaceOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "tool";
    }
    void TearDown() override { ptk::resetFramework(); }

    // Reads a with the surface reader; returns what went to standard error.
    std::string read(Argv& a, ptk::SurfaceOptions& o) {
        testing::internal::CaptureStderr();
        ptk::initSpecialArgs(a.argc(), a.argv(), o);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(SurfaceOptions, DefaultsWithoutOptions) {
    Argv a{"tool"};
    ptk::SurfaceOptions o;
    EXPECT_EQ(read(a, o), "");
    EXPECT_EQ(o.distance, 0.0);
    EXPECT_EQ(o.scale, 1.0);
    EXPECT_EQ(o.closedu, 0);
    EXPECT_EQ(o.closedv, 0);
}

TEST_F(SurfaceOptions, ScaleModeReadsScaleAndOutside) {
    Argv a{"tool", "-outside", "-scale", "2.5"};
    ptk::SurfaceOptions o;
    EXPECT_EQ(read(a, o), "");
    EXPECT_EQ(o.distance, 0.0);
    EXPECT_EQ(o.scale, -2.5);
    for (int i = 1; i < a.argc(); ++i) EXPECT_TRUE(ptk::isArgUsed(i)) << i;
}

TEST_F(SurfaceOptions, DistanceLeavesScaleValueAndOutsideUnused) {
    Argv a{"tool", "-distance", "0.5", "-scale", "2", "-outside"};
    ptk::SurfaceOptions o;
    EXPECT_EQ(read(a, o), "-scale and -distance can't be used together!\n");
    EXPECT_EQ(o.distance, 0.5);
    EXPECT_EQ(o.scale, 1.0);
    EXPECT_TRUE(ptk::isArgUsed(1));
    EXPECT_TRUE(ptk::isArgUsed(2));
    EXPECT_TRUE(ptk::isArgUsed(3)) << "-scale itself is noticed";
    EXPECT_FALSE(ptk::isArgUsed(4)) << "its value is not read";
    EXPECT_FALSE(ptk::isArgUsed(5)) << "-outside is not looked up";
}

TEST_F(SurfaceOptions, TheWarningFollowsTheWarningSwitch) {
    Argv a{"tool", "-distance", "1", "-scale", "2"};
    ptk::settings.warnings = 0;
    ptk::SurfaceOptions o;
    EXPECT_EQ(read(a, o), "");
    EXPECT_TRUE(ptk::isArgUsed(3));
}

TEST_F(SurfaceOptions, ClosedClosesBothWaysAndHidesTheOthers) {
    Argv a{"tool", "-closedu", "-closed"};
    ptk::SurfaceOptions o;
    read(a, o);
    EXPECT_EQ(o.closedu, 1);
    EXPECT_EQ(o.closedv, 1);
    EXPECT_FALSE(ptk::isArgUsed(1)) << "-closedu is not looked up when -closed is given";
}

TEST_F(SurfaceOptions, EachDirectionAlone) {
    Argv u{"tool", "-closedu"};
    ptk::SurfaceOptions ou;
    read(u, ou);
    EXPECT_EQ(ou.closedu, 1);
    EXPECT_EQ(ou.closedv, 0);

    ptk::resetFramework();
    Argv v{"tool", "-closedv"};
    ptk::SurfaceOptions ov;
    read(v, ov);
    EXPECT_EQ(ov.closedu, 0);
    EXPECT_EQ(ov.closedv, 1);
}

TEST_F(SurfaceOptions, OffsetOptionsAloneLeaveTheClosingOptions) {
    Argv a{"tool", "-distance", "2", "-closed"};
    ptk::OffsetOptions o;
    ptk::readOffsetOptions(a.argc(), a.argv(), o);
    EXPECT_EQ(o.distance, 2.0);
    EXPECT_FALSE(ptk::isArgUsed(3));
}

}  // namespace
