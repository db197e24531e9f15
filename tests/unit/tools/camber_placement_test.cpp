// Placement of camber points on sections whose camber line is known: NACA
// 4-digit sections from their formulas, measured normal to the mean line.
#include "tools/blade/camber_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/points.h"

using namespace ptk;

namespace {

const double kPi = 3.14159265358979323846;

struct Mean {
    double y, slope;
};

// NACA 4-digit mean line of camber m at p (chord 1).
Mean meanLine(double m, double p, double x) {
    if (m == 0.0) return {0.0, 0.0};
    if (x < p) return {m / (p * p) * (2 * p * x - x * x), 2 * m / (p * p) * (p - x)};
    return {m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x), 2 * m / ((1 - p) * (1 - p)) * (p - x)};
}

// One side (sign +1 upper, -1 lower) of n cosine-spaced intervals; te is
// the x^4 coefficient of the thickness (-0.1015: an open trailing edge).
PointSet side(double m, double p, double t, int n, int sign, double te = -0.1036) {
    PointSet s(n + 1, 2);
    for (int i = 0; i <= n; ++i) {
        const double x = 0.5 * (1.0 - std::cos(kPi * i / n));
        const double yt =
            5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x + te * x * x * x * x);
        const Mean c = meanLine(m, p, x);
        const double th = std::atan(c.slope);
        s[i][0] = x - sign * yt * std::sin(th);
        s[i][1] = c.y + sign * yt * std::cos(th);
    }
    return s;
}

// The points of s turned by angle about the origin, each coordinate rounded
// to six places after the point when round is set.
PointSet turned(const PointSet& s, double angle, bool round = false) {
    PointSet r(s.size(), 2);
    for (int i = 0; i < s.size(); ++i) {
        r[i][0] = std::cos(angle) * s[i][0] - std::sin(angle) * s[i][1];
        r[i][1] = std::sin(angle) * s[i][0] + std::cos(angle) * s[i][1];
        if (round)
            for (int d = 0; d < 2; ++d) r[i][d] = std::nearbyint(r[i][d] * 1e6) / 1e6;
    }
    return r;
}

// Distance of (x, y) from the mean line.
double offMean(double m, double p, double x, double y) {
    double u = std::clamp(x, 0.0, 1.0);
    for (int k = 0; k < 6; ++k) {
        const Mean c = meanLine(m, p, u);
        u = std::clamp(u - (-(x - u) - (y - c.y) * c.slope) / (1 + c.slope * c.slope), 0.0, 1.0);
    }
    return std::hypot(x - u, y - meanLine(m, p, u).y);
}

// A pair with its leading-edge point (the sides' common first point) and
// its trailing-edge point set, as the camber tool sets them.
CamberPair pairOf(const PointSet& A, const PointSet& B) {
    CamberPair w;
    w.A = A;
    w.B = B;
    w.nA = A.size();
    w.nB = B.size();
    w.n = std::max(w.nA, w.nB);
    w.camber.assign(w.n, CamberPoint{});
    w.normal.assign(w.n, {0.0, 0.0, 0.0});
    w.arc.assign(w.n, 0.0);
    w.converged.assign(w.n, 0);
    const PointSet& P = w.nA > w.nB ? A : B;
    for (int k = 1; k < w.n; ++k) w.arc[k] = w.arc[k - 1] + calcDistance(P[k], P[k - 1], 2);
    w.camber[0] = {(A[0][0] + B[0][0]) / 2, (A[0][1] + B[0][1]) / 2, 0.0, 0.0};
    w.converged[0] = 1;
    const int n = w.n;
    w.camber[n - 1] = {(A[w.nA - 1][0] + B[w.nB - 1][0]) / 2, (A[w.nA - 1][1] + B[w.nB - 1][1]) / 2, 0.0, 0.0};
    w.converged[n - 1] = 1;
    return w;
}

double tolOf(const CamberPair& w) { return w.arc[w.n - 1] / 100000; }

// Places every point 1 .. n-2; the number not placed.
int placeAll(CamberPair& w) {
    placeCamberPoints(w, 1, tolOf(w));
    return static_cast<int>(std::count(w.converged.begin() + 1, w.converged.end() - 1, 0));
}

// The largest distance of a placed point, turned back by angle, from the
// mean line.
double worstOffMean(const CamberPair& w, double m, double p, double angle = 0.0) {
    double worst = 0.0;
    for (int i = 0; i < w.n; ++i) {
        if (!w.converged[i]) continue;
        const double x = std::cos(angle) * w.camber[i].x + std::sin(angle) * w.camber[i].y;
        const double y = -std::sin(angle) * w.camber[i].x + std::cos(angle) * w.camber[i].y;
        worst = std::max(worst, offMean(m, p, x, y));
    }
    return worst;
}

struct Section {
    double m, p, t;
    int n_upper, n_lower;
    double largest_off;    // from the mean line
    double angle = 0.0;    // the section turned by
    double te = -0.1036;   // -0.1015: an open trailing edge
    bool round = false;    // coordinates rounded to six places
};

class PlacedSections : public ::testing::TestWithParam<Section> {};

TEST_P(PlacedSections, EveryPointOnTheMeanLineAndMidwayAlongItsNormal) {
    const Section& c = GetParam();
    const PointSet A = turned(side(c.m, c.p, c.t, c.n_upper, 1, c.te), c.angle, c.round);
    const PointSet B = turned(side(c.m, c.p, c.t, c.n_lower, -1, c.te), c.angle, c.round);
    CamberPair w = pairOf(A, B);
    EXPECT_EQ(placeAll(w), 0);
    EXPECT_LE(worstOffMean(w, c.m, c.p, c.angle), c.largest_off);
    EXPECT_TRUE(everyPointBetweenSides(w, 1));
    for (int i = 1; i <= w.n - 2; ++i) {
        EXPECT_TRUE(std::isfinite(w.camber[i].angle)) << i;
        EXPECT_GT(w.camber[i].thickness, 0.0) << i;
        // The angle turns with the section: the normal across the profile
        // is the camber line's direction turned left.
        const double* v = w.normal[i].data();
        EXPECT_NEAR(std::atan2(-v[0], v[1]), std::remainder(w.camber[i].angle, 2 * kPi), 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Naca, PlacedSections,
    ::testing::Values(Section{0.02, 0.4, 0.12, 1000, 1000, 2e-5},    // dense
                      Section{0.02, 0.4, 0.12, 400, 320, 2e-5},      // counts differ
                      Section{0.02, 0.4, 0.12, 500, 1000, 2e-5},     // the other side longer
                      Section{0.04, 0.4, 0.21, 1000, 1000, 1e-5},    // thick
                      Section{0.0, 0.0, 0.12, 300, 300, 1e-6},       // symmetric
                      Section{0.02, 0.4, 0.12, 60, 60, 2e-4},        // sparse
                      Section{0.09, 0.7, 0.30, 2000, 2000, 2e-5},    // thick, cambered far aft
                      Section{0.06, 0.4, 0.09, 1000, 800, 2e-5, 75 * kPi / 180},     // turned
                      Section{0.04, 0.4, 0.21, 1000, 1000, 2e-5, kPi / 2, -0.1036, true},  // upright, rounded
                      Section{0.02, 0.4, 0.12, 1000, 1000, 2e-5, kPi},                   // upside down
                      Section{0.04, 0.4, 0.21, 5000, 5000, 2e-5, 0.0, -0.1015, true}));  // dense, rounded, open

TEST(CamberPlacement, RepeatedSidePointGivesThePreviousCamberPoint) {
    PointSet A0 = side(0.02, 0.4, 0.12, 200, 1), B0 = side(0.02, 0.4, 0.12, 200, -1);
    // Point 5 of both sides twice.
    PointSet A(202, 2), B(202, 2);
    for (int k = 0; k < 202; ++k) {
        const int j = k <= 5 ? k : k - 1;
        A[k][0] = A0[j][0];
        A[k][1] = A0[j][1];
        B[k][0] = B0[j][0];
        B[k][1] = B0[j][1];
    }
    CamberPair w = pairOf(A, B);
    EXPECT_EQ(placeAll(w), 0);
    EXPECT_EQ(w.camber[6].x, w.camber[5].x);
    EXPECT_EQ(w.camber[6].y, w.camber[5].y);
    EXPECT_EQ(w.camber[6].angle, w.camber[5].angle);
    EXPECT_LE(worstOffMean(w, 0.02, 0.4), 2e-5);
}

TEST(CamberPlacement, NoToleranceNoPoint) {
    const PointSet A = side(0.02, 0.4, 0.12, 100, 1), B = side(0.02, 0.4, 0.12, 100, -1);
    CamberPair w = pairOf(A, B);
    placeCamberPoints(w, 1, 0.0);
    EXPECT_EQ(std::count(w.converged.begin() + 1, w.converged.end() - 1, 1), 0);
}

// A cut may meet a rough side several times close together (measured points
// fold): the crossing nearest the cut's point is the one across the profile
// from it, the others lie beyond.
TEST(SideCrossing, NearestOfSeveral) {
    // A side that rises through y = 0 at x = 0.3 and falls through it again
    // at x = 0.4, level in between; the cuts along y = 0.
    const int n = 201;
    PointSet side_points(n, 2);
    for (int i = 0; i < n; ++i) {
        const double x = i / 200.0;
        side_points[i][0] = x;
        side_points[i][1] = std::clamp(std::min(x - 0.3, 0.4 - x), -0.01, 0.01);
    }
    const double v[2] = {1.0, 0.0};
    for (const auto& [from_x, want_x] : {std::pair{0.33, 0.3}, std::pair{0.37, 0.4}, std::pair{0.345, 0.3}}) {
        const double point[2] = {from_x, 0.0};
        double q[2];
        ASSERT_TRUE(sideCrossing(side_points, n, static_cast<int>(from_x * 200), point, v, q)) << from_x;
        EXPECT_NEAR(q[0], want_x, 1e-12) << from_x;
        EXPECT_NEAR(q[1], 0.0, 1e-12) << from_x;
    }
}

TEST(EveryPointBetweenSides, RefusesUndefinedAndOutsidePoints) {
    const PointSet A = side(0.02, 0.4, 0.12, 100, 1), B = side(0.02, 0.4, 0.12, 100, -1);
    CamberPair w = pairOf(A, B);
    ASSERT_EQ(placeAll(w), 0);
    ASSERT_TRUE(everyPointBetweenSides(w, 1));

    CamberPair outside = w;
    outside.camber[50].y += 1.0;  // above both sides
    EXPECT_FALSE(everyPointBetweenSides(outside, 1));

    CamberPair undefined = w;
    undefined.camber[30].angle = NAN;
    EXPECT_FALSE(everyPointBetweenSides(undefined, 1));

    CamberPair no_normal = w;
    no_normal.normal[20] = {0.0, 0.0, 0.0};
    EXPECT_FALSE(everyPointBetweenSides(no_normal, 1));

    CamberPair unplaced = w;
    unplaced.converged[10] = 0;
    EXPECT_FALSE(everyPointBetweenSides(unplaced, 1));
}

}  // namespace
