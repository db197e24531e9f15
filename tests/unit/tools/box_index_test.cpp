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

TEST(BoxIndex, FirstHoldingBoxEqualsTheScan) {
    std::mt19937_64 rng(21);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> odd = {0.0, -0.0, inf, -inf, nan, 1e300, -1e300, 1e-310};
    const std::vector<double> tolerances = {0.0, 0.5, 1.0, 0.25, -0.5, inf, nan, 1e-320, 1e300};
    for (int round = 0; round < 400; ++round) {
        const int dim = 1 + static_cast<int>(rng() % 4);
        std::vector<double> eps(static_cast<size_t>(dim));
        std::vector<int> flag(static_cast<size_t>(dim));
        for (int j = 0; j < dim; ++j) {
            eps[j] = tolerances[rng() % tolerances.size()];
            flag[j] = rng() % 3 != 0;
        }
        auto value = [&] {
            return rng() % 8 == 0 ? odd[rng() % odd.size()] : static_cast<double>(static_cast<int>(rng() % 9) - 4) * 0.5;
        };
        std::vector<std::vector<double>> boxes(rng() % 40);
        for (auto& q : boxes) {
            q.resize(static_cast<size_t>(dim));
            for (double& v : q) v = value();
        }
        ptk::BoxIndex index(eps, flag, dim);
        for (size_t t = 0; t < boxes.size(); ++t) index.add(boxes[t].data(), static_cast<long long>(t));
        index.finish();
        std::vector<char> gone(boxes.size(), 0);
        for (int q = 0; q < 60; ++q) {
            std::vector<double> e(static_cast<size_t>(dim));
            for (double& v : e) v = value();
            long long want = -1;
            for (size_t t = 0; t < boxes.size() && want < 0; ++t)
                if (!gone[t] && holds(boxes[t], e, eps, flag)) want = static_cast<long long>(t);
            long long got = -1;
            index.visit(
                e.data(),
                [&](long long tag) {
                    if (!holds(boxes[static_cast<size_t>(tag)], e, eps, flag)) return false;
                    got = tag;
                    return true;
                },
                [&](long long tag) { return gone[static_cast<size_t>(tag)] != 0; });
            ASSERT_EQ(got, want) << "round " << round;
            if (got >= 0 && rng() % 2) gone[static_cast<size_t>(got)] = 1;  // written: drops out
        }
    }
}

// Lookups that start at filed points through the cells add() returned, with
// tags filed in increasing order or shuffled, against the scan.
TEST(BoxIndex, LookupsFromFiledPointsEqualTheScan) {
    std::mt19937_64 rng(22);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> odd = {0.0, -0.0, inf, -inf, nan, 1e300, -1e300, 1e-310};
    const std::vector<double> tolerances = {0.0, 0.5, 1.0, 0.25, -0.5, inf, nan, 1e-320, 1e300};
    for (int round = 0; round < 400; ++round) {
        const int dim = 1 + static_cast<int>(rng() % 4);
        std::vector<double> eps(static_cast<size_t>(dim));
        std::vector<int> flag(static_cast<size_t>(dim));
        for (int j = 0; j < dim; ++j) {
            eps[j] = tolerances[rng() % tolerances.size()];
            flag[j] = rng() % 3 != 0;
        }
        auto value = [&] {
            return rng() % 8 == 0 ? odd[rng() % odd.size()] : static_cast<double>(static_cast<int>(rng() % 9) - 4) * 0.5;
        };
        std::vector<std::vector<double>> boxes(rng() % 60);
        for (auto& q : boxes) {
            q.resize(static_cast<size_t>(dim));
            for (double& v : q) v = value();
        }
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
            long long want = -1;
            for (size_t t = 0; t < boxes.size() && want < 0; ++t)
                if (!gone[t] && holds(boxes[t], e, eps, flag)) want = static_cast<long long>(t);
            long long got = -1;
            index.visitCell(
                cells[from],
                [&](long long tag) {
                    if (!holds(boxes[static_cast<size_t>(tag)], e, eps, flag)) return false;
                    got = tag;
                    return true;
                },
                [&](long long tag) { return gone[static_cast<size_t>(tag)] != 0; });
            ASSERT_EQ(got, want) << "round " << round;
            if (rng() % 2) gone[from] = 1;
            if (got >= 0 && rng() % 2) gone[static_cast<size_t>(got)] = 1;
        }
    }
}

}  // namespace
