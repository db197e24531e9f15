// ramp, blend, bezier, epsblend, sinblend and sinex: values worked out by
// hand or from the curves' own definitions.
#include "shapes/libQ61.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ptk::bezier;
using ptk::blend;
using ptk::epsblend;
using ptk::ramp;
using ptk::sinblend;
using ptk::sinex;

template <class F>
std::string stderrOf(F&& call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

class BlendShapes : public testing::Test {
protected:
    void SetUp() override { ptk::resetShapeWarnings(); }
};

// ---- ramp ----------------------------------------------------------------

TEST_F(BlendShapes, RampExactValues) {
    // 1 - (1 - t^2)^2 = 2t^2 - t^4 for the space-curve blend ramp(0,0,2,2,0,t).
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) EXPECT_EQ(ramp(0, 0, 2, 2, 0, t), 2 * t * t - t * t * t * t) << t;
    EXPECT_EQ(ramp(0, 0, 2, 2, 0, 0.5), 0.4375);
    // l0 = 0.25, span = -0.25; g0 = 1 - 0.75^3, g1 = 0.875^2.
    EXPECT_EQ(ramp(0.5, 2, 2, 3, 0, 0.5), 0.10546875);
    EXPECT_EQ(ramp(0.5, 2, 2, 3, 1, 0.5), 0.05859375);
    // w mixes the two forms linearly, and may leave [0;1].
    EXPECT_EQ(ramp(0.5, 2, 2, 3, 0.5, 0.5), 0.25 - 0.25 * (0.5 * 0.765625 + 0.5 * 0.578125));
    EXPECT_EQ(ramp(0.5, 2, 2, 3, 2, 0.5), 0.25 - 0.25 * (2 * 0.765625 - 0.578125));
}

TEST_F(BlendShapes, RampContinuesTheTangentLinesOutside) {
    struct Case {
        double a, b, e, f, w;
    };
    const Case cases[] = {{0.5, 2, 2, 3, 0}, {-1, 4, 0, -2, 1}, {3, 0.25, 7, 1.5, 0.3}};
    for (const Case& c : cases) {
        for (double x : {-1.0, -0.5, 0.0}) EXPECT_EQ(ramp(c.a, c.b, c.e, c.f, c.w, x), c.a * x);
        for (double x : {1.0, 2.0, 3.5}) EXPECT_NEAR(ramp(c.a, c.b, c.e, c.f, c.w, x), 1 + c.b * (x - 1), 1e-14);
    }
}

TEST_F(BlendShapes, RampExponentsBelowOneCountAsOne) {
    for (double x : {0.1, 0.5, 0.8}) {
        for (double w : {0.0, 1.0, 0.4}) {
            const double ref = ramp(0.5, 2, 1, 3, w, x);
            EXPECT_EQ(ramp(0.5, 2, 0, 3, w, x), ref);
            EXPECT_EQ(ramp(0.5, 2, -3, 3, w, x), ref);
            EXPECT_EQ(ramp(0.5, 2, 2, 0, w, x), ramp(0.5, 2, 2, 1, w, x));
        }
    }
    // e = f = 1: both weights are x, so the ramp is l0 + (l1 - l0) * x with
    // l0 = 0.125 and l1 = 1 - 2 * 0.75.
    EXPECT_NEAR(ramp(0.5, 2, -1, 0, 0.3, 0.25), 0.125 + (-0.5 - 0.125) * 0.25, 1e-15);
}

TEST_F(BlendShapes, RampTakesTheEndSlopes) {
    const double h = 1e-5;
    for (double w : {0.0, 0.5, 1.0}) {
        EXPECT_NEAR(ramp(0.5, 2, 2, 3, w, h) / h, 0.5, 1e-3);
        EXPECT_NEAR((1 - ramp(0.5, 2, 2, 3, w, 1 - h)) / h, 2, 1e-3);
    }
}

TEST_F(BlendShapes, RampNeverWrites) {
    EXPECT_EQ(stderrOf([] {
                  for (double x : {-5.0, 0.0, 0.5, 1.0, 9.0, std::nan("")}) ramp(1, 2, 3, 4, 0.5, x);
              }),
              "");
}

// ---- blend ---------------------------------------------------------------

TEST_F(BlendShapes, BlendHandValues) {
    // a = 0.5, b = 2: k = 3, y = 0.5x + 0.5(3x^5 - 2x^6).
    EXPECT_EQ(blend(0.5, 2, 7, 7, 0.5), 0.28125);
    for (double x : {0.1, 0.3, 0.7, 0.9}) {
        const double x5 = x * x * x * x * x;
        EXPECT_NEAR(blend(0.5, 2, 0, 0, x), 0.5 * x + 0.5 * (3 * x5 - 2 * x5 * x), 1e-15) << x;
    }
    // a = 3, b = 0.2: k = 3.5 on u = 1 - x; at x = 0.5, g = 4.5/128.
    EXPECT_DOUBLE_EQ(blend(3, 0.2, 0, 0, 0.5), 0.871875);
}

TEST_F(BlendShapes, BlendMeetsItsEndConditions) {
    struct Case {
        double a, b;
    };
    const Case cases[] = {{0.5, 2}, {0, 3}, {0.9, 1.1}, {3, 0.2}, {1.5, 0}, {5, -1}};
    const double h = 1e-6;
    for (const Case& c : cases) {
        EXPECT_EQ(stderrOf([&] {
                      EXPECT_EQ(blend(c.a, c.b, 0, 0, 0.0), 0.0);
                      EXPECT_NEAR(blend(c.a, c.b, 0, 0, 1.0), 1.0, 1e-15);
                      EXPECT_NEAR(blend(c.a, c.b, 0, 0, h) / h, c.a, 1e-4);
                      EXPECT_NEAR((1 - blend(c.a, c.b, 0, 0, 1 - h)) / h, c.b, 1e-4);
                  }),
                  "")
            << "a=" << c.a << " b=" << c.b;
    }
}

// ---- bezier --------------------------------------------------------------

// y of the quadratic Bezier curve (0,0), (px,py), (1,1) at abscissa x, with
// the curve parameter found by bisection (x(t) rises on [0;1] here).
double bezierByBisection(double px, double py, double x) {
    double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const double t = 0.5 * (lo + hi);
        const double xt = 2 * t * (1 - t) * px + t * t;
        (xt < x ? lo : hi) = t;
    }
    const double t = 0.5 * (lo + hi);
    return 2 * t * (1 - t) * py + t * t;
}

TEST_F(BlendShapes, BezierLiesOnItsControlPolygonCurve) {
    struct Case {
        double a, b;
        double px, py;  // middle control point, worked out from the tangents
    };
    const Case cases[] = {
        {0.5, 2, 2.0 / 3, 1.0 / 3},   // crossing at 2/3
        {2, 0.5, 1.0 / 3, 2.0 / 3},   // crossing at 1/3
        {0, 3, 2.0 / 3, 0},           // crossing at 2/3 on the x axis
        {4, 0, 0.25, 1},              // crossing at 1/4 on y = 1
        {1000, 0.2, 0, 0.8},          // vertical at the origin
        {0.2, 1000, 1, 0.2},          // vertical at (1,1)
        {5000, -1, 0, 2},             // vertical at the origin, b < 0
    };
    for (const Case& c : cases) {
        for (double x : {0.05, 0.3, 0.5, 0.7, 0.99}) {
            double y = 0;
            EXPECT_EQ(stderrOf([&] { y = bezier(c.a, c.b, 9, 9, x); }), "");
            EXPECT_NEAR(y, bezierByBisection(c.px, c.py, x), 1e-12) << "a=" << c.a << " b=" << c.b << " x=" << x;
        }
        EXPECT_EQ(bezier(c.a, c.b, 9, 9, 0.0), 0.0);
        EXPECT_NEAR(bezier(c.a, c.b, 9, 9, 1.0), 1.0, 1e-15);
    }
}

TEST_F(BlendShapes, BezierHandValues) {
    // Middle point at (1/2, 0): x(t) = t, y = t^2.
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) EXPECT_EQ(bezier(0, 2, 0, 0, x), x * x);
    // t0 = 2/3, p = 1/3, t = 2 - sqrt(2.5).
    const double t = 2 - std::sqrt(2.5);
    EXPECT_NEAR(bezier(0.5, 2, 0, 0, 0.5), 2 * t * (1 - t) / 3 + t * t, 1e-15);
    EXPECT_NEAR(bezier(0.5, 2, 0, 0, 0.5), 0.3377223, 1e-7);
    // Vertical tangent at the origin: t = sqrt(x), p = 0.8; at x = 0.25, t = 0.5.
    EXPECT_EQ(bezier(1000, 0.2, 0, 0, 0.25), 0.65);
    // Vertical at (1,1): t = 1 - sqrt(1 - x), p = a; at x = 0.75, t = 0.5.
    EXPECT_EQ(bezier(0.2, 999, 0, 0, 0.75), 0.35);
}

TEST_F(BlendShapes, BezierTakesXAsParameterNearASymmetricMiddlePoint) {
    // t0 = 1/1.99, so |2 t0 - 1| < 0.01: t = x instead of the root.
    const double t0 = 1 / 1.99;
    const double p = 0.01 * t0;
    for (double x : {0.2, 0.5, 0.8}) EXPECT_NEAR(bezier(0.01, 2, 0, 0, x), 2 * x * (1 - x) * p + x * x, 1e-15) << x;
}

TEST_F(BlendShapes, BezierWithBothSlopesOnOneSideOfOneIsTheLine) {
    for (double x : {0.0, 0.3, 1.0}) {
        double y1 = -1, y2 = -1, y3 = -1;
        EXPECT_EQ(stderrOf([&] {
                      y1 = bezier(0.5, 0.8, 0, 0, x);
                      y2 = bezier(2, 3, 0, 0, x);
                      y3 = bezier(1, 4, 0, 0, x);
                  }),
                  "");
        EXPECT_EQ(y1, x);
        EXPECT_EQ(y2, x);
        EXPECT_EQ(y3, x);
    }
}

// ---- epsblend ------------------------------------------------------------

TEST_F(BlendShapes, EpsblendLinesAndFillet) {
    // a = 0.5, b = 2: lines 0.5x and 2x - 1 cross at 2/3; width 0.2 gives
    // the fillet [17/30; 23/30].
    const double x0 = 17.0 / 30, x1 = 23.0 / 30;
    for (double x : {0.0, 0.3, 0.56}) EXPECT_EQ(epsblend(0.5, 2, 0.2, 0, x), 0.5 * x) << x;
    for (double x : {0.77, 0.9, 1.0}) EXPECT_NEAR(epsblend(0.5, 2, 0.2, 0, x), 2 * x - 1, 1e-15) << x;
    // Middle of the fillet: s = 1/2, F = 3/16, p = 2a/(a+b) = 0.4,
    // Y = 0.2 + 0.6 * 3/16; rises by h(a+b) = 0.25 from y0 = 17/60.
    EXPECT_NEAR(epsblend(0.5, 2, 0.2, 0, 2.0 / 3), 17.0 / 60 + 0.25 * 0.3125, 1e-14);
    // The fillet meets both lines with their slopes.
    const double h = 1e-7;
    EXPECT_NEAR((epsblend(0.5, 2, 0.2, 0, x0 + 2 * h) - epsblend(0.5, 2, 0.2, 0, x0 + h)) / h, 0.5, 1e-5);
    EXPECT_NEAR((epsblend(0.5, 2, 0.2, 0, x1 - h) - epsblend(0.5, 2, 0.2, 0, x1 - 2 * h)) / h, 2, 1e-5);
    EXPECT_NEAR(epsblend(0.5, 2, 0.2, 0, x0 + 1e-12), 0.5 * x0, 1e-11);
    EXPECT_NEAR(epsblend(0.5, 2, 0.2, 0, x1 - 1e-12), 2 * x1 - 1, 1e-11);
}

TEST_F(BlendShapes, EpsblendKeepsTheFilletInside) {
    // Half width 2.5 is cut to 2/3 and then to 1/3: fillet [1/3; 1], rising
    // from 1/6 to 1 with p = 0.4.
    EXPECT_EQ(epsblend(0.5, 2, 5, 0, 0.3), 0.15);
    EXPECT_NEAR(epsblend(0.5, 2, 5, 0, 2.0 / 3), 1.0 / 6 + (5.0 / 6) * 0.3125, 1e-14);
    EXPECT_NEAR(epsblend(0.5, 2, 5, 0, 1.0), 1.0, 1e-15);
    // No width: the corner itself.
    EXPECT_EQ(epsblend(0.5, 2, 0, 0, 0.5), 0.25);
    EXPECT_NEAR(epsblend(0.5, 2, 0, 0, 0.8), 0.6, 1e-15);
}

TEST_F(BlendShapes, EpsblendWithCrossingOutsideDrawsNoFillet) {
    // Crossing at x = 2: the line 2x everywhere.
    for (double x : {0.0, 0.4, 1.0}) EXPECT_EQ(epsblend(2, 3, 0.4, 0, x), 2 * x) << x;
    // Crossing at x = -1: 0 at the origin, 2x - 1 everywhere after it.
    EXPECT_EQ(epsblend(3, 2, 0.4, 0, 0.0), 0.0);
    for (double x : {1e-9, 0.4, 1.0}) EXPECT_EQ(epsblend(3, 2, 0.4, 0, x), -1 + 2 * x) << x;
}

TEST_F(BlendShapes, EpsblendWithParallelLinesIsTheIdentity) {
    for (double x : {0.0, 0.35, 1.0}) {
        EXPECT_EQ(epsblend(2, 2, 0.3, 0, x), x);
        EXPECT_EQ(epsblend(0.5, 0.5 + 9e-7, 0.3, 0, x), x);
    }
}

// ---- sinblend and sinex --------------------------------------------------

TEST_F(BlendShapes, SinblendValues) {
    const double halfPi = 1.5707963;
    // e = 1: blend(2, 0.5) = 0.71875 at x = 0.5 (k = 3 on 1 - x).
    EXPECT_NEAR(sinblend(0, 0, 1, 3, 0.5), std::pow(std::sin(0.71875 * halfPi), 3), 1e-15);
    // f = 0 squares.
    EXPECT_NEAR(sinblend(0, 0, 1, 0, 0.5), std::pow(std::sin(0.71875 * halfPi), 2), 1e-15);
    // At x = 1 the short pi leaves sin just below 1: 1 - 3.6e-16 per power.
    for (double p : {1.0, 2.0, 4.0}) {
        const double y = sinblend(0, 0, 1, p, 1.0);
        EXPECT_LT(y, 1.0) << p;
        EXPECT_NEAR(y, 1.0, 5e-16 * p) << p;
    }
    EXPECT_EQ(sinblend(0, 0, 1, 3, 0.0), 0.0);
}

TEST_F(BlendShapes, SinblendWithoutInnerSlopeSquaresTheQuarterSine) {
    // e = 0: the inner blend warns once and gives x.
    const double halfPi = 1.5707963;
    double y = 0;
    EXPECT_EQ(stderrOf([&] { y = sinblend(0, 0, 0, 0, 0.5); }),
              "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=1 and b=1.");
    EXPECT_NEAR(y, std::pow(std::sin(halfPi * 0.5), 2), 1e-16);
    EXPECT_EQ(stderrOf([&] { y = sinblend(0, 0, 0, 0, 0.25); }), "");
    EXPECT_NEAR(y, std::pow(std::sin(halfPi * 0.25), 2), 1e-16);
}

TEST_F(BlendShapes, SinexValues) {
    // sin^2(t) = (1 - cos 2t)/2 and cos(1.5707963) = sin(pi/2 - 1.5707963).
    EXPECT_NEAR(sinex(0, 0, 2, 0, 0.5), 0.5 * (1 - std::sin(M_PI_2 - 1.5707963)), 1e-16);
    EXPECT_NEAR(sinex(0, 0, 2, 0, 0.5), 0.4999999866, 1e-10);
    // sin(pi/6)^0.5, up to the short pi.
    EXPECT_NEAR(sinex(0, 0, 0.5, 0, 1.0 / 3), std::sqrt(0.5), 1e-7);
    EXPECT_EQ(sinex(0, 0, 3, 0, 0.0), 0.0);
    // e = 0 is the identity, also outside [0;1].
    for (double x : {-2.0, 0.3, 5.0}) {
        double y = 0;
        EXPECT_EQ(stderrOf([&] { y = sinex(1, 1, 0, 1, x); }), "");
        EXPECT_EQ(y, x);
    }
}

}  // namespace
