// Shape functions on the unit interval [0;1].
//
// Each function draws a curve y(x) that, as a rule, starts at y(0) = 0 and
// ends at y(1) = 1 (or at a given end value); a few parameters set its
// character. The generators sample these and scale them to their own ranges.
//
// Common argument order: (a, b, e, f, x) with the abscissa x last; a is the
// slope at x = 0, b the slope at x = 1, e and f shape parameters whose
// meaning each function defines. Every function takes all five and ignores
// those it does not use. ramp, arc2 and nose have argument lists of their own;
// x is last in every one.
//
// All functions but ramp and nose test x first: outside [0;1] they write
// "SFunc:<name>:x=<x> not in [0;1]" (no line end) to standard error and
// return 0.0. A NaN passes this test. The messages are written whatever the
// warnings switch says; they go out unbuffered so they keep their place among
// the other messages on standard error.
//
// Pi is taken as 3.1415926 throughout this library.
#pragma once

namespace ptk {

// y = x.
double linear(double a, double b, double e, double f, double x);

// Cubic with y(0) = 0, y'(0) = a, y(1) = 1, y'(1) = b.
double cubic(double a, double b, double e, double f, double x);

// Quintic with y(0) = 0, y'(0) = a, y''(0) = e, y(1) = 1, y'(1) = b,
// y''(1) = f. Same as arc2 with y1 = 1, message included.
double arc(double a, double b, double e, double f, double x);

// The quintic of arc with end value y(1) = y1. Its range message names arc.
double arc2(double y1, double a, double b, double e, double f, double x);

// Blend of sine and cosine quarter waves, y(0) = 0, y'(0) = a, y(1) close
// to 1 (only up to the error of the short pi).
double trig(double a, double b, double e, double f, double x);

// Circular arc through (0,0) and (1,1) with slope f at x = 0; the line f*x
// when f is within 1e-6 of 1.
double circ1(double a, double b, double e, double f, double x);

// Circular arc through (0,0) and (1,1) with slope f at x = 1; the line f*x
// when f is within 1e-6 of 1.
double circ2(double a, double b, double e, double f, double x);

// Hyperbola arc with y(0) = 0, y'(0) = 0, y(1) = 1, y'(1) = b, 1 <= b < 2.
// b outside that range: a message and x, tested before x itself. b = 1 gives
// x, the limit of the arc.
double hyperbola(double a, double b, double e, double f, double x);

// Power ramp from the line a*x to the line 1 + b*(x - 1), mixing the forms
// 1 - (1 - x^e)^f (weight 1 - w) and (1 - (1 - x)^f)^e (weight w).
// Exponents <= 0 count as 1. Outside [0;1] it continues the two lines; it
// has no range test and writes nothing.
double ramp(double a, double b, double e, double f, double w, double x);

// Power-law blend with y(0) = 0, y'(0) = a, y(1) = 1, y'(1) = b. Needs
// (1 - a)(1 - b) < 0; otherwise x, with a warning the first time.
double blend(double a, double b, double e, double f, double x);

// Quadratic Bezier curve between the tangents of slope a at 0 and b at 1;
// a slope of 999 or more is vertical. a == b: x, with a warning the first
// time; (1 - a)(1 - b) >= 0 otherwise: x without a message.
double bezier(double a, double b, double e, double f, double x);

// The two tangent lines a*x and 1 - b*(1 - x) joined by a quartic fillet of
// width e around their crossing.
double epsblend(double a, double b, double e, double f, double x);

// sin(pi/2 * blend(1 + e, 1/(1 + e), 0, 0, x)) to the power f (2 if f is 0).
double sinblend(double a, double b, double e, double f, double x);

// sin(pi/2 * x) to the power e; x itself (without any test) when e is 0.
double sinex(double a, double b, double e, double f, double x);

// Front of a profile: leaves (0,0) vertically with curvature k and ends at
// x = 1 with value y1, slope s1 and second derivative c1. 0 for x <= 0, the
// value at 1 for x > 1. Callers pass k > 0.
double nose(double y1, double s1, double k, double c1, double x);

// x when b is 0; otherwise 1 - nose(1e35, a, f, e, 1 - x).
double tail(double a, double b, double e, double f, double x);

// blend and bezier each write their violation warning once per process.
// This re-arms both, so that tests can start from a fresh process state.
void resetShapeWarnings();

}  // namespace ptk
