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
//
// Laid out for millions of boxes: cells are numbered in the order they are
// first met, so boxes filed in input order find their cells' lists near each
// other in memory; each cell's list sits right behind a header word in one
// array (a lookup touches one place), gathered by a counting sort; and add()
// hands back the point's own cell, so that a caller whose lookups start at
// filed points (visitCell) needs no hashing once the index is built.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ptk {

class BoxIndex {
public:
    // A cell: a number from add(), a place after finish (see place()).
    using Cell = uint32_t;
    // The cell of a point no box can hold (a coordinate that is not a number).
    static constexpr Cell kNoCell = UINT32_MAX;
    // The cell of a point that no box was filed under: only the wide boxes
    // are its candidates. (Also what add() gives when the 32-bit numbers run
    // out; from then on every box is kept as a wide one.)
    static constexpr Cell kOnlyWide = UINT32_MAX - 1;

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

    // Room for about `boxes` calls of add (a hint; spares regrowing).
    void reserve(size_t boxes) {
        filed_cells_.reserve(boxes);
        filed_tags_.reserve(boxes);
        keys_.reserve(boxes);
        growTable(boxes);
    }

    // Files a box under the tag. Candidates come back in tag order; filing
    // in increasing tag order spares finish a sort. Returns the cell of q
    // itself, for visitCell (through place()).
    Cell add(const double* q, long long tag) {
        if (tag < last_tag_) tags_in_order_ = false;
        last_tag_ = tag;
        const Cell own = cellOf(q, true);
        // The cells of the box on each hashed coordinate: at most kMaxCells,
        // else the box is a wide one.
        double cells[3][kMaxCells];
        size_t counts[3] = {1, 1, 1};
        for (size_t k = 0; k < hashed_.size(); ++k) {
            const Coordinate& c = hashed_[k];
            const double v = q[c.j];
            if (c.width == 0.0) {
                if (std::isnan(v)) return own;  // holds no point
                cells[k][0] = normal(v);
                continue;
            }
            const double lo = v - c.eps;
            const double hi = v + c.eps;
            if (std::isnan(lo) || std::isnan(hi)) return own;  // holds no point
            double a = cell(std::min(lo, hi), c.width);
            const double b = cell(std::max(lo, hi), c.width);
            if (a != b && (std::isinf(a) || std::isinf(b))) {
                wide_.push_back(tag);
                return own;
            }
            cells[k][0] = a;
            size_t n = 1;
            while (a < b) {
                if (n == kMaxCells) {
                    wide_.push_back(tag);
                    return own;
                }
                a = a + 1.0 > a ? a + 1.0 : std::nextafter(a, b);
                cells[k][n++] = a;
            }
            counts[k] = n;
        }
        // Every combination of the cells on the hashed coordinates.
        const size_t h = hashed_.size();
        if (own == kOnlyWide || !room(counts[0] * counts[1] * counts[2])) {
            wide_.push_back(tag);
            return own;
        }
        for (size_t i0 = 0; i0 < counts[0]; ++i0)
            for (size_t i1 = 0; i1 < counts[1]; ++i1)
                for (size_t i2 = 0; i2 < counts[2]; ++i2) {
                    uint64_t key = 0;
                    if (h > 0) key = mix(key, cells[0][i0]);
                    if (h > 1) key = mix(key, cells[1][i1]);
                    if (h > 2) key = mix(key, cells[2][i2]);
                    filed_cells_.push_back(key == own_key_ ? own : findCell(key, true));
                    filed_tags_.push_back(tag);
                }
        return own;
    }

    // After the last add: gathers the cells' lists. Per cell, at its place
    // in lists_: a header word (the first entry not yet dropped in the low
    // half, the end in the high half), then its tags.
    void finish() {
        places_.assign(cell_count_, 0);
        for (const Cell c : filed_cells_) ++places_[c];
        Cell at = 0;
        for (Cell& p : places_) {
            const Cell n = p;
            p = at;
            at += 1 + n;
        }
        lists_.resize(at);
        for (const Cell p : places_) lists_[p] = header(p + 1, p + 1);
        for (size_t i = 0; i < filed_cells_.size(); ++i) {
            uint64_t& head = lists_[places_[filed_cells_[i]]];
            const Cell end = static_cast<Cell>(head >> 32);
            lists_[end] = static_cast<uint64_t>(filed_tags_[i]);
            head = header(end + 1, end + 1);
        }
        for (const Cell p : places_) lists_[p] = header(p + 1, static_cast<Cell>(lists_[p] >> 32));
        std::vector<Cell>().swap(filed_cells_);
        std::vector<long long>().swap(filed_tags_);
        if (!tags_in_order_)
            for (const Cell p : places_) {
                const auto first = lists_.begin() + static_cast<std::ptrdiff_t>(p) + 1;
                const auto last = lists_.begin() + static_cast<std::ptrdiff_t>(lists_[p] >> 32);
                std::stable_sort(first, last, [](uint64_t a, uint64_t b) {
                    return static_cast<long long>(a) < static_cast<long long>(b);
                });
            }
        std::sort(wide_.begin(), wide_.end());
    }

    // After finish: what visitCell takes for a cell add() returned.
    Cell place(Cell c) const { return c < cell_count_ ? places_[c] : c; }

    // Calls take(tag) for the candidates of point e in tag order, the filed
    // ones of e's cell and the wide ones merged, until take returns true.
    // gone(tag) tells a candidate that will never be wanted again (it is
    // dropped for good when it leads its list).
    template <class Take, class Gone>
    void visit(const double* e, Take&& take, Gone&& gone) {
        visitCell(place(cellOf(e, false)), take, gone);
    }

    // visit for a filed point: p is place() of the cell add() returned for it.
    template <class Take, class Gone>
    void visitCell(Cell p, Take&& take, Gone&& gone) {
        if (p == kNoCell) return;  // no box holds a coordinate that is not a number
        size_t b = 0, b_end = 0;
        if (p != kOnlyWide) {
            uint64_t& head = lists_[p];
            Cell front = static_cast<Cell>(head);
            const Cell end = static_cast<Cell>(head >> 32);
            while (front < end && gone(tagAt(front))) ++front;
            head = header(front, end);
            b = front;
            b_end = end;
        }
        while (wide_front_ < wide_.size() && gone(wide_[wide_front_])) ++wide_front_;
        size_t w = wide_front_;
        while (b < b_end || w < wide_.size()) {
            long long tag;
            if (w >= wide_.size() || (b < b_end && tagAt(b) < wide_[w]))
                tag = tagAt(b++);
            else
                tag = wide_[w++];
            if (gone(tag)) continue;
            if (take(tag)) return;
        }
    }

private:
    static constexpr size_t kMaxCells = 4;
    // Places in lists_ are 32-bit: cells and filings together stay below.
    static constexpr size_t kMaxPlaces = UINT32_MAX - 2;
    // The largest table home() can address (more slots than cells can be).
    static constexpr size_t kMaxTable = size_t{1} << 32;
    struct Coordinate {
        int j;
        double eps;
        double width;  // 0: cells are exact values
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
    static uint64_t header(Cell front, Cell end) { return uint64_t{front} | (uint64_t{end} << 32); }
    long long tagAt(size_t i) const { return static_cast<long long>(lists_[i]); }

    // Whether n more filings (and as many new cells) still get places.
    bool room(size_t n) const { return filed_tags_.size() + cell_count_ + 2 * n <= kMaxPlaces; }

    // The cell that holds point e (made when `make`; else kOnlyWide when no
    // box was filed there); kNoCell for a coordinate that is not a number.
    Cell cellOf(const double* e, bool make) {
        uint64_t key = 0;
        for (const Coordinate& c : hashed_) {
            const double v = e[c.j];
            if (std::isnan(v)) return kNoCell;
            key = mix(key, c.width == 0.0 ? normal(v) : cell(v, c.width));
        }
        own_key_ = key;
        return findCell(key, make);
    }

    // A table slot: 0 when empty, else the upper half of the cell's key and
    // the cell number plus one (the whole key is in keys_).
    static uint64_t slot(uint64_t key, Cell c) { return (key & 0xffffffff00000000ULL) | (uint64_t{c} + 1); }

    // The home slot of a key: its low half scaled to the table size (any
    // size, so that the table need not round up to a power of two).
    size_t home(uint64_t key) const { return static_cast<size_t>(((key & 0xffffffffULL) * table_.size()) >> 32); }

    Cell findCell(uint64_t key, bool make) {
        if (table_.empty()) {
            if (!make) return kOnlyWide;
            growTable(1);
        }
        const size_t size = table_.size();
        size_t i = home(key);
        for (; table_[i] != 0; i = i + 1 == size ? 0 : i + 1) {
            const Cell c = static_cast<Cell>(table_[i] - 1);
            if ((table_[i] ^ key) >> 32 == 0 && keys_[c] == key) return c;
        }
        if (!make || !room(1)) return kOnlyWide;
        if (3 * (static_cast<size_t>(cell_count_) + 1) > 2 * size && size < kMaxTable) {
            growTable(2 * (static_cast<size_t>(cell_count_) + 1));
            return findCell(key, make);
        }
        table_[i] = slot(key, cell_count_);
        keys_.push_back(key);
        return cell_count_++;
    }

    // Makes the table at most two thirds full with `cells` cells.
    void growTable(size_t cells) {
        const size_t size = std::min<size_t>(std::max<size_t>(16, cells + cells / 2 + 1), kMaxTable);
        if (size <= table_.size()) return;
        table_.assign(size, 0);
        for (Cell c = 0; c < cell_count_; ++c) {
            size_t i = home(keys_[c]);
            while (table_[i] != 0) i = i + 1 == size ? 0 : i + 1;
            table_[i] = slot(keys_[c], c);
        }
    }

    std::vector<Coordinate> hashed_;
    std::vector<uint64_t> table_;        // key -> cell, open addressing (keys are well mixed)
    std::vector<uint64_t> keys_;         // per cell: its key
    Cell cell_count_ = 0;
    uint64_t own_key_ = 0;               // the key cellOf met last
    long long last_tag_ = 0;             // the tag filed last
    bool tags_in_order_ = true;          // every tag filed so far came in increasing order
    std::vector<Cell> filed_cells_;      // until finish: every filing in add order, its cell
    std::vector<long long> filed_tags_;  // and its tag
    std::vector<Cell> places_;           // per cell: where its header is in lists_
    std::vector<uint64_t> lists_;        // the cells' headers and lists (tags, each list in tag order)
    std::vector<long long> wide_;        // the wide boxes' tags, in order
    size_t wide_front_ = 0;              // wide_ before it are gone
};

}  // namespace ptk
