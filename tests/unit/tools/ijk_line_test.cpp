// The IJK line of the raster nets: written with its three sizes; incoming
// IJK lines are dropped, every other comment line passes unchanged.
#include <gtest/gtest.h>

#include <string>

#include "framework/output.h"
#include "tools/common/ijk_line.h"

namespace {

std::string dropped(const std::string& line) {
    std::string sink;
    {
        ptk::Output out(&sink);
        ptk::dropIJKCommentLine(out, line);
    }
    return sink;
}

TEST(IJKLine, WritesTheSizes) {
    std::string sink;
    {
        ptk::Output out(&sink);
        ptk::writeIJKLine(out, 3, 3, 2);
        ptk::writeIJKLine(out, 2147483648LL, -2147483646LL, -2147483648LL);
    }
    EXPECT_EQ(sink, "#IJK: 3 3 2\n#IJK: 2147483648 -2147483646 -2147483648\n");
}

TEST(IJKLine, DropsOnlyIncomingIJKLines) {
    EXPECT_EQ(dropped("#IJK: 3 3 2\n"), "");
    EXPECT_EQ(dropped("# IJK 1 2 3\n"), "");
    EXPECT_EQ(dropped("#IJK"), "");
    EXPECT_EQ(dropped("#  IJK: 3 3 2\n"), "#  IJK: 3 3 2\n");
    EXPECT_EQ(dropped("#ijk: 3 3 2\n"), "#ijk: 3 3 2\n");
    EXPECT_EQ(dropped("# section 1\n"), "# section 1\n");
    EXPECT_EQ(dropped("#IJ\n"), "#IJ\n");
}

}  // namespace
