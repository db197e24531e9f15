// The sampling frame of the generators: which values follow from which.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "tools/common/generator.h"
#include "tests/unit/test_argv.h"

namespace {

// Tests how a generator settles start, end, count and step when only some of them are given, and
// which results end the run. Options are read into a Sampling in two calls, start and end first,
// then count and step; settleSampling then works out the rest from what was given. Standard error
// is captured around these calls because messages are part of the expected result. A refused count
// arrives as a RunExit exception, which the tests concerned catch to read its status. Tests that
// settle several samplings reset the framework in between, and set tool_name again where a message
// will show it.
class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "gen";
    }
    void TearDown() override { ptk::resetFramework(); }

    // Reads the four sampling options and settles the rest; returns what
    // went to standard error.
    std::string settle(Argv& a, ptk::Sampling& s) {
        testing::internal::CaptureStderr();
        ptk::readStartEnd(a.argc(), a.argv(), s);
        ptk::readCountStep(a.argc(), a.argv(), s);
        ptk::settleSampling(a.argc(), a.argv(), s);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(Generator, CountFromTheStepAndStepFromTheCount) {
    ptk::Sampling s;  // 0, 1, 101, 0.01
    Argv none{"gen"};
    EXPECT_EQ(settle(none, s), "");
    EXPECT_EQ(s.n, 101);
    EXPECT_EQ(s.step, 1.0 / 100.0);

    ptk::resetFramework();
    // The initial count and step are deliberately not the expected ones: 41 must give way to the
    // count worked out from -step. Six steps of 0.3 from -1 reach 0.8, so the last sample may fall
    // short of the end.
    ptk::Sampling t{.xs = -1.0, .xe = 1.0, .n = 41, .step = 1.0};
    Argv step{"gen", "-step", "0.3"};
    settle(step, t);
    EXPECT_EQ(t.n, 7) << "2 / 0.3 truncated, plus 1";
    EXPECT_EQ(t.step, 0.3);

    ptk::resetFramework();
    ptk::Sampling u;
    Argv count{"gen", "-n", "3", "-x2", "4"};
    settle(count, u);
    EXPECT_EQ(u.n, 3);
    // Three points span two intervals: (4 - 0) / (3 - 1).
    EXPECT_EQ(u.step, 2.0);
    EXPECT_EQ(ptk::sampleAt(u, 2), 4.0);
}

TEST_F(Generator, CountAndStepGiveTheMissingEnd) {
    ptk::Sampling s;
    Argv end{"gen", "-n", "5", "-step", "0.1"};
    settle(end, s);
    EXPECT_EQ(s.xs, 0.0);
    // With neither end given, the start keeps its initial 0 and the end moves. EXPECT_EQ compares
    // doubles exactly, so the expected value repeats the arithmetic instead of stating 0.4.
    EXPECT_EQ(s.xe, 0.0 + 4.0 * 0.1);

    ptk::resetFramework();
    ptk::Sampling t;
    Argv start{"gen", "-x2", "1", "-n", "5", "-step", "0.1"};
    settle(start, t);
    // Here the end is given and the start is not, so the start is worked back from it: 1 - 4 *
    // 0.1, about 0.6.
    EXPECT_EQ(t.xs, 1.0 - 4.0 * 0.1);
    EXPECT_EQ(t.xe, 1.0);
}

TEST_F(Generator, AllFourGivenStayAsGivenWithAMessage) {
    ptk::Sampling s;
    // The values contradict each other, as four steps of 0.1 from 0 reach 0.4 and not 1. None is
    // adjusted, and the run goes on after the message.
    Argv a{"gen", "-x1", "0", "-x2", "1", "-n", "5", "-step", "0.1"};
    EXPECT_EQ(settle(a, s),
              "gen:Overdetermined definition.\nDon't use -n,-step,-xs and -xe at the same time.\n");
    EXPECT_EQ(s.xs, 0.0);
    EXPECT_EQ(s.xe, 1.0);
    EXPECT_EQ(s.n, 5);
    EXPECT_EQ(s.step, 0.1);
}

TEST_F(Generator, AnUnreadableValueStillCountsAsGiven) {
    ptk::Sampling s;
    Argv a{"gen", "-n", "x"};
    settle(a, s);
    EXPECT_EQ(s.n, 101) << "the initial count stays";
    EXPECT_EQ(s.step, 0.01);
}

TEST_F(Generator, OneSampleWithoutStepDividesByZero) {
    ptk::Sampling s;
    Argv a{"gen", "-n", "1"};
    settle(a, s);
    // One point has no interval, so the step is 1 / 0. The first sample then needs 0 times
    // infinity, which is NaN, and not even the start comes out.
    EXPECT_TRUE(std::isinf(s.step));
    EXPECT_TRUE(std::isnan(ptk::sampleAt(s, 0)));
}

TEST_F(Generator, ACountFromTheStepThatCannotBeServedEndsTheRun) {
    using ptk::CountsServed;
    struct Case {
        const char* step;  // nullptr: -step not given
        const char* start;
        const char* end;
        // Decides which counts pass: fromOne takes 1 to INT_MAX, anyInt whatever an int can hold.
        CountsServed served;
        const char* message;
    };
    // The count is (end - start) / step truncated, plus 1, and has to be judged before it becomes
    // an int, since converting a double outside the int range is undefined. 2147483647.5 with step
    // 1 gives 2147483648, one too many; from 2147483650.5 down to 0 gives -2147483650 + 1, one
    // below INT_MIN. A zero step, a NaN step or an overflowing quotient such as 1e300 / 1e-300 has
    // no finite count at all.
    const std::vector<Case> cases = {
        {"0", "0", "1", CountsServed::fromOne, "gen: Error: -step 0 gives no finite number of points from 0 to 1\n"},
        {"nan", "0", "1", CountsServed::fromOne,
         "gen: Error: -step nan gives no finite number of points from 0 to 1\n"},
        {"-0", "0", "1", CountsServed::anyInt, "gen: Error: -step -0 gives no finite number of points from 0 to 1\n"},
        {"1e-300", "0", "1e300", CountsServed::anyInt,
         "gen: Error: -step 1e-300 gives no finite number of points from 0 to 1e+300\n"},
        // Counts are written whole while every digit is exact (15 digits), with %g beyond.
        {"1", "0", "3e9", CountsServed::fromOne,
         "gen: Error: -step 1 gives 3000000001 points from 0 to 3e+09, not a count from 1 to 2147483647\n"},
        {"1", "0", "2147483647.5", CountsServed::fromOne,
         "gen: Error: -step 1 gives 2147483648 points from 0 to 2.14748e+09, not a count from 1 to 2147483647\n"},
        {"1", "0", "2147483647.5", CountsServed::anyInt,
         "gen: Error: -step 1 gives 2147483648 points from 0 to 2.14748e+09, not a count that fits an int\n"},
        {"1", "0", "1e20", CountsServed::anyInt,
         "gen: Error: -step 1 gives 1e+20 points from 0 to 1e+20, not a count that fits an int\n"},
        {"1", "2147483650.5", "0", CountsServed::anyInt,
         "gen: Error: -step 1 gives -2147483649 points from 2.14748e+09 to 0, not a count that fits an int\n"},
        {"-1", "0", "3e9", CountsServed::fromOne,
         "gen: Error: -step -1 gives -2999999999 points from 0 to 3e+09, not a count from 1 to 2147483647\n"},
        {"1", "0", "-1", CountsServed::fromOne,
         "gen: Error: -step 1 gives 0 points from 0 to -1, not a count from 1 to 2147483647\n"},
        // Without -step the message names the step the user never typed as the default.
        {nullptr, "0", "-1", CountsServed::fromOne,
         "gen: Error: the default step 0.01 gives -99 points from 0 to -1, not a count from 1 to 2147483647\n"},
        {nullptr, "0", "1e10", CountsServed::anyInt,
         "gen: Error: the default step 0.01 gives 1000000000001 points from 0 to 1e+10, "
         "not a count that fits an int\n"},
    };
    for (const Case& c : cases) {
        ptk::resetFramework();
        ptk::tool_name = "gen";
        ptk::Sampling s;
        // A null step must not reach Argv, which builds a std::string from each word. Both
        // branches construct a directly, without a copy; a copied Argv would hold pointers into
        // the strings of its source.
        Argv a = c.step ? Argv{"gen", "-step", c.step, "-x1", c.start, "-x2", c.end}
                        : Argv{"gen", "-x1", c.start, "-x2", c.end};
        // Stays 0 if nothing is thrown, so a count that is wrongly accepted fails the status check
        // below.
        int status = 0;
        testing::internal::CaptureStderr();
        try {
            ptk::readStartEnd(a.argc(), a.argv(), s);
            ptk::readCountStep(a.argc(), a.argv(), s);
            ptk::settleSampling(a.argc(), a.argv(), s, c.served);
        } catch (const ptk::RunExit& e) {
            status = e.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.message;
        EXPECT_EQ(status, -1) << c.message;
    }
}

TEST_F(Generator, TheCountsFromTheStepThatAreServed) {
    using ptk::CountsServed;
    // The largest int, and one point when the step leads less than one step
    // away from the end or past it; a tool that writes something for every
    // count also serves counts below 1, down to the most negative int.
    struct Fits {
        const char* step;
        const char* start;
        const char* end;
        CountsServed served;
        // The count expected after settling.
        int n;
    };
    // Truncation goes toward zero: -0.5 becomes 0 and, plus 1, one point. From 10 to 0 with step 1
    // gives -10 + 1 = -9. The extremes are reached exactly: 2147483646 + 1 is INT_MAX, and
    // -2147483649 + 1 is INT_MIN.
    for (const Fits& c : {Fits{"1", "0", "2147483646.5", CountsServed::fromOne, INT_MAX},
                          Fits{"1", "0", "-0.5", CountsServed::fromOne, 1},
                          Fits{"5", "0", "1", CountsServed::fromOne, 1},
                          Fits{"-1", "0", "-3", CountsServed::fromOne, 4},
                          Fits{"1", "10", "0", CountsServed::anyInt, -9},
                          Fits{"1", "0", "-1", CountsServed::anyInt, 0},
                          Fits{"1", "2147483649.5", "0", CountsServed::anyInt, INT_MIN},
                          Fits{"1", "0", "2147483646.5", CountsServed::anyInt, INT_MAX}}) {
        ptk::resetFramework();
        ptk::Sampling s;
        Argv a{"gen", "-step", c.step, "-x1", c.start, "-x2", c.end};
        testing::internal::CaptureStderr();
        ptk::readStartEnd(a.argc(), a.argv(), s);
        ptk::readCountStep(a.argc(), a.argv(), s);
        // Nothing catches RunExit here, so a refused count fails the test by the escaping
        // exception.
        ptk::settleSampling(a.argc(), a.argv(), s, c.served);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(s.n, c.n) << c.step << " " << c.start << " " << c.end;
    }
}

TEST_F(Generator, TheMostNegativeCountDoesNotOverflow) {
    ptk::Sampling s;
    Argv a{"gen", "-n", "-2147483648", "-step", "1"};
    settle(a, s);
    // The end needs n - 1 = -2147483649, which no 32-bit int holds, so the subtraction must not be
    // done in int, where overflow is undefined. The step below divides by the same number.
    EXPECT_EQ(s.xe, -2147483649.0);
    ptk::resetFramework();
    ptk::Sampling t;
    Argv b{"gen", "-n", "-2147483648"};
    settle(b, t);
    EXPECT_EQ(t.step, 1.0 / -2147483649.0);
}

TEST_F(Generator, RangeTest) {
    // Runs the range check once and returns its exit status, 0 if it came back normally, together
    // with what it wrote to standard error.
    auto status = [](double xs, double xe) {
        testing::internal::CaptureStderr();
        int result = 0;
        try {
            ptk::checkSamplingRange({.xs = xs, .xe = xe, .n = 2, .step = 1});
        } catch (const ptk::RunExit& e) {
            result = e.status;
        }
        return std::make_pair(result, testing::internal::GetCapturedStderr());
    };
    // A start of exactly 0 is accepted; the next case shows one below 0 refused.
    EXPECT_EQ(status(0, 1), std::make_pair(0, std::string()));
    EXPECT_EQ(status(-0.5, 1), std::make_pair(-1, std::string("gen: Error: xs must be larger than zero!!\n")));
    // Equal ends are refused too, as the end has to lie strictly beyond the start.
    EXPECT_EQ(status(0.5, 0.5), std::make_pair(-1, std::string("gen: Error: xe must be larger than xs!!\n")));
    // Comparisons with NaN are false, so neither refusal applies.
    EXPECT_EQ(status(NAN, 1).first, 0) << "a start that is not a number passes both tests";
}

TEST_F(Generator, NoFilenameWarningWhateverNowSays) {
    Argv a{"gen", "-now", "-f", "x"};
    // Set after the reset in SetUp. Even with warnings at 0 and -now among the arguments, this one
    // has to be written.
    ptk::settings.warnings = 0;
    testing::internal::CaptureStderr();
    ptk::warnNoFilename(a.argc(), a.argv());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "gen: Warning: No Filename needed!!\n");
}

TEST_F(Generator, HelpLinesAndPairs) {
    std::string sink;
    {
        // Output keeps the address of sink, so sink is declared outside the block. Closing the
        // block destroys out before the text is compared, whenever it hands that text over.
        ptk::Output out(&sink);
        ptk::writeStartEndHelp(out, {.xs = 0.25, .xe = -1.0, .n = 2, .step = 1});
        ptk::writePair(out, -0.0, 1e-17);
    }
    // The help shows the values of the Sampling passed in, with six decimals, whereas a pair is
    // written in short form and keeps both the sign of -0.0 and the tiny 1e-17.
    EXPECT_EQ(sink,
              "\t-x1 double \tStart value (Default: 0.250000)\n"
              "\t-x2 double \tEnd value (Default: -1.000000 )\n"
              "-0 1e-17\n");
}

}  // namespace
