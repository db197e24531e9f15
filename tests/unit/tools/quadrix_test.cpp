// The numbered placement options of quadrix files: the lookup of only the
// names present against looking up every name of every row in turn, for the
// rows it gives and the command-line words it marks as used.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/output.h"
#include "tools/common/quadrix.h"

namespace {

using ptk::QuadrixRow;

// Builds the reference table by brute force. Each row starts as a copy of row0, so a value whose
// option is absent keeps row0's setting. Names are joined from a dash, a kind letter, an axis
// letter and the row number, so axis 0 of row 1 ends in x1. Row 0 is never looked up.
std::vector<QuadrixRow> lookUpEveryName(int argc, char** argv, const QuadrixRow& row0, int rows) {
    std::vector<QuadrixRow> table(static_cast<size_t>(rows), row0);
    for (int n = 1; n < rows; ++n) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int kind = 0; kind < 4; ++kind) {
                const std::string format = std::string{'-', ptk::kQuadrixKinds[kind], static_cast<char>('x' + axis)} + "%d";
                ptk::getArgValue(argc, argv, ptk::i2s(format.c_str(), n).c_str(), "%lf", &table[n].value(kind, axis));
            }
        }
    }
    return table;
}

// Exact comparison is enough: both tables copy row0 or parse the same words, with no arithmetic in
// between.
bool sameRow(QuadrixRow a, QuadrixRow b) {
    for (int kind = 0; kind < 4; ++kind)
        for (int axis = 0; axis < 3; ++axis)
            if (a.value(kind, axis) != b.value(kind, axis)) return false;
    return true;
}

TEST(QuadrixRows, PresentNamesEqualEveryName) {
    // The fixed seed and plain modulo draws repeat the same 300 command lines on every run.
    std::mt19937 rng(5);
    // Mixes valid names with near misses: -sx01 and -sx+1 would both parse as row 1, yet neither
    // is the text the reference builds, and -sx99999999999 does not fit a 32-bit int.
    const std::vector<std::string> words = {"-sx1", "-tx1", "-uy2", "-rz7", "-sz3", "-sx01", "-sx+1", "-sx0", "-sx",
                                            "-sx8", "-sx99999999999", "-ty2", "-rz1", "1.5", "-2", "x", "-qx1",
                                            "-sw1", "0.25", "-s1", "-uz6"};
    for (int round = 0; round < 300; ++round) {
        // Gives 1 to 9 rows. With 1 there is no numbered row to find, and with few rows words such
        // as -sx8 lie past the table.
        const int rows = 1 + static_cast<int>(rng() % 9);
        std::vector<std::string> line = {"ptk_pts2qdx"};
        const int count = static_cast<int>(rng() % 12);
        for (int i = 0; i < count; ++i) line.push_back(words[rng() % words.size()]);
        line.push_back("3");  // no option is the last word
        std::vector<char*> argv;
        // The pointers refer into the strings of line, so line must be complete before this loop.
        for (std::string& w : line) argv.push_back(w.data());
        const int argc = static_cast<int>(argv.size());
        QuadrixRow row0;
        // A non-default value in row0 exposes a row started from defaults instead of from row0.
        row0.translate[1] = 4.0;

        ptk::resetArgs();
        const std::vector<QuadrixRow> expected = lookUpEveryName(argc, argv.data(), row0, rows);
        std::vector<int> expected_marks;
        for (int i = 0; i < argc; ++i) expected_marks.push_back(ptk::isArgUsed(i));

        // Clears the marks of the reference pass, which would otherwise hide a word the second
        // lookup fails to mark.
        ptk::resetArgs();
        const auto changed = ptk::readQuadrixRows(argc, argv.data(), row0, rows);
        for (int n = 1; n < rows; ++n) {
            // A row without an entry stands for row0 unchanged.
            const auto it = changed.find(n);
            const QuadrixRow& got = it != changed.end() ? it->second : row0;
            EXPECT_TRUE(sameRow(got, expected[n])) << "round " << round << " row " << n;
        }
        for (const auto& entry : changed) EXPECT_TRUE(entry.first >= 1 && entry.first < rows);
        for (int i = 0; i < argc; ++i) EXPECT_EQ(ptk::isArgUsed(i), expected_marks[i]) << "round " << round << " word " << i;
    }
    ptk::resetArgs();
}

TEST(QuadrixRows, DataSetHeadWritesOneDecimal) {
    std::string text;
    {
        ptk::Output out(&text);
        QuadrixRow row;
        row.scale[0] = 0.25;
        // -0.05 prints as -0.1 because its double lies slightly beyond the tie; 0.25 and 0.75 are
        // exact ties and go to the even digit, 0.2 and 0.8.
        row.translate[2] = -0.05;
        row.rotation[2] = 0.75;
        ptk::writeQuadrixDataSetHead(out, row, 3, 1, 1);
    }
    EXPECT_EQ(text,
              "#scalx scaly scalz x0 y0 z0 x0rot y0rot z0rot xrot yrot zrot\n"
              "0.2 1.0 1.0 0.0 0.0 -0.1 0.0 0.0 0.0 0.0 0.0 0.8\n#\n#imax jmax kmax\n3 1 1\n");
}

}  // namespace
