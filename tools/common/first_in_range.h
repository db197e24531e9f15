// The first of a sequence of values that lies in a range [low, high], found
// in O(log n) after an O(n log n) index: the values sorted (with their
// positions) and a tree of the smallest position over runs of the sorted
// order. The answer equals that of a scan from the first value on that takes
// the first v with low <= v && v <= high (NaN values never match).
//
// The values are held as their bit patterns turned so that unsigned order is
// numeric order (-0 taken as 0), sorted by a radix sort; equal values may
// come in any order, the tree takes the smallest position among them anyway.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace ptk {

class FirstInRange {
public:
    FirstInRange() = default;
    explicit FirstInRange(const std::vector<double>& values)
        : FirstInRange(values.size(), [&](size_t i) { return values[i]; }) {}

    // The index of value(0) .. value(n - 1).
    template <class Value>
    FirstInRange(size_t n, Value&& value) {
        // Ordered keys in keys_, positions in the leaves of the tree; the
        // other half of the tree is the sort's second buffer of positions.
        size_t numbers = 0;
        for (size_t i = 0; i < n; ++i) numbers += std::isnan(value(i)) ? 0 : 1;
        n_ = numbers;
        keys_.resize(n_);
        tree_.resize(2 * n_);
        for (size_t i = 0, k = 0; i < n; ++i) {
            const double v = value(i);
            if (std::isnan(v)) continue;
            keys_[k] = orderedBits(v);
            tree_[n_ + k++] = static_cast<int>(i);
        }
        sortLeaves();
        for (size_t i = n_; i-- > 1;) tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }

    // The position of the first value v with low <= v && v <= high, or -1.
    int find(double low, double high) const {
        if (!(low <= high)) return -1;
        const uint64_t lo_key = orderedBits(low);
        const uint64_t hi_key = orderedBits(high);
        const size_t a = static_cast<size_t>(std::lower_bound(keys_.begin(), keys_.end(), lo_key) - keys_.begin());
        if (a >= n_ || hi_key < keys_[a]) return -1;
        // The end of the run in range, by steps doubling from its start:
        // runs are mostly short.
        size_t lo = a + 1;  // every key before lo is <= hi_key
        size_t hi = lo;
        for (size_t step = 1; hi < n_ && !(hi_key < keys_[hi]); step *= 2) {
            lo = hi + 1;
            hi = lo + step;
        }
        hi = std::min(hi, n_);
        size_t b = static_cast<size_t>(std::upper_bound(keys_.begin() + static_cast<std::ptrdiff_t>(lo),
                                                        keys_.begin() + static_cast<std::ptrdiff_t>(hi), hi_key) -
                                       keys_.begin());
        if (b == a + 1) return tree_[n_ + a];
        int best = -1;
        size_t i = a;
        for (i += n_, b += n_; i < b; i /= 2, b /= 2) {
            if (i & 1) best = take(best, tree_[i++]);
            if (b & 1) best = take(best, tree_[--b]);
        }
        return best;
    }

private:
    static int take(int best, int i) { return best < 0 || i < best ? i : best; }

    // The bits of v (not NaN) turned so that unsigned order is numeric
    // order; -0 and 0 give the same key.
    static uint64_t orderedBits(double v) {
        if (v == 0.0) v = 0.0;
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
    }

    // Sorts keys_ and the positions in the tree's leaves together, by key:
    // a least-significant-digit radix sort (11-bit digits; digits every key
    // shares are skipped), a comparison sort for a few values.
    void sortLeaves() {
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(n_);
        int* const leaves = tree_.data() + n;
        if (n_ < 256) {
            std::vector<std::pair<uint64_t, int>> items(n_);
            for (size_t i = 0; i < n_; ++i) items[i] = {keys_[i], leaves[i]};
            std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < n_; ++i) std::tie(keys_[i], leaves[i]) = items[i];
            return;
        }
        constexpr int kBits = 11;
        constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
        std::vector<uint64_t> other_keys(n_);
        int* positions = leaves;        // where the positions are
        int* other = tree_.data();      // the free half
        std::vector<size_t> count(size_t{1} << kBits);
        for (int shift = 0; shift < 64; shift += kBits) {
            std::fill(count.begin(), count.end(), 0);
            for (const uint64_t k : keys_) ++count[(k >> shift) & kMask];
            if (count[(keys_[0] >> shift) & kMask] == n_) continue;
            size_t at = 0;
            for (size_t& c : count) {
                const size_t k = c;
                c = at;
                at += k;
            }
            for (std::ptrdiff_t i = 0; i < n; ++i) {
                const size_t to = count[(keys_[static_cast<size_t>(i)] >> shift) & kMask]++;
                other_keys[to] = keys_[static_cast<size_t>(i)];
                other[to] = positions[i];
            }
            keys_.swap(other_keys);
            std::swap(positions, other);
        }
        if (positions != leaves) std::copy(positions, positions + n, leaves);
    }

    size_t n_ = 0;
    std::vector<uint64_t> keys_;  // orderedBits of the values that are numbers, ascending
    std::vector<int> tree_;       // tree_[n_ + i]: position of keys_[i]; above: minima
};

}  // namespace ptk
