// ptk_curve3d: joins consecutive points of every acted-on set by cubic Bezier
// sections in space.
//
// Every point carries "x y z xt yt zt xn yn zn": its position P, a tangent T
// and a normal N (coordinates a point does not have read as 0.0). The section
// from point i to point i+1 has the control points P0, S, E, P1: S is where
// the start tangent line meets the plane spanned by the end's tangent and
// normal through P1, E where the end tangent line meets the plane of the
// start's tangent and normal through P0. The plane/line crossing is a 3x3
// system solved by its inverse; when that is singular, the crossing of the
// tangent line with one of the plane's two lines in a coordinate plane is
// taken, and when that fails too, the point a third of the way from P to Q.
//
// Each section is sampled at t = j/(k-1), j = 0 .. k-1, so that it always
// ends exactly at t = 1 (a section of k <= 1 samples writes t = 0 and t = 1).
// k is -n, or with -speed the length of the control polygon over -speed. With
// -tang (and -speed) the step follows the tangent lengths instead: after each
// sample the count is taken anew from the squared tangent lengths blended
// along t, and the steps are summed; the last sample is put at t = 1. An
// infinite -speed gives each section its two ends in both modes. The
// samples are written as they are computed, so a section may have as many as
// an int counts; a count beyond that, or none at all (a -speed far below the
// curve's length, a length that is not a number), ends the run. A sample line
// holds the position and the derivative of the curve and, in runs of nine or
// more coordinates, the normal, blended between the end normals in polar
// form. With -control only the four control points of every section are
// written, followed by "&\n".
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "geometry/math_lib.h"
#include "geometry/points.h"
#include "framework/checked_int.h"
#include "shapes/libQ61.h"
#include "tools/common/count_text.h"

using namespace ptk;

namespace {

struct Options {
    int points_per_section = 0;  // samples per section (-n)
    double speed = 0.0;          // length per sample (-speed); counts follow the curve length when > 0
    int tangent_mode = 0;        // the step follows the tangent lengths (-tang, with -speed only)
    int controlpointsonly = 0;   // only the control points are written (-control)
};

Options options;

using Vec3 = std::array<double, 3>;

void initSpecialArgs(int argc, char** argv) {
    getArgValue(argc, argv, "-n", "%d", &options.points_per_section);
    // A length per sample of zero or less, or none at all, leaves the counts
    // to -n; an infinite one gives every section its two ends.
    getArgValue(argc, argv, "-speed", "%lf", &options.speed);
    if (getArgNo(argc, argv, "-tang")) options.tangent_mode = 1;
    if (getArgNo(argc, argv, "-control")) options.controlpointsonly = 1;
}

int setSpecialDim(int, char**, int dim) {
    if (dim < 6) {
        msg("Error: Dimension must be 6.\n");
        return 6;
    }
    return dim;
}

// Coordinates from .. from+2 of a point of dim coordinates; those beyond the
// point read 0.0.
Vec3 take(const double* p, int dim, int from) {
    Vec3 v{};
    for (int c = 0; c < 3; ++c)
        if (from + c < dim) v[c] = p[from + c];
    return v;
}

// λ where the line a + λ·b meets the line c + μ·d in a coordinate plane; 0.0
// when the two do not cross there.
double findLambda2D(double a0, double a1, double b0, double b1, double c0, double c1, double d0, double d1) {
    if (d1 == 0.0 && b1 != 0.0) return (c1 - a1) / b1;
    if (d0 == 0.0 && b0 != 0.0) return (c0 - a0) / b0;
    if (d1 != 0.0 && d0 != 0.0) {
        const double den = b0 / d0 - b1 / d1;
        if (den != 0.0) return ((a1 - c1) / d1 - (a0 - c0) / d0) / den;
    }
    return 0.0;
}

// λ where the line P + λ·T meets the line Q + μ·D, in the first coordinate
// plane where D's direction allows it; 0.0 when none does.
double findLambda(const Vec3& P, const Vec3& T, const Vec3& Q, const Vec3& D) {
    if (D[0] != 0.0 && D[1] != 0.0) return findLambda2D(P[0], P[1], T[0], T[1], Q[0], Q[1], D[0], D[1]);
    if (D[0] != 0.0 && D[1] == 0.0 && T[1] == 0.0)
        return findLambda2D(P[0], P[2], T[0], T[2], Q[0], Q[2], D[0], D[2]);
    if (D[0] == 0.0 && T[0] == 0.0) return findLambda2D(P[1], P[2], T[1], T[2], Q[1], Q[2], D[1], D[2]);
    return 0.0;
}

// P - λ·T.
Vec3 alongLine(const Vec3& P, const Vec3& T, double lambda) {
    Vec3 r;
    for (int c = 0; c < 3; ++c) r[c] = P[c] - lambda * T[c];
    return r;
}

// The point where the line through P with direction T meets the plane through
// Q spanned by U and V.
Vec3 findIntersectionPlaneLine(const Vec3& Q, const Vec3& U, const Vec3& V, const Vec3& P, const Vec3& T) {
    double len = calcLength(T.data(), 3);
    if (len == 0.0) len = 1.0;
    // α·U + β·V + λ·T = P - Q, the columns U, V, T; λ is the third row of the
    // inverse times P - Q.
    const double A[9] = {U[0], V[0], T[0], U[1], V[1], T[1], U[2], V[2], T[2]};
    static constexpr double kIdentity[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    double inverse[9];
    if (solveGEV(A, kIdentity, inverse, 3, 3)) {
        Vec3 pq;
        sub(pq.data(), Q.data(), P.data(), 3);
        const double lambda = inverse[2] * pq[0] + inverse[5] * pq[1] + inverse[8] * pq[2];
        return alongLine(P, T, lambda);
    }
    double lambda = -findLambda(P, T, Q, U) / len;
    if (lambda == 0.0) lambda = -findLambda(P, T, Q, V) / len;
    if (lambda != 0.0) return alongLine(P, T, lambda);
    msg("GEV: Matrix singulaer\n");
    Vec3 r;
    for (int c = 0; c < 3; ++c) r[c] = P[c] + (Q[c] - P[c]) * 0.3333;
    return r;
}

// The sample count that -speed gives a section, truncated to an int. A count
// that is not a number or does not fit an int ends the run: the samples are
// written, not stored, so any int count is served, but without this bound a
// tiny -speed would write for ever.
int sampleCount(double count) {
    if (!(count > -2147483649.0 && count < 2147483648.0))
        fail("%s: Error: with this -speed a section would need %s samples, which is not a count that fits an int\n",
             getToolName().c_str(), countText(std::trunc(count)).c_str());
    return toIntChecked(count);
}

// The section's control points and end normals in polar form, and what a
// sample line needs of the run.
struct Section {
    Vec3 P0, S, E, P1;
    Vec3 q0, q1;            // polar forms (r, phi, theta) of the end normals
    bool with_normal;       // the run has nine or more coordinates
};

void writeSample(Output& out, const Section& k, double t) {
    for (int c = 0; c < 3; ++c) {
        out.g(calcBezierCurveOfDegree3(k.P0[c], k.S[c], k.E[c], k.P1[c], t));
        out.put(' ');
    }
    for (int c = 0; c < 3; ++c) {
        out.g(deriveBezierCurveOfDegree3(k.P0[c], k.S[c], k.E[c], k.P1[c], t));
        out.put(' ');
    }
    if (k.with_normal) {
        const double w = ramp(0.0, 0.0, 2.0, 2.0, 0.0, t);
        Vec3 q;
        for (int c = 0; c < 3; ++c) q[c] = k.q0[c] + (k.q1[c] - k.q0[c]) * w;
        Vec3 n;
        calcFromPolar(q.data(), n.data());
        for (int c = 0; c < 3; ++c) {
            out.g(n[c]);
            out.put(' ');
        }
    }
    out.put('\n');
}

// The blended length L0 + (L1 - L0) t of the tangent mode, for lengths that
// are positive (or not a number). An infinite length, from a huge -speed or
// tangent, would make that inf - inf or inf * 0; its limit is taken instead:
// the length of an infinite end holds everywhere short of the other end, and
// the start length at t = 0. Finite lengths give the formula's own value.
double blendedLength(double L0, double L1, double t) {
    if (L0 == L1) return L0;
    if (std::isinf(L0) && !std::isnan(L1)) return L0;
    if (std::isinf(L1) && !std::isnan(L0) && t == 0.0) return L0;
    return L0 + (L1 - L0) * t;
}

// The step that gives count samples over [0, 1].
double stepFor(int count) { return count > 1 ? 1.0 / (count - 1) : 1.0; }

// Computes and writes one section.
void findCurve(Output& out, int dim, const Vec3& P0, const Vec3& T0, const Vec3& N0, const Vec3& P1,
               const Vec3& T1, const Vec3& N1) {
    const Vec3 E = findIntersectionPlaneLine(P0, T0, N0, P1, T1);
    const Vec3 S = findIntersectionPlaneLine(P1, T1, N1, P0, T0);
    if (options.controlpointsonly) {
        printPoint(out, P0.data(), 3);
        printPoint(out, S.data(), 3);
        printPoint(out, E.data(), 3);
        printPoint(out, P1.data(), 3);
        out.write("&\n");
        return;
    }
    Section section{P0, S, E, P1, {}, {}, dim >= 9};
    calcPolarCoordinates(N0.data(), section.q0.data());
    calcPolarCoordinates(N1.data(), section.q1.data());
    double L0 = calcLength2(T0.data(), 3);
    double L1 = calcLength2(T1.data(), 3);
    if (L0 <= 0) L0 = 0.01;
    if (L1 <= 0) L1 = 0.01;

    const double speed = options.speed;
    if (speed > 0 && options.tangent_mode) {
        const double arc = calcDistance(S.data(), P0.data(), 3) + calcDistance(E.data(), S.data(), 3) +
                           calcDistance(P1.data(), E.data(), 3);
        L0 = L0 * speed;
        L1 = L1 * speed;
        // The steps vary, so they are summed; a sum within its own rounding
        // of 1, or beyond it, is the end of the section, written at t = 1.
        double t = 0.0;
        for (std::int64_t steps = 1;; ++steps) {
            writeSample(out, section, t);
            if (t == 1.0) break;
            const double L = blendedLength(L0, L1, t);
            const int count = L != 0 ? sampleCount(arc / L) : 1;
            t += stepFor(count);
            if (!(t < 1.0 - steps * 4 * DBL_EPSILON)) t = 1.0;
        }
        return;
    }

    int count = options.points_per_section;
    if (speed > 0) {
        const double arc = calcDistance(S.data(), P0.data(), 3) + calcDistance(E.data(), S.data(), 3) +
                           calcDistance(P1.data(), E.data(), 3);
        count = std::max(sampleCount(arc / speed), 1);
    }
    const int last = count > 1 ? count - 1 : 1;
    for (int j = 0; j <= last; ++j) writeSample(out, section, static_cast<double>(j) / last);
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    for (int i = 0; i + 1 < count; ++i) {
        const double* a = first[i];
        const double* b = first[i + 1];
        findCurve(out, dim, take(a, dim, 0), take(a, dim, 3), take(a, dim, 6), take(b, dim, 0), take(b, dim, 3),
                  take(b, dim, 6));
    }
}

const Tool tool = {
    .version = "Tool Status: Version 1\tApr 28 1999\n",
    .description =
        "\tCalculates bezier curves through space. Each line\n\tof points shall contain\n"
        "\tx y z xt yt zt xn yn zn\n\twherex,y,z are the normal coordinates and xt,yt, zt are the\n"
        "\tderivatives. The xn,yn and zn mark the normals of the curve.\n",
    .option_list = "n speed notang",
    .options_help =
        "\t-n int\t number of points for each curve patch.\n"
        "\t-speed double\tdefines number of pooints as arclen/speed (overwrites -n)\n"
        "\t-tang\t\tUse tangent lengths for speed. (overwrites -n)\n"
        "\t-control\t\tPrint control points only. (overwrites -n)\n",
    // The four points of a space curve follow the title line.
    .example =
        "@title Buggy example\n"
        "0   0  0    1 1 1   0 1 1\n10  0  0    0 1 1   1 0 0\n10 10  0    1 0 1   0 1 0\n10 10 10    1 1 0   0 1 0\n",
    .reset = [] { resetState(options); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
