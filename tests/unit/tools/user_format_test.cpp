// Formats from the command line: only one double conversion passes.
#include <gtest/gtest.h>

#include <string>

#include "framework/output.h"
#include "tools/common/user_format.h"

namespace {

// A doubled percent sign is literal text and does not count as a conversion. A star is refused
// since printf would take the width from a further argument, and %Lf since it expects a long
// double. Width and precision pass at 999 but not at 1000.
TEST(UserFormat, AcceptsOneDoubleConversionOnly) {
    struct Case {
        const char* format;
        bool ok;
    };
    const Case cases[] = {
        {"#Lift: %lf\n", true},  {"%12.4e", true},       {"%-+ #08.3G %%", true}, {"%g%%", true},
        {"%.f", true},           {"no conversion", false}, {"%d", false},         {"%s", false},
        {"%n", false},           {"%f %f", false},       {"%*f", false},          {"%lld", false},
        {"%Lf", false},          {"%", false},           {"%%", false},           {"%1000f", false},
        {"%.1000f", false},      {"%999.999f", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ptk::isUserFormat(c.format), c.ok) << c.format;
}

// Padding with x keeps the single conversion valid, so length alone decides: one below the limit
// passes, the limit itself fails.
TEST(UserFormat, MustBeShorterThanItsBuffer) {
    std::string format = "%lf";
    format.resize(ptk::kMaxUserFormatLength - 1, 'x');
    EXPECT_TRUE(ptk::isUserFormat(format));
    format += 'x';
    EXPECT_FALSE(ptk::isUserFormat(format));
}

// -1.250 has six characters, so width 8 adds two spaces to the literal one after the colon.
TEST(UserFormat, WritesAsPrintf) {
    std::string sink;
    {
        ptk::Output out(&sink);
        ptk::writeUserFormat(out, "#Torque: %8.3lf %%\n", -1.25);
    }
    EXPECT_EQ(sink, "#Torque:   -1.250 %\n");
}

}  // namespace
