// The set reader and the input stream.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/reader.h"

namespace {

// Records what reaches the head-line hooks.
std::string heads;
// Both hooks append here, so heads keeps function and comment lines in the order they came. The
// output is left alone: text found in sink was written by readSet() itself.
void recordLine(ptk::Output&, std::string_view line) { heads.append(line); }

const ptk::Tool recorder = {
    .example = ptk::kTwoSetExample,
    .printSetPoints = ptk::plainPrintSetPoints,
    .printFunctionLine = recordLine,
    .printCommentLine = recordLine,
};

class ReadSet : public ::testing::Test {
protected:
    void SetUp() override {
        ptk::resetFramework();
        ptk::setCurrentTool(recorder);
        heads.clear();
    }
    void TearDown() override { ptk::resetFramework(); }

    ptk::PointArray points;
    std::string line;
    std::string sink;
    // Declared after sink because it writes into it: members are destroyed in reverse order, so
    // the stream goes while the string still exists.
    ptk::Output out{&sink};
};

// The first call passes both head lines to the hooks, skips the blank line and takes two points.
// "x" ends the set and is handed back in line. The second call goes on behind it, takes "5 6" and
// meets the end of the input, which leaves line empty.
TEST_F(ReadSet, HeadLinesDataAndSeparator) {
    ptk::Input in(std::string("#c\n@f\n  1 2\n\n3\nx\n5 6\n"));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 2);
    EXPECT_EQ(dim, 2);
    EXPECT_EQ(heads, "#c\n@f\n");
    EXPECT_EQ(line, "x\n");
    EXPECT_EQ(points.set[1][0], 3);
    EXPECT_EQ(points.set[1][1], 0) << "missing coordinates are zero";
    EXPECT_EQ(points.set[1][2], 0) << "room beyond the dimension is zero";
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 1);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(line, "");
}

// Once a point has been read, a # line is no head line: it ends the set and comes back in line
// without reaching the hooks.
TEST_F(ReadSet, CommentAfterPointEndsTheSet) {
    ptk::Input in(std::string("1 2\n#d\n3 4\n"));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 1);
    EXPECT_EQ(line, "#d\n");
    EXPECT_EQ(heads, "");
}

// With room for 3 points the parts are 1 2 3, then 3 4 5, then 5 alone. A full part counts as cut
// even if nothing follows, so the second one still sets carry and a third call returns the
// repeated point.
TEST_F(ReadSet, CutSetCarriesItsLastPoint) {
    ptk::Input in(std::string("1\n2\n3\n4\n5\n"));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 3, 1, &dim, line), 3);
    EXPECT_TRUE(points.carry);
    EXPECT_EQ(ptk::readSet(in, &out, points, 3, 1, &dim, line), 3);
    EXPECT_EQ(points.set[0][0], 3) << "the point read last begins the next part";
    EXPECT_EQ(points.set[2][0], 5);
    EXPECT_TRUE(points.carry);
    EXPECT_EQ(ptk::readSet(in, &out, points, 3, 1, &dim, line), 1);
    EXPECT_EQ(points.set[0][0], 5);
    EXPECT_FALSE(points.carry);
}

TEST_F(ReadSet, ACutInOneArrayLeavesOthersAlone) {
    // A tool may read a file of its own with readSet (a set of parameters,
    // say) before the driver reads the input into its array.
    ptk::PointArray own;
    ptk::Input file(std::string("1\n2\n3\n"));
    int own_dim = 0;
    EXPECT_EQ(ptk::readSet(file, nullptr, own, 3, 1, &own_dim, line), 3);
    EXPECT_TRUE(own.carry);
    ptk::Input in(std::string("7 8\n"));
    int dim = 0;
    // If carry were shared between arrays, the 3 read last into own would begin this set and the
    // count would be 2.
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 1);
    EXPECT_EQ(points.set[0][0], 7);
}

TEST_F(ReadSet, MissingCoordinatesWarnOnlyWhenShortLinesAreNotAllowed) {
    ptk::Input in(std::string("1 2\n3\n"));
    int dim = 0;
    testing::internal::CaptureStderr();
    ptk::readSet(in, &out, points, 100, 0, &dim, line);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "readSet: Warning: Missing Coordinates\n");
}

// The skipped line "a" reaches a hook as a comment, with "# " put before it. "#b" shows up twice:
// in heads through a hook, and in sink, where a second newline follows its own.
TEST_F(ReadSet, SkipAndIgnoreWindows) {
    ptk::settings.skip_number = 1;
    ptk::settings.skipped_in_comment = 1;
    ptk::settings.ignore_number = 1;
    ptk::Input in(std::string("a\n#b\n1\n"));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 1);
    // sink is read while out is still open, so buffered text must be sent first.
    out.flush();
    EXPECT_EQ(heads, "# a\n#b\n");
    EXPECT_EQ(sink, "#b\n\n");
}

TEST_F(ReadSet, LongLinesAreReadWhole) {
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "1 ";
    text += "\n2\n";
    ptk::Input in(std::move(text));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 2);
    EXPECT_EQ(dim, 50000);
    EXPECT_EQ(points.set[1][0], 2);
    EXPECT_EQ(points.set[1][49999], 0);
}

TEST_F(ReadSet, EmptyInputIsOneEmptySet) {
    // Braces are needed: with parentheses this would declare a function named in.
    ptk::Input in{std::string()};
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 0);
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(points.allocated);
}

TEST(PointSet, SetDimKeepsZerosBeyondTheDimension) {
    ptk::PointSet set(2, 2);
    set[0][0] = 1;
    set[0][1] = 2;
    set.setDim(5);
    EXPECT_EQ(set[0][1], 2);
    EXPECT_EQ(set[0][4], 0);
    set[1][4] = 7;
    // Shrinking has to wipe the 2 at index 1, because places beyond the dimension must read as
    // zero.
    set.setDim(1);
    EXPECT_EQ(set[0][0], 1);
    EXPECT_EQ(set[0][1], 0);
    EXPECT_EQ(set[1][2], 0);
}

}  // namespace

namespace {

// A large regular file is read ahead by a second thread in chunks of 1 MB:
// lines cut at chunk ends, lines longer than the space kept for a cut line,
// and a last line without a newline arrive exactly as from memory.
TEST(InputStream, ReadAheadGivesTheSameLines) {
    std::mt19937 rng(17);
    std::string text;
    while (text.size() < (5u << 20)) {
        const int kind = static_cast<int>(rng() % 1000);
        // About one line in 1000 has 70000 to 369999 characters, four in 1000 have up to 4999, and
        // the rest up to 59, empty ones included.
        const size_t length = kind == 0 ? 70000 + rng() % 300000 : kind < 5 ? rng() % 5000 : rng() % 60;
        for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + rng() % 26));
        text.push_back('\n');
    }
    text += "last line without a newline";
    char name[] = "/tmp/ptk_input_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // Writing left the file offset at the end; without the rewind the stream would find nothing to
    // read.
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    ptk::Input from_file(fd, true);
    ptk::Input from_memory(text);
    std::string_view a, b;
    size_t lines = 0;
    for (;;) {
        const bool more = from_memory.nextLine(a);
        // The stream from memory is the reference: both must end at the same call, so a lost or
        // extra line fails too.
        ASSERT_EQ(from_file.nextLine(b), more) << "line " << lines;
        if (!more) break;
        ASSERT_EQ(a, b) << "line " << lines;
        ++lines;
    }
    EXPECT_TRUE(from_file.eof());
    std::remove(name);
    EXPECT_GT(lines, 10000u);
}

}  // namespace
