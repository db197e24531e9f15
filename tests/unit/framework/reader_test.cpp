// The number scanner and the set reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/reader.h"

namespace {

struct ScanCase {
    const char* line;
    std::vector<double> values;
};

// The line as test names show it: its newline written as \n.
void PrintTo(const ScanCase& c, std::ostream* os) {
    for (const char* p = c.line; *p; ++p) *os << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
}

class Scanner : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanner, FieldsAndValues) {
    const ScanCase& c = GetParam();
    int dim = 0;
    ptk::getDimension(c.line, &dim);
    ASSERT_EQ(dim, static_cast<int>(c.values.size()));
    std::vector<double> point(c.values.size() + 3, 99.0);
    ASSERT_EQ(ptk::readValues(c.line, point.data(), dim), dim);
    for (int i = 0; i < dim; ++i) {
        if (std::isnan(c.values[i]))
            EXPECT_TRUE(std::isnan(point[i]));
        else
            EXPECT_EQ(point[i], c.values[i]) << "field " << i;
        EXPECT_EQ(std::signbit(point[i]), std::signbit(c.values[i])) << "sign of field " << i;
    }
    EXPECT_EQ(point[dim], 99.0) << "wrote beyond the dimension";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Scanner,
    ::testing::Values(ScanCase{"1.5   2e3\n", {1.5, 2000}}, ScanCase{"1,2;3\n", {1, 2, 3}},
                      ScanCase{"e 1 2\n", {1, 2}}, ScanCase{"- 5\n", {5}}, ScanCase{"3x4\n", {3, 4}},
                      ScanCase{"0x10\n", {0, 10}}, ScanCase{"1.5e\n", {1.5}}, ScanCase{"1-2\n", {1}},
                      ScanCase{"--5 e5 +-1\n", {0, 0, 0}}, ScanCase{"+7 -0 .5 -.5 5.\n", {7, -0.0, 0.5, -0.5, 5}},
                      ScanCase{"1e999 -1e999 1e-400 -1e-400\n", {INFINITY, -INFINITY, 0.0, -0.0}},
                      ScanCase{"4.9e-324 1e+2 1E-2\n", {4.9e-324, 100, 0.01}},
                      ScanCase{"12345678901234567890\n", {12345678901234567890.0}},
                      ScanCase{"9999999999999999e-16 9007199254740993e1\n", {0.99999999999999989, 90071992547409936.0}},
                      ScanCase{"x 1 2\n", {}}, ScanCase{"&\n", {}}, ScanCase{"#1 2\n", {}},
                      ScanCase{". e E + -\n", {}}, ScanCase{"..\n", {0}}, ScanCase{"7", {7}}));

TEST(Scanner, ReadValuesStopsAtTheDimension) {
    double p[4] = {9, 9, 9, 9};
    EXPECT_EQ(ptk::readValues("1 2 3 4 5", p, 2), 2);
    EXPECT_EQ(p[2], 9);
    EXPECT_EQ(ptk::readValues("1 2", p, 0), 0);
}

TEST(Scanner, GetDimensionOnlyRaises) {
    int dim = 3;
    EXPECT_EQ(ptk::getDimension("1 2", &dim), 3);
    EXPECT_EQ(ptk::getDimension("x", &dim), 3);
    EXPECT_EQ(ptk::getDimension("1 2 3 4", &dim), 4);
}

// Records what reaches the head-line hooks.
std::string heads;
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
    ptk::Output out{&sink};
};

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

TEST_F(ReadSet, CommentAfterPointEndsTheSet) {
    ptk::Input in(std::string("1 2\n#d\n3 4\n"));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 1);
    EXPECT_EQ(line, "#d\n");
    EXPECT_EQ(heads, "");
}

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

TEST_F(ReadSet, SkipAndIgnoreWindows) {
    ptk::settings.skip_number = 1;
    ptk::settings.skipped_in_comment = 1;
    ptk::settings.ignore_number = 1;
    ptk::Input in(std::string("a\n#b\n1\n"));
    int dim = 0;
    EXPECT_EQ(ptk::readSet(in, &out, points, 100, 1, &dim, line), 1);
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
    set.setDim(1);
    EXPECT_EQ(set[0][0], 1);
    EXPECT_EQ(set[0][1], 0);
    EXPECT_EQ(set[1][2], 0);
}

}  // namespace

namespace {

// Every decimal number reads exactly as the C library converts it.
TEST(Scanner, AgreesWithStrtodOnRandomNumbers) {
    std::mt19937 rng(2024);
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        if (rng() % 3 == 0) text.push_back((rng() % 2) ? '-' : '+');
        text += digits(static_cast<int>(rng() % 21));  // up to 20 integer digits
        if (rng() % 2) {
            text.push_back('.');
            text.append(digits(static_cast<int>(rng() % 12)));
        }
        if (text.find_first_of("0123456789") == std::string::npos) text.push_back('7');
        if (rng() % 2) {
            text.push_back((rng() % 2) ? 'e' : 'E');
            if (rng() % 2) text.push_back((rng() % 2) ? '-' : '+');
            text.append(std::to_string(rng() % 330));
        }
        double got = 0;
        ASSERT_EQ(ptk::readValues(text, &got, 1), 1) << text;
        const double want = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text << " read " << got << " want " << want;
    }
}

}  // namespace

namespace {

// Lines of several fields, each a decimal of any shape the data holds: signs,
// leading zeros, long fractions, exponents with leading zeros, subnormal and
// overflowing magnitudes, mantissas around 2^53, six-digit rounding edges.
// Every field reads as strtod reads its text, wherever it sits in the line.
TEST(Scanner, AgreesWithStrtodOnFieldsOfEveryShape) {
    std::mt19937 rng(99);
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    const char* const fixed[] = {"9.9999995e-5", "0.000099999995", "4.9406564584124654e-324", "2.2250738585072011e-308",
                                 "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623159e308",
                                 "9007199254740992", "9007199254740993", "9007199254740991.5", "18446744073709551615",
                                 "18446744073709551616", "1e22", "1e23", "123456789012345678e-40", "0.1e-22",
                                 "00000000000000000000001.5", "1.00000000000000000000", "5e-324", "1e-325", "7e-400"};
    const char* const separators[] = {" ", "  ", "\t", ",", ";", " x ", "|"};
    for (int i = 0; i < 60000; ++i) {
        std::vector<std::string> fields;
        std::string line;
        const int count = 1 + static_cast<int>(rng() % 6);
        for (int f = 0; f < count; ++f) {
            std::string text;
            if (rng() % 8 == 0) {
                text = fixed[rng() % (sizeof fixed / sizeof *fixed)];
            } else {
                if (rng() % 2) text.push_back((rng() % 3) ? '-' : '+');
                text.append(static_cast<size_t>(rng() % 4 == 0 ? rng() % 6 : 0), '0');
                text += digits(static_cast<int>(rng() % 12));
                if (rng() % 3) {
                    text.push_back('.');
                    text += digits(static_cast<int>(rng() % 26));
                }
                if (text.find_first_of("0123456789") == std::string::npos) text.push_back('3');
                if (rng() % 3 == 0) {
                    text.push_back((rng() % 2) ? 'e' : 'E');
                    if (rng() % 2) text.push_back((rng() % 2) ? '-' : '+');
                    if (rng() % 4 == 0) text.push_back('0');
                    text += std::to_string(rng() % 340);
                }
            }
            if (f > 0) line += separators[rng() % (sizeof separators / sizeof *separators)];
            line += text;
            fields.push_back(text);
        }
        if (rng() % 2) line.push_back('\n');
        std::vector<double> got(fields.size() + 1, 99.0);
        int dim = 0;
        ptk::getDimension(line, &dim);
        ASSERT_EQ(dim, count) << line;
        ASSERT_EQ(ptk::readValues(line, got.data(), count), count) << line;
        for (int f = 0; f < count; ++f) {
            const double want = std::strtod(fields[f].c_str(), nullptr);
            ASSERT_EQ(std::memcmp(&got[f], &want, sizeof want), 0) << fields[f] << " in '" << line << "'";
        }
        ASSERT_EQ(got[count], 99.0);
    }
}

}  // namespace

namespace {

// Fields of every length, up to longer than the reader's window of 63
// characters, placed across every window edge, with the separators around
// the edges too.
TEST(Scanner, FieldsAcrossWindowEdgesReadAsStrtod) {
    std::mt19937 rng(5);
    for (int gap = 1; gap < 140; ++gap) {
        for (int length : {1, 2, 7, 8, 9, 16, 17, 20, 40, 61, 62, 63, 64, 65, 100, 130}) {
            std::string field = (rng() % 2) ? "-" : "";
            for (int i = 0; i < length; ++i) field += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
            if (length > 3 && rng() % 2) field[static_cast<size_t>(length / 2)] = '.';
            if (rng() % 3 == 0) field += "e-" + std::to_string(rng() % 40);
            const std::string second = "2.5e" + std::to_string(rng() % 5);
            const std::string line = "7" + std::string(static_cast<size_t>(gap), ' ') + field + " " + second + (gap % 2 ? "\n" : "");
            double got[4] = {0, 0, 0, 99};
            int dim = 0;
            ptk::getDimension(line, &dim);
            ASSERT_EQ(dim, 3) << line;
            ASSERT_EQ(ptk::readValues(line, got, 3), 3) << line;
            const double want[3] = {7.0, std::strtod(field.c_str(), nullptr), std::strtod(second.c_str(), nullptr)};
            for (int f = 0; f < 3; ++f) ASSERT_EQ(std::memcmp(&got[f], &want[f], sizeof(double)), 0) << f << " in '" << line << "'";
            ASSERT_EQ(got[3], 99.0);
        }
    }
    // A lone sign at a window edge is no field; a run of signs is.
    for (int gap = 55; gap < 70; ++gap) {
        const std::string line = "1" + std::string(static_cast<size_t>(gap), ' ') + "- -- 3";
        double got[3] = {9, 9, 9};
        ASSERT_EQ(ptk::readValues(line, got, 3), 3) << line;
        EXPECT_EQ(got[1], 0.0);
        EXPECT_EQ(got[2], 3.0);
    }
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
        const size_t length = kind == 0 ? 70000 + rng() % 300000 : kind < 5 ? rng() % 5000 : rng() % 60;
        for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + rng() % 26));
        text.push_back('\n');
    }
    text += "last line without a newline";
    char name[] = "/tmp/ptk_input_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    ptk::Input from_file(fd, true);
    ptk::Input from_memory(text);
    std::string_view a, b;
    size_t lines = 0;
    for (;;) {
        const bool more = from_memory.nextLine(a);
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
