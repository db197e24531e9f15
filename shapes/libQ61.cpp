// Shape functions on [0;1]. The formulas keep their written order of
// operations: results are printed with %g, and a reordered sum can change the
// last digit or the sign of a zero.
#include "shapes/libQ61.h"

#include <cmath>
#include <cstdio>

namespace ptk {

namespace {

// The library's pi is the short decimal 3.1415926, not M_PI: results must
// come out as they always have.
constexpr double kPi = 3.1415926;

// The once-per-process flags of the violation warning; bezier and blend
// each keep their own.
namespace bezier_state {
int warnings_printed = 0;
}
namespace blend_state {
int warnings_printed = 0;
}

// The range test of x. Both bounds belong to the range, and NaN passes
// (both comparisons are false). stderr is unbuffered, so the message is out
// before the call returns.
bool outOfRange(const char* name, double x) {
    if (x < 0 || x > 1) {
        std::fprintf(stderr, "SFunc:%s:x=%g not in [0;1]", name, x);
        return true;
    }
    return false;
}

// Both blend and bezier write this same text, naming bezier.
void violationWarning(double a, double b) {
    std::fprintf(stderr,
                 "SFuncBlend:bezier: Violation of condition: (1-a)*(1-b)<0 for a=%g and b=%g.",
                 a, b);
}

}  // namespace

void resetShapeWarnings() {
    bezier_state::warnings_printed = 0;
    blend_state::warnings_printed = 0;
}

double linear(double /*a*/, double /*b*/, double /*e*/, double /*f*/, double x) {
    if (outOfRange("linear", x)) return 0.0;
    return x;
}

double cubic(double a, double b, double /*e*/, double /*f*/, double x) {
    if (outOfRange("cubic", x)) return 0.0;
    const double y1 = 1;
    const double c2 = (-2 * a - b) + 3 * y1;
    const double c3 = (a + b) - 2 * y1;
    const double x2 = x * x;
    return (a * x + c2 * x2) + (c3 * x2) * x;
}

double arc2(double y1, double a, double b, double e, double f, double x) {
    // The message names arc: arc2 is arc with a free end value.
    if (outOfRange("arc", x)) return 0.0;
    // Quintic Hermite polynomial: c0..c2 from the values at 0, c3..c5 from
    // what is left of the value, slope and second derivative at 1.
    const double c0 = 0;
    const double c1 = a;
    const double c2 = e * 0.5;
    const double d0 = (y1 - c1) - c2;
    const double d1 = (b - c1) - 2 * c2;
    const double d2 = f - 2 * c2;
    const double c3 = ((20 * d0 - 8 * d1) + d2) * 0.5;
    const double c4 = ((-30 * d0 + 14 * d1) - 2 * d2) * 0.5;
    const double c5 = ((12 * d0 - 6 * d1) + d2) * 0.5;
    const double x2 = x * x;
    const double x3 = x2 * x;
    const double x4 = x3 * x;
    // c0 stays in the sum: 0 + (-0) is +0, and the sign of a zero shows.
    return ((((c0 + c1 * x) + c2 * x2) + c3 * x3) + c4 * x4) + (c5 * x4) * x;
}

double arc(double a, double b, double e, double f, double x) {
    return arc2(1, a, b, e, f, x);
}

double trig(double a, double /*b*/, double /*e*/, double /*f*/, double x) {
    if (outOfRange("trig", x)) return 0.0;
    const double k = 1 - a / (kPi * 0.5);
    const double t = (kPi * 0.5) * x;
    return (k + (1 - k) * std::sin(t)) - k * std::cos(t);
}

double circ1(double /*a*/, double /*b*/, double /*e*/, double f, double x) {
    if (outOfRange("circ1", x)) return 0.0;
    const double y1 = 1;
    const double d = y1 - f;
    // Slope 1 at the origin: the arc degenerates to a line.
    if (std::fabs(d) < 1e-6) return f * x;
    // Centre on the normal of the tangent at the origin, at equal distance
    // from (0,0) and (1,y1).
    const double cy = ((1 + y1 * y1) * 0.5) / d;
    const double cx = (-f) * cy;
    const double r = std::sqrt(cx * cx + cy * cy);
    const double s = d < 0 ? -1 : 1;
    return cy - s * std::sqrt(r * r - (x - cx) * (x - cx));
}

double circ2(double /*a*/, double /*b*/, double /*e*/, double f, double x) {
    if (outOfRange("circ2", x)) return 0.0;
    const double y1 = 1;
    const double d = y1 - f;
    if (std::fabs(d) < 1e-6) return f * x;
    // Centre on the normal of the tangent at (1,y1).
    const double c = ((1 + y1 * y1) * 0.5) / d;
    const double cy = y1 - c;
    const double cx = 1 + f * c;
    const double r = std::sqrt(cx * cx + cy * cy);
    const double s = d < 0 ? -1 : 1;
    return cy + s * std::sqrt(r * r - (x - cx) * (x - cx));
}

double hyperbola(double /*a*/, double b, double /*e*/, double /*f*/, double x) {
    // b is tested before x: a bad b returns x even outside [0;1].
    if (b < 1 || b >= 2) {
        std::fprintf(stderr, "SFunc:hyperbola: b must lie inbetween 1 and 2");
        return x;
    }
    if (outOfRange("hyperbola", x)) return 0.0;
    // With b = 1 the scale c below is 0 and the formula divides by zero; the
    // arc flattens into the line y = x as b goes to 1, so give that.
    if (b == 1) return x;
    const double c = (b - 1) / (2 - b);
    const double q = (1 + c) / c;
    const double k = std::sqrt(q * q - 1);
    const double k2 = k * k;
    // Branch of (y + c)^2/c^2 - k^2 x^2 = 1 through the origin.
    return c * (std::sqrt(1 + (k2 * x) * x) - 1);
}

double ramp(double a, double b, double e, double f, double w, double x) {
    // The two tangent lines, through (0,0) with slope a and through (1,1)
    // with slope b.
    const double l0 = a * x;
    const double l1 = (b * x + 1) - b;
    const double span = l1 - l0;
    if (e <= 0) e = 1;
    if (f <= 0) f = 1;
    double g0;
    double g1;
    if (x <= 0) {
        g0 = g1 = 0;
    } else if (x >= 1) {
        g0 = g1 = 1;
    } else {
        const double u = 1 - std::pow(x, e);
        const double v = 1 - std::pow(1 - x, f);
        g0 = 1 - std::pow(u, f);
        g1 = std::pow(v, e);
    }
    return l0 + span * (w * g1 + (1 - w) * g0);
}

double blend(double a, double b, double /*e*/, double /*f*/, double x) {
    if (outOfRange("blend", x)) return 0.0;
    // One slope must lie below 1 and the other above it.
    if (!((1 - a) * (1 - b) < 0)) {
        if (blend_state::warnings_printed == 0) {
            violationWarning(a, b);
            blend_state::warnings_printed = 1;
        }
        return x;
    }
    const double u = 1 - x;
    if (a < 1) {
        const double k = (b - a) / (1 - a);
        const double g = k * std::pow(x, 2 * k - 1) + (1 - k) * std::pow(x, 2 * k);
        return a * x + (1 - a) * g;
    }
    const double k = (a - b) / (1 - b);
    const double g = k * std::pow(u, 2 * k - 1) + (1 - k) * std::pow(u, 2 * k);
    return b * x + (1 - b) * (1 - g);
}

double bezier(double a, double b, double /*e*/, double /*f*/, double x) {
    if (outOfRange("bezier", x)) return 0.0;
    if (a == b) {
        if (bezier_state::warnings_printed == 0) {
            violationWarning(a, b);
            bezier_state::warnings_printed = 1;
        }
        return x;
    }
    if (!((1 - a) * (1 - b) < 0)) return x;
    // Control points (0,0), (t0,p), (1,1): solve x(t) for t, return y(t).
    double t;
    double p;
    if (a >= 999 || b >= 999) {
        // A slope of 999 or more stands for a vertical tangent; the middle
        // control point moves to (1,a) or (0,1-b).
        if (a < 999) {
            t = 1 - std::sqrt(1 - x);
            p = a;
        } else {
            t = std::sqrt(x);
            p = 1 - b;
        }
    } else {
        const double t0 = (1 - b) / (a - b);  // where the tangent lines cross
        p = a * t0;
        const double q = 2 * t0 - 1;
        if (std::fabs(q) < 0.01) {
            // Middle point at t0 = 1/2: x(t) = t.
            t = x;
        } else {
            const double m = t0 / q;
            const double n = x / q;
            const double r = std::sqrt(m * m - n);
            t = m + r;
            if (t < -1e-8 || t > 1 + 1e-8) t = m - r;
        }
    }
    return t * (2 * p + (1 - 2 * p) * t);
}

double epsblend(double a, double b, double e, double /*f*/, double x) {
    if (outOfRange("epsblend", x)) return 0.0;
    // Parallel tangent lines have no crossing to round off.
    if (std::fabs(a - b) < 1e-6) return x;
    double h = e * 0.5;
    const double t0 = (1 - b) / (a - b);
    // Keep the fillet inside [0;1].
    if (h > t0) h = t0;
    if (h > 1 - t0) h = 1 - t0;
    const double x0 = t0 - h;
    const double x1 = t0 + h;
    const double y0 = a * x0;
    const double y1 = 1 - b * (1 - x1);
    // The slope a in the fillet's own unit square.
    double p = 0;
    if (y1 > y0) p = a * (x1 - x0) / (y1 - y0);
    if (x <= x0) return a * x;
    if (x >= x1) return (1 - b) + b * x;
    const double s = (x - x0) / (x1 - x0);
    const double s3 = s * s * s;
    const double s4 = s3 * s;
    const double F = 2 * s3 - s4;
    const double Y = p * s + (1 - p) * F;
    return a * x0 + (y1 - y0) * Y;
}

double sinblend(double /*a*/, double /*b*/, double e, double f, double x) {
    if (outOfRange("sinblend", x)) return 0.0;
    const double p = f == 0 ? 2 : f;
    const double v = blend(1 + e, 1 / (1 + e), 0, 0, x);
    return std::pow(std::sin((v * kPi) * 0.5), p);
}

double sinex(double /*a*/, double /*b*/, double e, double /*f*/, double x) {
    // e = 0 is the identity, before any test of x.
    if (e == 0) return x;
    if (outOfRange("sinex", x)) return 0.0;
    return std::pow(std::sin((kPi * 0.5) * x), e);
}

double nose(double y1, double s1, double k, double c1, double x) {
    if (x > 1) {
        x = 1;
    } else if (x <= 0) {
        return 0.0;
    }
    const double sq = std::sqrt(x);
    const double x2 = x * x;
    // c0*sqrt(x) gives the nose: x = (k/2) y^2 near 0, curvature k.
    const double c0 = std::sqrt(2 / k);
    // What the nose term leaves of the value, slope and second derivative
    // at 1; k1..k3 carry it with x^(3/2), x^(5/2), x^(7/2).
    const double d0 = y1 - c0;
    const double d1 = s1 - c0 * 0.5;
    const double d2 = c1 + c0 / 4;
    const double k1 = (((d0 * 35) / 4 - d1 * 5) + d2) * 0.5;
    const double k2 = (((d0 * (-21)) * 0.5 + d1 * 8) - d2 * 2) * 0.5;
    const double k3 = (((d0 * 15) / 4 - d1 * 3) + d2) * 0.5;
    return sq * (((c0 + k1 * x) + k2 * x2) + (k3 * x2) * x);
}

double tail(double a, double b, double e, double f, double x) {
    if (outOfRange("tail", x)) return 0.0;
    if (b == 0) return x;
    return 1 - nose(1e35, a, f, e, 1 - x);
}

}  // namespace ptk
