// Words with the positions where they stand, looked up by their text.
//
// Options are looked up many times per set, most of them absent, and a
// command line may hold thousands of words (long set lists). A lookup must
// therefore cost the same however many words there are and touch little
// memory: the words are kept in one open-addressing table (a power of two of
// slots, each holding the index of an entry, which keeps its full hash), and
// a bitmap keyed by the words' first three characters answers most absent
// names before any hashing is done. A second bitmap of the first two
// characters tells whether any word may begin with a prefix.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ptk {

class WordTable {
public:
    // Indexes words[0..count-1]; word j stands at position base + j.
    // Replaces whatever was indexed before.
    void build(int count, const char* const* words, int base);
    // Positions of word in increasing order; empty when it is absent.
    std::span<const int> find(std::string_view word) const;
    std::span<const int> find(const char* word) const;
    // False when no indexed word begins with the first two characters of
    // prefix (with the first one when prefix has one character); true
    // otherwise, which means that some word may begin with all of prefix.
    bool mayStartWith(std::string_view prefix) const;

private:
    struct Entry {
        std::string_view word;
        uint64_t hash = 0;
        int first = 0;  // index of the entry's first position in positions_
        int count = 0;
    };
    std::vector<Entry> entries_;
    std::vector<int> slots_;  // entry index + 1; 0 for an empty slot
    std::vector<int> positions_;
    std::vector<uint64_t> starts_;  // one bit per pair of first characters
    std::vector<uint64_t> heads_;   // one bit per hashed triple of first characters
    uint64_t mask_ = 0;

    static unsigned startKey(unsigned char c0, unsigned char c1) { return (c0 << 8) | c1; }
    // The first three characters, a shorter word's end counted as 0, mixed
    // into 16 bits.
    static unsigned headKey(unsigned char c0, unsigned char c1, unsigned char c2) {
        return ((static_cast<uint32_t>(c0) << 16 | static_cast<uint32_t>(c1) << 8 | c2) * 2654435761u) >> 16;
    }
    static bool bitSet(const std::vector<uint64_t>& bits, unsigned key) {
        return !bits.empty() && ((bits[key >> 6] >> (key & 63)) & 1u);
    }
    bool startPresent(unsigned key) const { return bitSet(starts_, key); }
    // Index of the entry of word, or -1.
    int lookup(std::string_view word, uint64_t hash) const;
};

}  // namespace ptk
