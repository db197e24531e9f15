// Which of many tolerance boxes contain a point, looked up by cells instead
// of by a scan of every box.
//
// A box belongs to an end point q: on every coordinate j that takes part, it
// holds e when q[j] - eps[j] <= e[j] && e[j] <= q[j] + eps[j]. Up to three such
// coordinates with a usable eps are cut into cells: exact values for eps 0,
// else cells of width 4|eps| (cell(x) = floor(x / width), monotone in x, so
// a box that holds e overlaps e's cell whatever the rounding of its bounds).
// Every box is filed under each cell it overlaps (few, by the width); a box
// too wide for that is kept in a list looked at for every point. A lookup
// yields the candidates of e's cell in the order the caller filed them; the
// caller still makes the exact test, so the cells only narrow the search and
// never change an answer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ptk {

class BoxIndex {
public:
    // eps: tolerance per coordinate; flag: whether coordinate j takes part;
    // coords: how many coordinates every box and point has at least.
    BoxIndex(const std::vector<double>& eps, const std::vector<int>& flag, int coords) {
        const int n = std::min<int>(coords, static_cast<int>(std::min(eps.size(), flag.size())));
        for (int j = 0; j < n && hashed_.size() < 3; ++j) {
            if (!flag[j]) continue;
            const double width = eps[j] == 0.0 ? 0.0 : 4.0 * std::fabs(eps[j]);
            if (eps[j] == 0.0 || (std::isfinite(width) && width > 0.0)) hashed_.push_back({j, eps[j], width});
        }
    }

    // Files a box under the tag id (candidates come back in tag order).
    void add(const double* q, long long tag) {
        // The cells of the box on each hashed coordinate: at most kMaxCells,
        // else the box is a wide one.
        double cells[3][kMaxCells];
        size_t counts[3] = {1, 1, 1};
        for (size_t k = 0; k < hashed_.size(); ++k) {
            const Coordinate& c = hashed_[k];
            const double v = q[c.j];
            if (c.width == 0.0) {
                if (std::isnan(v)) return;  // holds no point
                cells[k][0] = normal(v);
                continue;
            }
            const double lo = v - c.eps;
            const double hi = v + c.eps;
            if (std::isnan(lo) || std::isnan(hi)) return;  // holds no point
            double a = cell(std::min(lo, hi), c.width);
            const double b = cell(std::max(lo, hi), c.width);
            if (a != b && (std::isinf(a) || std::isinf(b))) {
                wide_.push_back(tag);
                return;
            }
            cells[k][0] = a;
            size_t n = 1;
            while (a < b) {
                if (n == kMaxCells) {
                    wide_.push_back(tag);
                    return;
                }
                a = a + 1.0 > a ? a + 1.0 : std::nextafter(a, b);
                cells[k][n++] = a;
            }
            counts[k] = n;
        }
        // Every combination of the cells on the hashed coordinates.
        const size_t h = hashed_.size();
        for (size_t i0 = 0; i0 < counts[0]; ++i0)
            for (size_t i1 = 0; i1 < counts[1]; ++i1)
                for (size_t i2 = 0; i2 < counts[2]; ++i2) {
                    uint64_t key = 0;
                    if (h > 0) key = mix(key, cells[0][i0]);
                    if (h > 1) key = mix(key, cells[1][i1]);
                    if (h > 2) key = mix(key, cells[2][i2]);
                    entries_.push_back({key, tag});
                }
    }

    // After the last add: sorts the cells' lists.
    void finish() {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.tag < b.tag; });
        std::sort(wide_.begin(), wide_.end());
        for (size_t i = 0; i < entries_.size();) {
            size_t j = i;
            while (j < entries_.size() && entries_[j].key == entries_[i].key) ++j;
            buckets_.push_back(Bucket{entries_[i].key, i, j, i});
            i = j;
        }
        // An open-addressing table from key to bucket (keys are well mixed).
        size_t size = 2;
        while (size < 2 * buckets_.size()) size *= 2;
        table_.assign(size, 0);
        for (size_t b = 0; b < buckets_.size(); ++b) {
            size_t slot = static_cast<size_t>(buckets_[b].key) & (size - 1);
            while (table_[slot]) slot = (slot + 1) & (size - 1);
            table_[slot] = static_cast<uint32_t>(b + 1);
        }
    }

    // Calls take(tag) for the candidates of point e in tag order, the filed
    // ones of e's cell and the wide ones merged, until take returns true.
    // gone(tag) tells a candidate that will never be wanted again (it is
    // dropped for good when it leads its list).
    template <class Take, class Gone>
    void visit(const double* e, Take&& take, Gone&& gone) {
        Bucket* bucket = nullptr;
        {
            uint64_t key = 0;
            bool none = false;
            for (const Coordinate& c : hashed_) {
                const double v = e[c.j];
                if (std::isnan(v)) none = true;
                key = mix(key, c.width == 0.0 ? normal(v) : cell(v, c.width));
            }
            if (none) return;  // no box holds a coordinate that is not a number
            const size_t mask = table_.size() - 1;
            for (size_t slot = static_cast<size_t>(key) & mask; !table_.empty() && table_[slot]; slot = (slot + 1) & mask) {
                if (buckets_[table_[slot] - 1].key == key) {
                    bucket = &buckets_[table_[slot] - 1];
                    break;
                }
            }
        }
        size_t b = 0, b_end = 0;
        if (bucket) {
            while (bucket->front < bucket->end && gone(entries_[bucket->front].tag)) ++bucket->front;
            b = bucket->front;
            b_end = bucket->end;
        }
        while (wide_front_ < wide_.size() && gone(wide_[wide_front_])) ++wide_front_;
        size_t w = wide_front_;
        while (b < b_end || w < wide_.size()) {
            long long tag;
            if (w >= wide_.size() || (b < b_end && entries_[b].tag < wide_[w]))
                tag = entries_[b++].tag;
            else
                tag = wide_[w++];
            if (gone(tag)) continue;
            if (take(tag)) return;
        }
    }

private:
    static constexpr size_t kMaxCells = 4;
    struct Coordinate {
        int j;
        double eps;
        double width;  // 0: cells are exact values
    };
    struct Entry {
        uint64_t key;
        long long tag;
    };
    struct Bucket {
        uint64_t key;
        size_t begin, end, front;  // its entries, and the first not yet dropped
    };

    static double normal(double v) { return v == 0.0 ? 0.0 : v; }
    static double cell(double x, double width) { return normal(std::floor(x / width)); }
    static uint64_t mix(uint64_t key, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        uint64_t z = key ^ (bits + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::vector<Coordinate> hashed_;
    std::vector<Entry> entries_;
    std::vector<Bucket> buckets_;   // the runs of equal keys in entries_
    std::vector<uint32_t> table_;   // key -> 1 + bucket number, 0 for none
    std::vector<long long> wide_;
    size_t wide_front_ = 0;
};

}  // namespace ptk
