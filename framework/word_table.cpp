/*
 * Groups equal words and answers where each one stands. build() makes one entry per distinct word
 * and lays the positions of equal words side by side in positions_, so both find() overloads can
 * return a span into it without copying. That span lasts until the next build(). The entries hold
 * views of the caller's characters, which must outlive the table. Before the first build() lookups
 * find nothing.
 */
#include "framework/word_table.h"

namespace ptk {

namespace {

// FNV-1a: cheap for the short words of a command line.
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

uint64_t hashOf(std::string_view word) {
    uint64_t h = kOffset;
    // The cast keeps bytes from 128 up from being sign-extended; find(const char*) repeats this
    // step and must give the same hash.
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * kPrime;
    return h;
}

unsigned char charAt(std::string_view word, size_t i) {
    return i < word.size() ? static_cast<unsigned char>(word[i]) : 0;
}

}  // namespace

int WordTable::lookup(std::string_view word, uint64_t hash) const {
    if (slots_.empty()) return -1;
    // Ends because build() leaves at least half of the slots empty; a full table would loop
    // forever on an absent word.
    for (uint64_t at = hash & mask_;; at = (at + 1) & mask_) {
        const int slot = slots_[at];
        if (slot == 0) return -1;
        const Entry& e = entries_[static_cast<size_t>(slot - 1)];
        if (e.hash == hash && e.word == word) return slot - 1;
    }
}

void WordTable::build(int count, const char* const* words, int base) {
    entries_.clear();
    positions_.clear();
    starts_.assign((1u << 16) / 64, 0);
    heads_.assign((1u << 16) / 64, 0);
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    // At most half of the slots are used, so that probes stay short.
    size_t capacity = 8;
    while (capacity < 2 * n) capacity *= 2;
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;

    // Remembers each word's entry, so the second pass needs no lookup.
    std::vector<int> entry_of(n);
    for (size_t j = 0; j < n; ++j) {
        const std::string_view word(words[j]);
        const uint64_t hash = hashOf(word);
        int e = lookup(word, hash);
        if (e < 0) {
            e = static_cast<int>(entries_.size());
            entries_.push_back({word, hash, 0, 0});
            uint64_t at = hash & mask_;
            while (slots_[at] != 0) at = (at + 1) & mask_;
            slots_[at] = e + 1;
            const unsigned key = startKey(charAt(word, 0), charAt(word, 1));
            starts_[key >> 6] |= uint64_t{1} << (key & 63);
            const unsigned head = headKey(charAt(word, 0), charAt(word, 1), charAt(word, 2));
            heads_[head >> 6] |= uint64_t{1} << (head & 63);
        }
        ++entries_[static_cast<size_t>(e)].count;
        entry_of[j] = e;
    }
    // Running sums give each entry its range in positions_; count drops to 0 to serve as the fill
    // cursor below. For the words a b a with base 1, a starts at 0 and b at 2, and positions_
    // becomes 1 3 2.
    int next = 0;
    for (Entry& e : entries_) {
        e.first = next;
        next += e.count;
        e.count = 0;
    }
    positions_.resize(n);
    for (size_t j = 0; j < n; ++j) {
        Entry& e = entries_[static_cast<size_t>(entry_of[j])];
        positions_[static_cast<size_t>(e.first + e.count++)] = base + static_cast<int>(j);
    }
}

std::span<const int> WordTable::find(std::string_view word) const {
    if (!bitSet(heads_, headKey(charAt(word, 0), charAt(word, 1), charAt(word, 2)))) return {};
    const int e = lookup(word, hashOf(word));
    if (e < 0) return {};
    const Entry& entry = entries_[static_cast<size_t>(e)];
    return {positions_.data() + entry.first, static_cast<size_t>(entry.count)};
}

std::span<const int> WordTable::find(const char* word) const {
    // Most names asked for are absent: their first three characters usually
    // tell so before the length and the hash are computed.
    const unsigned char c0 = static_cast<unsigned char>(word[0]);
    // A character is read only if the one before it is not the terminator, so short words are not
    // overrun.
    const unsigned char c1 = c0 ? static_cast<unsigned char>(word[1]) : 0;
    const unsigned char c2 = c1 ? static_cast<unsigned char>(word[2]) : 0;
    if (!bitSet(heads_, headKey(c0, c1, c2))) return {};
    // Length and hash in one pass.
    uint64_t hash = kOffset;
    size_t length = 0;
    for (; word[length]; ++length) hash = (hash ^ static_cast<unsigned char>(word[length])) * kPrime;
    const int e = lookup(std::string_view(word, length), hash);
    if (e < 0) return {};
    const Entry& entry = entries_[static_cast<size_t>(e)];
    return {positions_.data() + entry.first, static_cast<size_t>(entry.count)};
}

bool WordTable::mayStartWith(std::string_view prefix) const {
    if (prefix.empty()) return !entries_.empty();
    if (prefix.size() > 1) return startPresent(startKey(charAt(prefix, 0), charAt(prefix, 1)));
    // One character: any word that begins with it, whatever follows.
    if (starts_.empty()) return false;
    // Keys sharing a first character fill 256 consecutive bits, or four 64-bit words: 'a' (97) has
    // words 388 to 391.
    const unsigned row = startKey(charAt(prefix, 0), 0) >> 6;
    for (unsigned w = row; w < row + 4; ++w)
        if (starts_[w]) return true;
    return false;
}

}  // namespace ptk
