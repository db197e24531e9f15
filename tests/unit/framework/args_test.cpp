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

// Checks the word-level access to a command line that the framework's option parsing rests on,
// along with helpers that form option names and split or resolve file names. A lookup finds an
// option by its whole word, converts or returns the word after it, and marks the words it
// consumed. The marks are held outside the argument vector and asked for by word index, so the
// fixture resets the framework before and after each test. The closing report turns them into a
// warning about words nobody read.
class Args : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        // The expected error and warning texts begin with this name.
        ptk::tool_name = "tool";
    }
    void TearDown() override { ptk::resetFramework(); }
};

TEST_F(Args, WholeWordsFirstOccurrenceAndMarks) {
    Argv a{"tool", "-sx", "-s", "1", "-s", "2"};
    // The result is the index of the word after the option: -s stands at 2, so 3 comes back, and 0
    // is free to mean not found.
    EXPECT_EQ(ptk::getArgNo(a.argc(), a.argv(), "-s"), 3);
    // The search begins at index 3, passes over the first -s and meets the second at 4, which
    // gives 5.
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
    // A failed conversion leaves the target alone, so x starts at 7 to make an unwanted write
    // visible.
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-x", "%d", &x), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool\t: Error\t: -x\t: Cannot read parameter argument\n");
    EXPECT_EQ(x, 7);
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-d", "%lf", &d), 1);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-f", "%f", &f), 1);
    EXPECT_EQ(f, 1000.0f);
    // An absent option returns the same 0 as an unreadable value; the return alone does not tell
    // them apart.
    EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-absent", "%d", &n), 0);
    testing::internal::CaptureStderr();
    // The failed conversion left abc at index 4 unmarked, so it is the one word reported, and the
    // result is 0.
    EXPECT_EQ(ptk::getArgError(a.argc(), a.argv()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tool : Warning : unknown option <abc>!\n\t\t: Use '-h' option for help\n");
}

TEST_F(Args, TwoValues) {
    Argv a{"tool", "-i", "1", "x", "-j", "3", "4"};
    double lo = 0, hi = 0;
    testing::internal::CaptureStderr();
    // The two words are converted in order: 1 is stored in lo before x fails, so a caller cannot
    // count on its defaults after a 0.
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
        // The option is the last word, so its value would lie at index 2, which equals argc.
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

TEST_F(Args, ValuesAreReadOnceWithTheSameResult) {
    // A value looked up for every set is converted once; later lookups give
    // the same value, the same message and the same marks.
    Argv a{"tool", "-s", "12abc", "-x", "abc", "-i", "0x10", "-d", "2.5e1x"};
    for (int round = 0; round < 3; ++round) {
        // Fresh variables in each round keep a result of the round before from passing the checks.
        int s = 0, i = 0, d_as_int = 0, x = 7;
        double d = 0;
        float f = 0;
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-s", "%d", &s), 1);
        EXPECT_EQ(s, 12);
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-i", "%i", &i), 1);
        EXPECT_EQ(i, 16) << "%i reads hex";
        // The result depends on the format as well as the word, so a remembered %i value must not
        // answer a %d lookup.
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-i", "%d", &i), 1);
        EXPECT_EQ(i, 0) << "%d reads the same word as 0";
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-d", "%lg", &d), 1);
        EXPECT_EQ(d, 25.0);
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-d", "%e", &f), 1);
        EXPECT_EQ(f, 25.0f);
        // Conversion to int stops at the dot of 2.5e1x and gives 2, while the floating formats
        // read on through the exponent to 25.
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-d", "%d", &d_as_int), 1);
        EXPECT_EQ(d_as_int, 2);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ptk::getArgValue(a.argc(), a.argv(), "-x", "%d", &x), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool\t: Error\t: -x\t: Cannot read parameter argument\n");
        EXPECT_EQ(x, 7);
    }
    EXPECT_TRUE(ptk::isArgUsed(2));
    EXPECT_FALSE(ptk::isArgUsed(4));
}

TEST_F(Args, ListLookupsInAnyOrder) {
    // The list 5 3 01 3 -0 +2 7: numbers are compared as the text of "%d",
    // the first occurrence counts, and the walk marks every word it compared.
    Argv a{"tool", "+l", "5", "3", "01", "3", "-0", "+2", "7", "-1", "9"};
    const int argc = a.argc();
    char** argv = a.argv();
    // The list starts at index 2, and 3 is met at index 3, so words 2 and 3 are marked and the
    // walk stops there.
    EXPECT_TRUE(ptk::argListHoldsNumber(argc, argv, 2, 3));
    EXPECT_TRUE(ptk::isArgUsed(3));
    EXPECT_FALSE(ptk::isArgUsed(4));
    EXPECT_TRUE(ptk::argListHoldsNumber(argc, argv, 2, 5));
    EXPECT_FALSE(ptk::isArgUsed(4)) << "a match before the marks goes no further";
    EXPECT_TRUE(ptk::argListHoldsNumber(argc, argv, 2, 7));
    EXPECT_TRUE(ptk::isArgUsed(8));
    EXPECT_FALSE(ptk::isArgUsed(9)) << "the ending -1 is not part of the list";
    // 0, 1 and 2 are present only as -0, 01 and +2, whose text differs. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int and would give the list
    // mixed types.
    for (int n : {0, 1, 2, -1, 4, 6, 8, 2147483647, -2147483647 - 1})
        EXPECT_FALSE(ptk::argListHoldsNumber(argc, argv, 2, n)) << n;
    // Asked again, also in decreasing order, the answers stay.
    for (int n : {7, 5, 3, 7, 3, 5})
        EXPECT_TRUE(ptk::argListHoldsNumber(argc, argv, 2, n)) << n;
    // This lookup compares the given text itself, so it finds spellings that no number can match.
    EXPECT_TRUE(ptk::argListHolds(argc, argv, 2, "01"));
    EXPECT_TRUE(ptk::argListHolds(argc, argv, 2, "-0"));
    EXPECT_FALSE(ptk::argListHolds(argc, argv, 2, "9"));
    // A list from another start is a list of its own.
    EXPECT_TRUE(ptk::argListHoldsNumber(argc, argv, 5, 3));
    // From index 5 the walk sees 3, -0, +2 and 7; the 5 at index 2 lies before the start.
    EXPECT_FALSE(ptk::argListHoldsNumber(argc, argv, 5, 5));
    EXPECT_FALSE(ptk::isArgUsed(10));
}

TEST_F(Args, ListLookupsMarkOnlyWhatTheWalkCompared) {
    Argv a{"tool", "+l", "4", "2", "0", "2", "1", "8", "-1"};
    const int argc = a.argc();
    char** argv = a.argv();
    for (int n = 0; n <= 2; ++n) EXPECT_TRUE(ptk::argListHoldsNumber(argc, argv, 2, n)) << n;
    // The furthest match sets the extent: 1 is found at index 6, and the later, shorter walk for
    // 2, ending at 3, takes no mark back.
    for (int k = 2; k <= 6; ++k) EXPECT_TRUE(ptk::isArgUsed(k)) << k;
    EXPECT_FALSE(ptk::isArgUsed(7));
    EXPECT_FALSE(ptk::argListHoldsNumber(argc, argv, 2, 3));
    EXPECT_TRUE(ptk::isArgUsed(7)) << "a number not in the list walks it to its end";
    EXPECT_FALSE(ptk::isArgUsed(8));
}

TEST_F(Args, PerSetNames) {
    Argv a{"tool", "-title4", "x", "-s"};
    EXPECT_TRUE(ptk::argMayStartWith(a.argc(), a.argv(), "-title"));
    // A word equal to the whole prefix counts as starting with it.
    EXPECT_TRUE(ptk::argMayStartWith(a.argc(), a.argv(), "-s"));
    EXPECT_FALSE(ptk::argMayStartWith(a.argc(), a.argv(), "-e"));
    EXPECT_FALSE(ptk::isArgUsed(1)) << "asking for a start marks nothing";
    EXPECT_STREQ(ptk::NumberedName("-title", 4).c_str(), "-title4");
    EXPECT_STREQ(ptk::NumberedName("-e", -12).c_str(), "-e-12");
    EXPECT_STREQ(ptk::NumberedName("-s", 2147483647).c_str(), "-s2147483647");
    // The longest case: 16 characters of name and 11 of number, sign included.
    EXPECT_STREQ(ptk::NumberedName("0123456789abcdef", -2147483647 - 1).c_str(), "0123456789abcdef-2147483648");
    EXPECT_STREQ(ptk::NumberedName("", 0).c_str(), "0");
}

TEST_F(Args, I2sFormsNumberedOptions) {
    // Here the name is part of the format, unlike NumberedName, which takes the name and number
    // apart.
    EXPECT_EQ(ptk::i2s("-s%d", 3), "-s3");
    EXPECT_EQ(ptk::i2s("-title%d", -12), "-title-12");
    EXPECT_EQ(ptk::i2s("%d", 2147483647), "2147483647");
}

TEST_F(Args, FileNamesClimbFromTheWorkingDirectory) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string dir = cwd;
    // Cutting at the last slash gives the parent, so /w/t becomes /w.
    std::string parent = dir.substr(0, dir.rfind('/'));
    EXPECT_EQ(ptk::get_filename("x/y"), "x/y");
    EXPECT_EQ(ptk::get_filename("../x"), parent + "/x");
    // Only the leading step up is resolved; the one inside the path stays as written.
    EXPECT_EQ(ptk::get_filename("../x/../y"), parent + "/x/../y");
    // Two dots without a slash are no step up, yet the name still gets the working directory in
    // front, unlike x/y.
    EXPECT_EQ(ptk::get_filename("..x"), dir + "/..x");
}

TEST_F(Args, SplitFname) {
    std::string dir, base;
    ptk::splitFname("a/b/c.txt", dir, base);
    EXPECT_EQ(dir, "a/b");
    EXPECT_EQ(base, "c.txt");
    ptk::splitFname("c.txt", dir, base);
    // The strings are reused from the first call, so this also shows that the old a/b is cleared
    // when a name has no slash.
    EXPECT_EQ(dir, "");
    EXPECT_EQ(base, "c.txt");
}

}  // namespace
