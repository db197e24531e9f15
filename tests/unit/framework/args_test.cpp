// Command-line argument access: lookups, marks and the report of unused words.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "tests/unit/test_argv.h"

namespace {

class Args : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "tool";
    }
    void TearDown() override { ptk::resetFramework(); }
};

TEST_F(Args, WholeWordsFirstOccurrenceAndMarks) {
    Argv a{"tool", "-sx", "-s", "1", "-s", "2"};
    EXPECT_EQ(ptk::getArgNo(a.argc(), a.argv(), "-s"), 3);
    EXPECT_EQ(ptk::getArgNo2(a.argc(), a.argv(), "-s", 3), 5);
    EXPECT_EQ(ptk::getArgNo(a.argc(), a.argv(), "-"), 0);
    EXPECT_TRUE(ptk::isArgUsed(2));
    EXPECT_TRUE(ptk::isArgUsed(4));
    EXPECT_FALSE(ptk::isArgUsed(1));
    EXPECT_FALSE(ptk::isArgUsed(3)) << "a value is marked only when it is read";
}

TEST_F(Args, ValuesAndTheirMessages) {
    Argv a{"tool", "-n", "12abc", "-x", "abc", "-d", "2.5", "-f", "1e3"};
    int n = 0, x = 7;
    double d = 0;
    float f = 0;
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-n", "%d", &n), 1);
    EXPECT_EQ(n, 12);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-x", "%d", &x), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool\t: Error\t: -x\t: Cannot read parameter argument\n");
    EXPECT_EQ(x, 7);
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-d", "%lf", &d), 1);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-f", "%f", &f), 1);
    EXPECT_EQ(f, 1000.0f);
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-absent", "%d", &n), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ptk::getArgError(a.argc(), a.argv()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tool : Warning : unknown option <abc>!\n\t\t: Use '-h' option for help\n");
}

TEST_F(Args, TwoValues) {
    Argv a{"tool", "-i", "1", "x", "-j", "3", "4"};
    double lo = 0, hi = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ptk::getArgValue2(a.argc(), a.argv(), "-i", "%lf", &lo, &hi), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lo, 1) << "the first value may already be set";
    EXPECT_EQ(ptk::getArgValue2(a.argc(), a.argv(), "-j", "%lf", &lo, &hi), 1);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 4);
}

TEST_F(Args, RunawayArgumentEndsTheRun) {
    Argv a{"tool", "-o"};
    testing::internal::CaptureStderr();
    try {
        ptk::getArgString(a.argc(), a.argv(), "-o");
        FAIL() << "no exit";
    } catch (const ptk::RunExit& e) {
        EXPECT_EQ(e.status, -1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tool\t: Error\t: -o\t: Runaway argument\n\t\t: Use '-h' option for help\n");
}

TEST_F(Args, EveryWordUsedMeansNoReport) {
    Argv a{"tool", "-a", "v"};
    EXPECT_STREQ(ptk::getArgString(a.argc(), a.argv(), "-a"), "v");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ptk::getArgError(a.argc(), a.argv()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Args, I2sFormsNumberedOptions) {
    EXPECT_EQ(ptk::i2s("-s%d", 3), "-s3");
    EXPECT_EQ(ptk::i2s("-title%d", -12), "-title-12");
    EXPECT_EQ(ptk::i2s("%d", 2147483647), "2147483647");
}

TEST_F(Args, FileNamesClimbFromTheWorkingDirectory) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string dir = cwd;
    std::string parent = dir.substr(0, dir.rfind('/'));
    EXPECT_EQ(ptk::get_filename("x/y"), "x/y");
    EXPECT_EQ(ptk::get_filename("../x"), parent + "/x");
    EXPECT_EQ(ptk::get_filename("../x/../y"), parent + "/x/../y");
    EXPECT_EQ(ptk::get_filename("..x"), dir + "/..x");
}

TEST_F(Args, SplitFname) {
    std::string dir, base;
    ptk::splitFname("a/b/c.txt", dir, base);
    EXPECT_EQ(dir, "a/b");
    EXPECT_EQ(base, "c.txt");
    ptk::splitFname("c.txt", dir, base);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(base, "c.txt");
}

}  // namespace
