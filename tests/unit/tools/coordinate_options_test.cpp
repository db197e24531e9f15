// Names and lookups of the per-coordinate options, and the end of a run by fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "tests/unit/test_argv.h"
#include "tools/common/coordinate_options.h"

namespace {

// Checks how per-coordinate option names are built and how their values are then found in an
// argument list. Name tests compare the returned strings directly, while lookup tests hand an Argv
// to the read functions and look at the variables these fill in. Those variables keep their old
// content when nothing matches, so the tests start them with recognisable values. SetUp resets the
// framework before it sets tool_name, and TearDown resets it again so that nothing carries over to
// the next test. The last test catches the exception by which fail ends a run.
class CoordinateOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::tool_name = "tool";
    }
    void TearDown() override { ptk::resetFramework(); }
};

TEST(CoordinateOptionNames, NumberedLetterAndPrefixedForms) {
    EXPECT_EQ(ptk::coordinateOption("-eps%d", 2), "-eps2");
    // The number replaces %d and the literal 1 follows it: "-" + "12" + "1".
    EXPECT_EQ(ptk::coordinateOption("-%d1", 12), "-121");
    EXPECT_EQ(ptk::letterOption(1, "eps"), "-yeps");
    // Letters exist for 0 to 2 only; an index on either side gives an empty name instead of an
    // error.
    EXPECT_EQ(ptk::letterOption(3), "");
    EXPECT_EQ(ptk::prefixedLetterOption("-r", 2), "-rz");
    EXPECT_EQ(ptk::prefixedLetterOption("-s", -1), "");
}

TEST_F(CoordinateOptions, TheLastLetterOrNumberGivenWins) {
    Argv a{"tool", "-z", "-x", "-1", "-0"};
    int coord = 7;
    std::string option = "-coord";
    ptk::readLetterCoordinate(a.argc(), a.argv(), coord, &option);
    EXPECT_EQ(coord, 2);  // looked up in x, y, z order: -z comes last
    EXPECT_EQ(option, "-z");
    // The order on the command line does not matter here either: -1 is typed before -0, yet the
    // higher number wins and replaces the 2 found by letter.
    ptk::readNumberedCoordinate(a.argc(), a.argv(), 2, coord, &option);
    EXPECT_EQ(coord, 1);
    EXPECT_EQ(option, "-1");
}

TEST_F(CoordinateOptions, NothingGivenKeepsTheCoordinate) {
    Argv a{"tool", "-w"};
    int coord = 5;
    ptk::readLetterCoordinate(a.argc(), a.argv(), coord);
    ptk::readNumberedCoordinate(a.argc(), a.argv(), 3, coord);
    EXPECT_EQ(coord, 5);
}

TEST_F(CoordinateOptions, EpsFormsInTheirOrderAndLetterValuesWithinTheDimension) {
    Argv a{"tool", "-1eps", "3", "-eps", "1", "-eps1", "2", "-zeps", "4", "-yeps", "5"};
    double eps = 0.0;
    // Coordinate 1 could take -1eps 3, -eps 1 or -eps1 2, and -1eps prevails. Coordinate 0 below
    // is named by none of the numbered forms, so the plain -eps gives it 1.
    EXPECT_TRUE(ptk::readCoordinateEps(a.argc(), a.argv(), 1, eps));
    EXPECT_EQ(eps, 3.0);
    double other = 0.0;
    EXPECT_TRUE(ptk::readCoordinateEps(a.argc(), a.argv(), 0, other));
    EXPECT_EQ(other, 1.0);
    std::vector<double> table(2, 0.0);
    // -zeps is on the command line, but the table has two entries, so index 2 must be refused
    // before anything is stored.
    EXPECT_FALSE(ptk::readLetterValue(a.argc(), a.argv(), 2, "eps", 2, table));  // no coordinate 2
    EXPECT_TRUE(ptk::readLetterValue(a.argc(), a.argv(), 1, "eps", 2, table));
    EXPECT_EQ(table[1], 5.0);
}

TEST_F(CoordinateOptions, RangeReadsBothNumbers) {
    Argv a{"tool", "-rx", "1", "2"};
    double low = 0.0, high = 0.0;
    EXPECT_TRUE(ptk::readCoordinateRange(a.argc(), a.argv(), "-rx", low, high));
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 2.0);
    // A missing option returns false and leaves low as the previous call set it.
    EXPECT_FALSE(ptk::readCoordinateRange(a.argc(), a.argv(), "-ry", low, high));  // not given
    EXPECT_EQ(low, 1.0);
}

TEST(Fail, WritesTheMessageAndEndsWithStatus255) {
    testing::internal::CaptureStderr();
    int status = 0;
    try {
        ptk::fail("%s: Error: %d\n", "tool", 3);
    } catch (const ptk::RunExit& e) {
        status = e.status;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tool: Error: 3\n");
    // The exception carries -1; a process that exits with it reports the low eight bits, 255.
    EXPECT_EQ(status, -1);
}

}  // namespace
