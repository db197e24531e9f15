// Range messages, parameter messages, the order of the tests and the
// once-per-process warnings of blend and bezier.
#include "shapes/libQ61.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Returns what the call writes to standard error. The capture redirects descriptor 2 itself, so
// raw writes to it are recorded in sequence with the library's messages. Only one capture may be
// active at a time.
template <class F>
std::string stderrOf(F&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

class ShapeMessages : public testing::Test {
protected:
    // The warning flags last for the whole process, and GoogleTest normally runs all tests in one
    // process. Without this reset a violation in an earlier test would silence the message a later
    // one expects.
    void SetUp() override { ptk::resetShapeWarnings(); }
};

// Pairs the start of a range message with a call in which all parameters but x are fixed, so the
// same x values can be run through every shape.
struct RangeTested {
    const char* prefix;
    std::function<double(double)> call;  // with parameters that pass every other test
};

// The parameters must not trigger any other message or an early return. Thus sinex has e = 2,
// since e = 0 returns x untested, and sinblend has e = 1, which gives its inner blend the valid
// slopes 2 and 0.5. arc2 reports under the name arc. hyperbola appears twice because b = 1 takes
// the straight-line case, which must test x too. ramp and nose are absent because they accept any
// x.
const RangeTested kRangeTested[] = {
    {"SFunc:linear:x=", [](double x) { return ptk::linear(0, 0, 0, 0, x); }},
    {"SFunc:cubic:x=", [](double x) { return ptk::cubic(0.5, 2, 0, 0, x); }},
    {"SFunc:arc:x=", [](double x) { return ptk::arc(0.5, 2, 1, 1, x); }},
    {"SFunc:arc:x=", [](double x) { return ptk::arc2(3, 0.5, 2, 1, 1, x); }},
    {"SFunc:trig:x=", [](double x) { return ptk::trig(0.5, 0, 0, 0, x); }},
    {"SFunc:circ1:x=", [](double x) { return ptk::circ1(0, 0, 0, 0.5, x); }},
    {"SFunc:circ2:x=", [](double x) { return ptk::circ2(0, 0, 0, 0.5, x); }},
    {"SFunc:hyperbola:x=", [](double x) { return ptk::hyperbola(0, 1.5, 0, 0, x); }},
    {"SFunc:hyperbola:x=", [](double x) { return ptk::hyperbola(0, 1, 0, 0, x); }},
    {"SFunc:blend:x=", [](double x) { return ptk::blend(0.5, 2, 0, 0, x); }},
    {"SFunc:bezier:x=", [](double x) { return ptk::bezier(0.5, 2, 0, 0, x); }},
    {"SFunc:epsblend:x=", [](double x) { return ptk::epsblend(0.5, 2, 0.2, 0, x); }},
    {"SFunc:sinblend:x=", [](double x) { return ptk::sinblend(0, 0, 1, 2, x); }},
    {"SFunc:sinex:x=", [](double x) { return ptk::sinex(0, 0, 2, 0, x); }},
    {"SFunc:tail:x=", [](double x) { return ptk::tail(0, 1, 0, 2, x); }},
};

TEST_F(ShapeMessages, OutOfRangeWritesTheMessageAndGivesZero) {
    struct Case {
        double x;
        const char* shown;  // x as %g writes it
    };
    // There is no tolerance at the bounds: -1e-300 is already outside. %g keeps six significant
    // digits, so 1.0000001 is reported as "x=1 not in [0;1]" although it was rejected.
    const Case cases[] = {
        {-0.25, "-0.25"}, {1.5, "1.5"},          {-1e-300, "-1e-300"},
        {7, "7"},         {1.0000001, "1"},      {-INFINITY, "-inf"},
        {1e10, "1e+10"},  {123456789, "1.23457e+08"},
    };
    for (const RangeTested& f : kRangeTested) {
        for (const Case& c : cases) {
            double y = -1;
            EXPECT_EQ(stderrOf([&] { y = f.call(c.x); }), std::string(f.prefix) + c.shown + " not in [0;1]");
            EXPECT_EQ(y, 0.0) << f.prefix << c.x;
            // EXPECT_EQ treats -0 and +0 as equal, so the sign needs a check of its own.
            EXPECT_FALSE(std::signbit(y)) << f.prefix << c.x;
        }
    }
}

// -0.0 compares equal to 0 and is inside the range. NaN compares false with both bounds, so it
// raises no message and must come out as NaN. Each y starts with a value its check would reject,
// so a result that was never assigned fails.
TEST_F(ShapeMessages, BoundsAndNaNPassTheRangeTest) {
    for (const RangeTested& f : kRangeTested) {
        for (double x : {0.0, -0.0, 1.0, 0.5}) {
            double y = NAN;
            EXPECT_EQ(stderrOf([&] { y = f.call(x); }), "") << f.prefix << x;
            EXPECT_FALSE(std::isnan(y)) << f.prefix << x;
        }
        double y = 0;
        EXPECT_EQ(stderrOf([&] { y = f.call(NAN); }), "") << f.prefix;
        EXPECT_TRUE(std::isnan(y)) << f.prefix;
    }
}

// The second linear call writes again, so range messages have no once-only flag, unlike the slope
// warnings of blend and bezier.
TEST_F(ShapeMessages, MessagesHaveNoLineEndAndRunTogether) {
    EXPECT_EQ(stderrOf([] {
                  ptk::linear(0, 0, 0, 0, 1.5);
                  ptk::arc2(1, 0, 0, 0, 0, -0.25);
                  ptk::linear(0, 0, 0, 0, 2);
              }),
              "SFunc:linear:x=1.5 not in [0;1]SFunc:arc:x=-0.25 not in [0;1]SFunc:linear:x=2 not in [0;1]");
}

TEST_F(ShapeMessages, MessagesAreOutBeforeTheCallReturns) {
    // A raw write to the descriptor lands between two messages only if
    // nothing of the library's output waits in a buffer.
    EXPECT_EQ(stderrOf([] {
                  ptk::linear(0, 0, 0, 0, 2);
                  // ASSERT_EQ leaves only the enclosing lambda on failure, and it compiles there
                  // because the lambda returns void.
                  ASSERT_EQ(::write(2, "|", 1), 1);
                  ptk::blend(0.5, 0.5, 0, 0, 0.5);
                  ASSERT_EQ(::write(2, "|", 1), 1);
                  ptk::hyperbola(0, 3, 0, 0, 0.5);
              }),
              "SFunc:linear:x=2 not in [0;1]|"
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=0.5 and b=0.5.|"
              "SFunc:hyperbola: b must lie inbetween 1 and 2");
}

// Each row breaks one or two conditions at once, and the message and result show which test came
// first. hyperbola with b = 2 and x = 7 gives 7 and the slope message; with b = 1.5 the same x
// gives 0 and the range message. No row may reach the slope test of blend or bezier with violating
// slopes, since that would use up a warning the last two checks rely on.
TEST_F(ShapeMessages, ParameterTestsComeInTheirOrder) {
    struct Case {
        const char* what;
        std::function<double()> call;
        double result;
        const char* message;
    };
    const Case cases[] = {
        // hyperbola tests b before x.
        {"hyperbola bad b, x outside", [] { return ptk::hyperbola(0, 2, 0, 0, 7); }, 7,
         "SFunc:hyperbola: b must lie inbetween 1 and 2"},
        {"hyperbola good b, x outside", [] { return ptk::hyperbola(0, 1.5, 0, 0, 7); }, 0,
         "SFunc:hyperbola:x=7 not in [0;1]"},
        // sinex returns x for e = 0 before any test of x.
        {"sinex e=0, x outside", [] { return ptk::sinex(0, 0, 0, 0, 5); }, 5, ""},
        {"sinex e=2, x outside", [] { return ptk::sinex(0, 0, 2, 0, 5); }, 0, "SFunc:sinex:x=5 not in [0;1]"},
        // tail tests x before b.
        {"tail b=0, x outside", [] { return ptk::tail(0, 0, 0, 2, 1.2); }, 0, "SFunc:tail:x=1.2 not in [0;1]"},
        // sinblend's own test; its inner blend is not reached.
        {"sinblend e=0, x outside", [] { return ptk::sinblend(0, 0, 0, 0, -1); }, 0,
         "SFunc:sinblend:x=-1 not in [0;1]"},
        // blend and bezier test x before their slopes.
        {"blend bad slopes, x outside", [] { return ptk::blend(0.5, 0.8, 0, 0, 1.5); }, 0,
         "SFunc:blend:x=1.5 not in [0;1]"},
        {"bezier equal slopes, x outside", [] { return ptk::bezier(2, 2, 0, 0, -3); }, 0,
         "SFunc:bezier:x=-3 not in [0;1]"},
        // circ1/circ2/epsblend degenerate cases still test x.
        {"circ1 slope 1, x outside", [] { return ptk::circ1(0, 0, 0, 1, 2); }, 0, "SFunc:circ1:x=2 not in [0;1]"},
        {"epsblend parallel, x outside", [] { return ptk::epsblend(2, 2, 0, 0, 2); }, 0,
         "SFunc:epsblend:x=2 not in [0;1]"},
    };
    for (const Case& c : cases) {
        double y = -1;
        EXPECT_EQ(stderrOf([&] { y = c.call(); }), c.message) << c.what;
        EXPECT_EQ(y, c.result) << c.what;
    }
    // The out-of-range calls above used up neither warning.
    EXPECT_NE(stderrOf([] { ptk::blend(0.5, 0.8, 0, 0, 0.5); }), "");
    EXPECT_NE(stderrOf([] { ptk::bezier(2, 2, 0, 0, 0.5); }), "");
}

// The condition is strict, so a product of zero also violates it: slopes 0.5 and 0.8 give 0.1, 2
// and 3 give 2, and 1 and 2 give 0. Each call uses a different x, so a y left over from the call
// before cannot pass.
TEST_F(ShapeMessages, BlendWarnsOncePerProcess) {
    double y = 0;
    EXPECT_EQ(stderrOf([&] { y = ptk::blend(0.5, 0.8, 0, 0, 0.3); }),
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=0.5 and b=0.8.");
    EXPECT_EQ(y, 0.3);
    // Later violations, whatever the slopes: x, silently.
    EXPECT_EQ(stderrOf([&] { y = ptk::blend(2, 3, 0, 0, 0.7); }), "");
    EXPECT_EQ(y, 0.7);
    EXPECT_EQ(stderrOf([&] { y = ptk::blend(1, 2, 0, 0, 0.4); }), "");
    EXPECT_EQ(y, 0.4);
    // bezier keeps a flag of its own.
    EXPECT_EQ(stderrOf([&] { y = ptk::bezier(1.25, 1.25, 0, 0, 0.6); }),
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=1.25 and b=1.25.");
    EXPECT_EQ(y, 0.6);
    // The flag does not depend on the slopes: 0 and 0 stay silent after 1.25 and 1.25 have warned.
    EXPECT_EQ(stderrOf([&] { y = ptk::bezier(0, 0, 0, 0, 0.2); }), "");
    EXPECT_EQ(y, 0.2);
}

// For slopes 0.5 and 0.8 the product is 0.1, which violates the condition in the message, yet
// bezier writes only when the slopes are equal. blend does warn for the same pair.
TEST_F(ShapeMessages, BezierWarnsOnlyForEqualSlopes) {
    double y = 0;
    // Both slopes below 1 but different: x without a message, flag untouched.
    EXPECT_EQ(stderrOf([&] { y = ptk::bezier(0.5, 0.8, 0, 0, 0.3); }), "");
    EXPECT_EQ(y, 0.3);
    EXPECT_EQ(stderrOf([&] { y = ptk::bezier(0.5, 0.5, 0, 0, 0.3); }),
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=0.5 and b=0.5.");
    EXPECT_EQ(y, 0.3);
    EXPECT_EQ(stderrOf([&] { y = ptk::bezier(0.5, 0.5, 0, 0, 0.9); }), "");
    EXPECT_EQ(y, 0.9);
    // blend's flag is still unused.
    EXPECT_NE(stderrOf([] { ptk::blend(1, 1, 0, 0, 0.5); }), "");
}

// With e = 0 the inner blend gets slopes 1 and 1, so the product is 0 and blend's flag is used up.
// A later direct blend call is then silent even with other slopes.
TEST_F(ShapeMessages, SinblendSharesBlendsWarning) {
    EXPECT_EQ(stderrOf([] { ptk::sinblend(0, 0, 0, 2, 0.5); }),
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=1 and b=1.");
    EXPECT_EQ(stderrOf([] {
                  ptk::sinblend(0, 0, 0, 2, 0.5);
                  ptk::blend(0.5, 0.8, 0, 0, 0.5);
              }),
              "");
}

// The first capture serves as the expected text of the second, so after the reset both functions
// must write the same messages again, in the same order.
TEST_F(ShapeMessages, ResetRearmsBothWarnings) {
    const std::string once = stderrOf([] {
        ptk::blend(0.5, 0.8, 0, 0, 0.5);
        ptk::bezier(3, 3, 0, 0, 0.5);
    });
    EXPECT_EQ(once,
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=0.5 and b=0.8."
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=3 and b=3.");
    ptk::resetShapeWarnings();
    EXPECT_EQ(stderrOf([] {
                  ptk::blend(0.5, 0.8, 0, 0, 0.5);
                  ptk::bezier(3, 3, 0, 0, 0.5);
              }),
              once);
}

// One capture spans all ten calls, so a message from any of them fails the test. At x = 7, ramp
// follows its end tangent to 1 + 2 * 6 = 13, while nose holds its value at 1. At x = -3 they give
// -1.5 and 0.
TEST_F(ShapeMessages, FunctionsWithoutRangeTestStaySilent) {
    EXPECT_EQ(stderrOf([] {
                  for (double x : {-3.0, 0.0, 0.5, 1.0, 7.0}) {
                      ptk::ramp(0.5, 2, 2, 3, 0.5, x);
                      ptk::nose(1, 0, 2, 0, x);
                  }
              }),
              "");
}

}  // namespace
