// Unit tests of the point unit: vector arithmetic, derivatives, distances,
// rotations and polar coordinates. Expected values are hand computations or
// textbook formulas evaluated independently of the code under test.
#include "geometry/points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "framework/output.h"

namespace ptk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// A point as the library's callers hold it: room for at least 3 coordinates,
// zeros beyond the ones given.
Point pt(std::vector<double> c) {
    Point p = allocatePoint(static_cast<int>(c.size()));
    for (size_t i = 0; i < c.size(); i++) p[i] = c[i];
    return p;
}

void expectCoords(const Point& p, const std::vector<double>& want, double tol = 0.0) {
    ASSERT_GE(p.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        if (tol == 0.0) {
            EXPECT_EQ(p[i], want[i]) << "coordinate " << i;
        } else {
            EXPECT_NEAR(p[i], want[i], tol) << "coordinate " << i;
        }
    }
}

// ---- Vector arithmetic -------------------------------------------------

TEST(PointsEqual, ExactComparisonOverTheDimension) {
    struct Case {
        std::vector<double> a, b;
        int dim;
        int want;
    };
    const Case cases[] = {
        {{1, 2}, {3, 4}, 0, 1},            // nothing compared
        {{1, 2}, {3, 4}, -1, 1},
        {{1e-300}, {0.0}, 1, 0},           // no tolerance
        {{0.0, 1}, {-0.0, 1}, 2, 1},       // zeros of either sign are equal
        {{kNaN, 1}, {kNaN, 1}, 2, 0},      // NaN differs from everything
        {{1, 2, 3}, {1, 2, 4}, 2, 1},      // coordinates beyond dim are not read
        {{1, 2, 3}, {1, 2, 4}, 3, 0},
        {{5, 6, 7, 8}, {5, 6, 7, 8}, 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(points_equal(pt(c.a).data(), pt(c.b).data(), c.dim), c.want)
            << "dim " << c.dim;
    }
}

TEST(Lengths, SquaredAndEuclidean) {
    struct Case {
        std::vector<double> p;
        int dim;
        double len2, len;
    };
    const Case cases[] = {
        {{3, 4}, 2, 25, 5},
        {{1, 2, 2}, 3, 9, 3},
        {{-2, 0, 0, 0, 0}, 5, 4, 2},
        {{3, 4, 12}, 2, 25, 5},  // only dim coordinates count
        {{3, 4}, 0, 0, 0},
        {{3, 4}, -3, 0, 0},
    };
    for (const Case& c : cases) {
        const Point p = pt(c.p);
        EXPECT_EQ(calcLength2(p.data(), c.dim), c.len2);
        EXPECT_EQ(calcLength(p.data(), c.dim), c.len);
    }
}

TEST(Normalize, InPlaceAndIntoNewPoint) {
    Point p = pt({3, 0, 4});
    normalize(p.data(), 3);
    expectCoords(p, {0.6, 0.0, 0.8}, 1e-15);

    const Point q = pt({0, -5, 0});
    const Point n = normalizePoint(q.data(), 3);
    expectCoords(n, {0, -1, 0});
    expectCoords(q, {0, -5, 0});  // argument unchanged

    // The zero point: normalize divides 0 by 0, normalizePoint guards it.
    Point z = pt({0, 0});
    normalize(z.data(), 2);
    EXPECT_TRUE(std::isnan(z[0]));
    EXPECT_TRUE(std::isnan(z[1]));
    EXPECT_EQ(z[2], 0.0);  // beyond the dimension: untouched

    const Point zero = pt({0, 0});
    expectCoords(normalizePoint(zero.data(), 2), {0, 0, 0});
}

TEST(CopyPoint, IsAnIndependentCopyOfTheDimension) {
    Point p = pt({1, 2, 3, 4});
    Point c = copyPoint(p.data(), 4);
    expectCoords(c, {1, 2, 3, 4});
    p[0] = 9;
    EXPECT_EQ(c[0], 1);
    // A point of low dimension still has room for three coordinates.
    const Point one = pt({7});
    const Point c1 = copyPoint(one.data(), 1);
    ASSERT_GE(c1.size(), 3u);
    expectCoords(c1, {7, 0, 0});
}

TEST(SubAndAdd, DirectionAndAliasing) {
    const Point a = pt({1, 1});
    const Point b = pt({4, 5});

    // The second point is subtracted from the third: the vector from a to b.
    expectCoords(sub(nullptr, a.data(), b.data(), 2), {3, 4});
    expectCoords(subtractPoints(a.data(), b.data(), 2), {3, 4});
    expectCoords(a, {1, 1});
    expectCoords(b, {4, 5});

    Point res = pt({0, 0, 99});
    EXPECT_EQ(sub(res.data(), a.data(), b.data(), 2), res.data());
    expectCoords(res, {3, 4, 99});  // only dim coordinates written

    // The result may be one of the arguments.
    Point x = pt({1, 1});
    sub(x.data(), x.data(), b.data(), 2);
    expectCoords(x, {3, 4});
    Point y = pt({4, 5});
    sub(y.data(), a.data(), y.data(), 2);
    expectCoords(y, {3, 4});

    expectCoords(add(nullptr, a.data(), b.data(), 2), {5, 6});
    expectCoords(addPoints(a.data(), b.data(), 2), {5, 6});
    Point s = pt({1, 1});
    EXPECT_EQ(add(s.data(), s.data(), b.data(), 2), s.data());
    expectCoords(s, {5, 6});
}

TEST(ScalarOps, MultiplyAndDotProduct) {
    Point p = pt({1, -2, 3});
    multiplyScalar(p.data(), -0.5, 2);
    expectCoords(p, {-0.5, 1, 3});

    struct Case {
        std::vector<double> a, b;
        int dim;
        double want;
    };
    const Case cases[] = {
        {{1, 2, 3}, {4, 5, 6}, 3, 32},
        {{1, 0}, {0, 1}, 2, 0},
        {{1, 2, 3}, {4, 5, 6}, 2, 14},
        {{1, 2, 3}, {4, 5, 6}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scalar(pt(c.a).data(), pt(c.b).data(), c.dim), c.want);
    }
}

TEST(CrossProduct, SpaceAndPlane) {
    struct Case {
        std::vector<double> a, b;
        int dim;
        std::vector<double> want;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 3, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, 3, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, 3, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, 3, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, 3, {-3, 6, -3}},  // by the determinant rule
        {{2, 2, 2}, {3, 3, 3}, 3, {0, 0, 0}},    // parallel
        // The plane form is the clockwise perpendicular of a; b is not read.
        {{3, 4}, {7, -1}, 2, {4, -3}},
        {{3, 4}, {kNaN, kNaN}, 2, {4, -3}},
    };
    for (const Case& c : cases) {
        const Point a = pt(c.a);
        const Point b = pt(c.b);
        const Point r = cross_product(a.data(), b.data(), nullptr, c.dim);
        expectCoords(r, c.want);
        Point given = pt({9, 9, 9});
        EXPECT_EQ(cross_product(a.data(), b.data(), given.data(), c.dim), given.data());
        expectCoords(given, c.want);
    }
}

TEST(CrossProduct, OtherDimensionsReportAndGiveNoResult) {
    const Point a = pt({1, 2, 3, 4});
    const Point b = pt({5, 6, 7, 8});
    for (int dim : {4, 1, 0, -2}) {
        testing::internal::CaptureStderr();
        const Point r = cross_product(a.data(), b.data(), nullptr, dim);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "dimension not equal 2 or 3 !!\n");
        EXPECT_TRUE(r.empty());

        Point given = pt({9, 9, 9, 9});
        testing::internal::CaptureStderr();
        EXPECT_EQ(cross_product(a.data(), b.data(), given.data(), dim), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "dimension not equal 2 or 3 !!\n");
        expectCoords(given, {9, 9, 9, 9});
    }
}

// ---- Derivatives, normals and distances --------------------------------

TEST(Derivative, CentralAndDoubledAtEnds) {
    struct Case {
        std::vector<double> prev, cur, next;
        int dim;
        std::vector<double> want;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {1, 2}, 2, {2, 4}},      // first point: doubled
        {{0, 0}, {1, 2}, {1, 2}, 2, {2, 4}},      // last point: doubled
        {{0, 0}, {1, 1}, {3, 1}, 2, {3, 1}},      // interior: central difference
        {{5, 5}, {5, 5}, {5, 5}, 2, {0, 0}},      // a single point
        {{0, 0, 0}, {1, 1, 1}, {2, 3, 4}, 3, {2, 3, 4}},
        {{0, 0, 0}, {0, 0, 1}, {2, 3, 4}, 3, {2, 3, 4}},  // equality needs all coordinates
        {{0, 0, 1}, {0, 0, 1}, {2, 3, 4}, 3, {4, 6, 6}},
    };
    for (const Case& c : cases) {
        const Point d = calcDerivative(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), c.dim);
        expectCoords(d, c.want);
        // Into a given point, also into one of the inputs.
        Point r = pt({9, 9, 9});
        EXPECT_EQ(calcDerivative(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), r.data(), c.dim), r.data());
        for (int i = 0; i < c.dim; ++i) EXPECT_EQ(r[i], d[i]);
        Point next = pt(c.next);
        calcDerivative(pt(c.prev).data(), pt(c.cur).data(), next.data(), next.data(), c.dim);
        for (int i = 0; i < c.dim; ++i) EXPECT_EQ(next[i], d[i]);
        Point normal = pt({9, 9, 9});
        calcNormal(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), normal.data(), c.dim);
        const Point n = calcNormal(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), c.dim);
        for (int i = 0; i < c.dim; ++i) EXPECT_EQ(normal[i], n[i]);
    }
}

TEST(Derivative, WeightedByChordLengths) {
    struct Case {
        std::vector<double> prev, cur, next;
        std::vector<double> want;
    };
    const Case cases[] = {
        // 2 (next - prev) / (0 + 5): twice the unit vector at the first point.
        {{0, 0}, {0, 0}, {3, 4}, {1.2, 1.6}},
        // 2 (next - prev) / (5 + 5): the unit vector at the last point.
        {{0, 0}, {3, 4}, {3, 4}, {0.6, 0.8}},
        // Even steps: 2 * 2 / (1 + 2) = 4/3 of the unit direction.
        {{0, 0}, {1, 0}, {2, 0}, {4.0 / 3.0, 0}},
    };
    for (const Case& c : cases) {
        const Point d = calcWeightedDerivative(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), 2);
        expectCoords(d, c.want, 1e-15);
        Point r = pt({9, 9});
        calcWeightedDerivative(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), r.data(), 2);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(r[i], d[i]);
    }
    // All three coincide: 2 / 0 times 0.
    const Point p = pt({1, 1});
    const Point d = calcWeightedDerivative(p.data(), p.data(), p.data(), 2);
    EXPECT_TRUE(std::isnan(d[0]));
    EXPECT_TRUE(std::isnan(d[1]));
}

TEST(Normal, QuarterTurnOfTheDerivative) {
    struct Case {
        std::vector<double> prev, cur, next;
        int dim;
        std::vector<double> want;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {2, 3}, 2, {-3, 2}},
        {{0, 0, 1}, {1, 1, 1}, {2, 3, 5}, 3, {-3, 2, 4}},
        {{0, 0}, {0, 0}, {1, 0}, 2, {0, 2}},  // doubled at the end, then turned
        // Too few coordinates to turn: the derivative itself.
        {{0}, {1}, {3}, 1, {3}},
    };
    for (const Case& c : cases) {
        const Point n = calcNormal(pt(c.prev).data(), pt(c.cur).data(), pt(c.next).data(), c.dim);
        expectCoords(n, c.want);
    }
}

TEST(Distances, EuclideanSquaredAndAlongX) {
    struct Case {
        std::vector<double> a, b;
        int dim;
        double d2, d;
    };
    const Case cases[] = {
        {{0, 0}, {3, 4}, 2, 25, 5},
        {{1, 2, 3}, {1, 2, 3}, 3, 0, 0},
        {{1, 1, 1}, {2, 3, 3}, 3, 9, 3},
        {{1, 1}, {9, 9}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Point a = pt(c.a);
        const Point b = pt(c.b);
        EXPECT_EQ(calcDistance2(a.data(), b.data(), c.dim), c.d2);
        EXPECT_EQ(calcDistance(a.data(), b.data(), c.dim), c.d);
    }
    const Point a = pt({0, 0});
    const Point b = pt({-3, 7});
    for (int dim : {2, 0, 5}) {
        EXPECT_EQ(calcAbsDistanceX(a.data(), b.data(), dim), 3.0);
        EXPECT_EQ(calcSqrDistanceX(a.data(), b.data(), dim), 9.0);
    }
}

// ---- Rotations and polar coordinates -----------------------------------

TEST(Rotate2D, CounterClockwiseInDegreesWithShortPi) {
    // A quarter turn with pi as 3.14159265 misses the axis by
    // sin((pi - 3.14159265) / 2) = 1.7948966e-9.
    Point p = pt({1, 0, 7});
    rotate2D(p.data(), 90.0);
    EXPECT_NEAR(p[0], 1.7948966e-9, 1e-15);
    EXPECT_NEAR(p[1], 1.0, 1e-15);
    EXPECT_NE(p[0], 0.0);
    EXPECT_EQ(p[2], 7.0);  // only x and y turn

    struct Case {
        double x, y, degrees;
    };
    const Case cases[] = {{2, 1, 30}, {-1, 3, -45}, {0.5, -2, 180}, {1, 1, 0}, {3, 4, 400}};
    for (const Case& c : cases) {
        Point q = pt({c.x, c.y});
        rotate2D(q.data(), c.degrees);
        const double w = c.degrees * kPi / 180.0;
        // Standard counter-clockwise rotation matrix; the short pi moves
        // the result by far less than 1e-7.
        EXPECT_NEAR(q[0], std::cos(w) * c.x - std::sin(w) * c.y, 1e-7);
        EXPECT_NEAR(q[1], std::sin(w) * c.x + std::cos(w) * c.y, 1e-7);
    }
}

TEST(RotatePoint3D, ZThenXClockwise) {
    struct Case {
        std::vector<double> p;
        double a, b;
        std::vector<double> want;
    };
    const Case cases[] = {
        {{1, 0, 0}, kPi / 2, 0, {0, -1, 0}},
        {{0, 1, 0}, 0, kPi / 2, {0, 0, -1}},
        {{0, 0, 1}, 0, kPi / 2, {0, 1, 0}},
        {{1, 2, 3}, 0, 0, {1, 2, 3}},
        {{1, 0, 0}, kPi / 2, kPi / 2, {0, 0, 1}},  // to -y, then -y to +z
    };
    for (const Case& c : cases) {
        const Point r = rotatePoint3D(pt(c.p).data(), c.a, c.b);
        expectCoords(r, c.want, 1e-15);
    }
    // General angles against the two rotations applied one after the other.
    const double x = 0.3, y = -1.7, z = 2.2;
    for (const auto& [a, b] : {std::pair{0.4, -1.1}, {2.5, 0.7}, {-3.0, 3.0}}) {
        const double x1 = std::cos(a) * x + std::sin(a) * y;
        const double y1 = -std::sin(a) * x + std::cos(a) * y;
        const double z1 = z;
        const std::vector<double> want = {x1, std::cos(b) * y1 + std::sin(b) * z1,
                                          -std::sin(b) * y1 + std::cos(b) * z1};
        expectCoords(rotatePoint3D(pt({x, y, z}).data(), a, b), want, 1e-14);
    }
}

TEST(PrintRotated, WritesThreeFixedPointValues) {
    struct Case {
        std::vector<double> p;
        double a, b;
        std::string want;
    };
    const Case cases[] = {
        {{1, 2, 3}, 0, 0, "1.000000 2.000000 3.000000 "},
        {{0, 1, 0}, 0, kPi / 2, "0.000000 0.000000 -1.000000 "},
        {{2, 0, 0.5}, kPi, 0, "-2.000000 -0.000000 0.500000 "},
    };
    for (const Case& c : cases) {
        std::string text;
        {
            Output out(&text);
            printRotated(out, pt(c.p).data(), c.a, c.b);
            out.flush();
        }
        EXPECT_EQ(text, c.want);
    }
}

TEST(Polar, ConversionAndRoundTrip) {
    struct Case {
        std::vector<double> p;
        std::vector<double> want;  // r, phi, theta
    };
    const Case cases[] = {
        {{1, 1, 1}, {std::sqrt(3.0), kPi / 4, std::acos(1 / std::sqrt(3.0))}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, -2}, {2, 0, kPi}},
        {{-1, 0, 0}, {1, kPi, kPi / 2}},
        {{0, -3, 4}, {5, -kPi / 2, std::atan2(3.0, 4.0)}},
        {{1, 1}, {std::sqrt(2.0), kPi / 4, kPi / 2}},  // a plane point: z reads 0
    };
    for (const Case& c : cases) {
        const Point p = pt(c.p);
        const Point q = calcPolarCoordinates(p.data());
        expectCoords(q, c.want, 1e-15);
        const Point back = calcFromPolar(q.data());
        for (int i = 0; i < 3; i++) EXPECT_NEAR(back[i], p[i], 1e-15);
    }
    EXPECT_NEAR(calcPolarCoordinates(pt({1, 1, 1}).data())[2], 0.9553166181245093, 1e-15);
}

}  // namespace
}  // namespace ptk
