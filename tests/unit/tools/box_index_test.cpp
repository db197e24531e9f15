// The tolerance-box index against the scan it replaces: the first filed box
// (in tag order) that holds a point, for random boxes, points and tolerances.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "tools/common/box_index.h"

namespace {

bool holds(const std::vector<double>& q, const std::vector<double>& e, const std::vector<double>& eps,
           const std::vector<int>& flag) {
    for (size_t j = 0; j < q.size(); ++j)
        if (flag[j] && !(q[j] - eps[j] <= e[j] && e[j] <= q[j] + eps[j])) return false;
    return true;
}

// One random round: tolerances, which coordinates count, and filed boxes
// whose coordinates are half steps or odd values (signed zeros, infinities,
// NaN, huge and subnormal numbers).
struct Round {
    int dim = 0;
    std::vector<double> eps;
    std::vector<int> flag;
    std::vector<std::vector<double>> boxes;
};

double randomValue(std::mt19937_64& rng) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double odd[] = {0.0, -0.0, inf, -inf, nan, 1e300, -1e300, 1e-310};
    return rng() % 8 == 0 ? odd[rng() % 8] : static_cast<double>(static_cast<int>(rng() % 9) - 4) * 0.5;
}

Round randomRound(std::mt19937_64& rng, size_t max_boxes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tolerances[] = {0.0, 0.5, 1.0, 0.25, -0.5, inf, nan, 1e-320, 1e300};
    Round r;
    r.dim = 1 + static_cast<int>(rng() % 4);
    for (int j = 0; j < r.dim; ++j) {
        r.eps.push_back(tolerances[rng() % 9]);
        r.flag.push_back(rng() % 3 != 0);
    }
    r.boxes.resize(rng() % max_boxes);
    for (auto& q : r.boxes) {
        q.resize(static_cast<size_t>(r.dim));
        for (double& v : q) v = randomValue(rng);
    }
    return r;
}

// The scan the index replaces: the first box, in tag order, that is not
// gone and holds e; -1 when none does.
long long firstByScan(const std::vector<std::vector<double>>& boxes, const std::vector<double>& e,
                      const std::vector<double>& eps, const std::vector<int>& flag, const std::vector<char>& gone) {
    for (size_t t = 0; t < boxes.size(); ++t)
        if (!gone[t] && holds(boxes[t], e, eps, flag)) return static_cast<long long>(t);
    return -1;
}

// What a lookup of the index finds: visit(accept, skip) runs it.
template <class Visit>
long long firstByIndex(Visit visit, const std::vector<std::vector<double>>& boxes, const std::vector<double>& e,
                       const std::vector<double>& eps, const std::vector<int>& flag, const std::vector<char>& gone) {
    long long got = -1;
    visit(
        [&](long long tag) {
            if (!holds(boxes[static_cast<size_t>(tag)], e, eps, flag)) return false;
            got = tag;
            return true;
        },
        [&](long long tag) { return gone[static_cast<size_t>(tag)] != 0; });
    return got;
}

TEST(BoxIndex, FirstHoldingBoxEqualsTheScan) {
    std::mt19937_64 rng(21);
    for (int round = 0; round < 400; ++round) {
        const auto [dim, eps, flag, boxes] = randomRound(rng, 40);
        ptk::BoxIndex index(eps, flag, dim);
        for (size_t t = 0; t < boxes.size(); ++t) index.add(boxes[t].data(), static_cast<long long>(t));
        index.finish();
        std::vector<char> gone(boxes.size(), 0);
        for (int q = 0; q < 60; ++q) {
            std::vector<double> e(static_cast<size_t>(dim));
            for (double& v : e) v = randomValue(rng);
            const long long want = firstByScan(boxes, e, eps, flag, gone);
            const long long got = firstByIndex(
                [&](auto accept, auto skip) { index.visit(e.data(), accept, skip); }, boxes, e, eps, flag, gone);
            ASSERT_EQ(got, want) << "round " << round;
            if (got >= 0 && rng() % 2) gone[static_cast<size_t>(got)] = 1;  // written: drops out
        }
    }
}

// Lookups that start at filed points through the cells add() returned, with
// tags filed in increasing order or shuffled, against the scan.
TEST(BoxIndex, LookupsFromFiledPointsEqualTheScan) {
    std::mt19937_64 rng(22);
    for (int round = 0; round < 400; ++round) {
        const auto [dim, eps, flag, boxes] = randomRound(rng, 60);
        std::vector<size_t> order(boxes.size());
        for (size_t t = 0; t < order.size(); ++t) order[t] = t;
        if (round % 3 == 0) std::shuffle(order.begin(), order.end(), rng);
        ptk::BoxIndex index(eps, flag, dim);
        if (round % 2) index.reserve(boxes.size());
        std::vector<ptk::BoxIndex::Cell> cells(boxes.size());
        for (const size_t t : order) cells[t] = index.add(boxes[t].data(), static_cast<long long>(t));
        index.finish();
        for (auto& c : cells) c = index.place(c);
        std::vector<char> gone(boxes.size(), 0);
        for (int q = 0; q < 60 && !boxes.empty(); ++q) {
            const size_t from = rng() % boxes.size();
            const std::vector<double>& e = boxes[from];
            const long long want = firstByScan(boxes, e, eps, flag, gone);
            const long long got = firstByIndex(
                [&](auto accept, auto skip) { index.visitCell(cells[from], accept, skip); }, boxes, e, eps, flag, gone);
            ASSERT_EQ(got, want) << "round " << round;
            if (rng() % 2) gone[from] = 1;
            if (got >= 0 && rng() % 2) gone[static_cast<size_t>(got)] = 1;
        }
    }
}

// Boxes at the end of the double range: a box whose edge lies beyond the
// largest double spans cells without end and is kept as a wide one, apart
// from the cells. Lookups, from any point and from filed ones, must still
// meet the wide and the filed boxes merged in tag order, also when the tags
// were filed out of order.
TEST(BoxIndex, BoxesReachingBeyondTheLargestDoubleEqualTheScan) {
    const double values[] = {1.65e308, 1.7e308, 1.75e308, std::numeric_limits<double>::max(), 0.0, 5.0};
    const double tolerances[] = {1e307, 5e306, 0.0};
    std::mt19937_64 rng(23);
    for (int round = 0; round < 400; ++round) {
        const int dim = 1 + static_cast<int>(rng() % 2);
        std::vector<double> eps;
        std::vector<int> flag;
        for (int j = 0; j < dim; ++j) {
            eps.push_back(tolerances[rng() % 3]);
            flag.push_back(rng() % 4 != 0);
        }
        const auto pick = [&] { return (rng() % 2 ? 1.0 : -1.0) * values[rng() % 6]; };
        std::vector<std::vector<double>> boxes(rng() % 40);
        for (auto& q : boxes) {
            q.resize(static_cast<size_t>(dim));
            for (double& v : q) v = pick();
        }
        std::vector<size_t> order(boxes.size());
        for (size_t t = 0; t < order.size(); ++t) order[t] = t;
        if (round % 2) std::shuffle(order.begin(), order.end(), rng);
        ptk::BoxIndex index(eps, flag, dim);
        std::vector<ptk::BoxIndex::Cell> cells(boxes.size());
        for (const size_t t : order) cells[t] = index.add(boxes[t].data(), static_cast<long long>(t));
        index.finish();
        for (auto& c : cells) c = index.place(c);
        std::vector<char> gone(boxes.size(), 0);
        for (int q = 0; q < 40 && !boxes.empty(); ++q) {
            const size_t from = rng() % boxes.size();
            std::vector<double> e = boxes[from];
            const bool filed = rng() % 2;
            if (!filed)
                for (double& v : e) v = pick();
            const long long want = firstByScan(boxes, e, eps, flag, gone);
            const long long got = firstByIndex(
                [&](auto accept, auto skip) {
                    if (filed)
                        index.visitCell(cells[from], accept, skip);
                    else
                        index.visit(e.data(), accept, skip);
                },
                boxes, e, eps, flag, gone);
            ASSERT_EQ(got, want) << "round " << round;
            if (got >= 0 && rng() % 2) gone[static_cast<size_t>(got)] = 1;
        }
    }
}

}  // namespace
