// The first of a sequence of values that lies in a range [low, high], found
// in O(log n) after an O(n log n) index: the values sorted (with their
// positions) and a tree of the smallest position over runs of the sorted
// order. The answer equals that of a scan from the first value on that takes
// the first v with low <= v && v <= high (NaN values never match).
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ptk {

class FirstInRange {
public:
    FirstInRange() = default;
    explicit FirstInRange(const std::vector<double>& values) {
        std::vector<std::pair<double, int>> order;
        order.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            if (!std::isnan(values[i])) order.emplace_back(values[i], static_cast<int>(i));
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        n_ = order.size();
        sorted_.resize(n_);
        tree_.assign(2 * n_, 0);
        for (size_t i = 0; i < n_; ++i) {
            sorted_[i] = order[i].first;
            tree_[n_ + i] = order[i].second;
        }
        for (size_t i = n_; i-- > 1;) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }

    // The position of the first value v with low <= v && v <= high, or -1.
    int find(double low, double high) const {
        if (!(low <= high)) return -1;
        size_t a = static_cast<size_t>(std::lower_bound(sorted_.begin(), sorted_.end(), low) - sorted_.begin());
        size_t b = static_cast<size_t>(std::upper_bound(sorted_.begin(), sorted_.end(), high) - sorted_.begin());
        if (a >= b) return -1;
        int best = -1;
        for (a += n_, b += n_; a < b; a /= 2, b /= 2) {
            if (a & 1) best = take(best, tree_[a++]);
            if (b & 1) best = take(best, tree_[--b]);
        }
        return best;
    }

private:
    static int take(int best, int i) { return best < 0 || i < best ? i : best; }

    size_t n_ = 0;
    std::vector<double> sorted_;  // the values that are numbers, ascending
    std::vector<int> tree_;       // tree_[n_ + i]: position of sorted_[i]; above: minima
};

}  // namespace ptk
