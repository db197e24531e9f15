// The word table behind option lookups: positions, absent words, prefixes.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "framework/word_table.h"

namespace {

// Looks words up in a table built from an argument list and compares the positions found. build()
// numbers the words from the start value it is given, and find() returns the positions of exact
// matches in rising order. mayStartWith() compares two characters at most, so false rules a prefix
// out while true still calls for a full comparison. Building again replaces the earlier words.
// positions() copies the result into a vector because std::span has no operator==.
std::vector<int> positions(std::span<const int> at) { return {at.begin(), at.end()}; }

TEST(WordTable, EveryWordWithItsPositionsInOrder) {
    const char* words[] = {"-s", "1", "-s", "", "-sx", "1", "-s"};
    ptk::WordTable table;
    // Numbering starts at 10, so the "-s" at indexes 0, 2 and 6 is found at 10, 12 and 16.
    table.build(7, words, 10);
    EXPECT_EQ(positions(table.find("-s")), (std::vector<int>{10, 12, 16}));
    EXPECT_EQ(positions(table.find(std::string_view("1"))), (std::vector<int>{11, 15}));
    EXPECT_EQ(positions(table.find("-sx")), (std::vector<int>{14}));
    EXPECT_EQ(positions(table.find("")), (std::vector<int>{13})) << "an empty word is a word";
    EXPECT_TRUE(table.find("-").empty()) << "whole words only";
    EXPECT_TRUE(table.find("-sxy").empty());
    EXPECT_TRUE(table.find("s").empty());
    EXPECT_TRUE(table.find("2").empty());
}

TEST(WordTable, ManyWordsAndNamesThatShareTheirStart) {
    // Thousands of words fill many slots; every one is still found at its
    // place, and names sharing the first two characters are told apart.
    std::vector<std::string> store;
    for (int i = 0; i < 5000; ++i) store.push_back("-e" + std::to_string(i));
    std::vector<const char*> words;
    // Pointers are taken only after store is complete: while it grows, its strings may move, and
    // short ones keep their characters inside the string object.
    for (const std::string& s : store) words.push_back(s.c_str());
    ptk::WordTable table;
    table.build(static_cast<int>(words.size()), words.data(), 1);
    for (int i = 0; i < 5000; ++i) {
        const std::string name = "-e" + std::to_string(i);
        ASSERT_EQ(positions(table.find(name.c_str())), (std::vector<int>{i + 1})) << name;
    }
    EXPECT_TRUE(table.find("-e5000").empty());
    EXPECT_TRUE(table.find("-e").empty());
    EXPECT_TRUE(table.find("-e-1").empty());
}

TEST(WordTable, Prefixes) {
    const char* words[] = {"-title3", "x", "+sets"};
    ptk::WordTable table;
    table.build(3, words, 1);
    EXPECT_TRUE(table.mayStartWith("-t"));
    EXPECT_TRUE(table.mayStartWith("-title"));
    EXPECT_TRUE(table.mayStartWith("-tx")) << "only two characters are told";
    // "-title3" has the same first character, but the second one differs, which is enough to say
    // no.
    EXPECT_FALSE(table.mayStartWith("-e"));
    EXPECT_TRUE(table.mayStartWith("x"));
    EXPECT_TRUE(table.mayStartWith("-")) << "one character: any word that begins with it";
    EXPECT_TRUE(table.mayStartWith("+"));
    EXPECT_FALSE(table.mayStartWith("y"));
    EXPECT_TRUE(table.mayStartWith(""));
}

TEST(WordTable, EmptyAndRebuilt) {
    ptk::WordTable table;
    EXPECT_TRUE(table.find("-s").empty());
    EXPECT_FALSE(table.mayStartWith("-s"));
    // Even the empty prefix needs a word to begin, and this table has none yet.
    EXPECT_FALSE(table.mayStartWith(""));
    const char* first[] = {"-a"};
    table.build(1, first, 1);
    EXPECT_EQ(positions(table.find("-a")), (std::vector<int>{1}));
    const char* second[] = {"-b", "-b"};
    table.build(2, second, 3);
    EXPECT_TRUE(table.find("-a").empty()) << "a new build forgets the old words";
    EXPECT_FALSE(table.mayStartWith("-a"));
    EXPECT_EQ(positions(table.find("-b")), (std::vector<int>{3, 4}));
    // The count decides, not the array: with 0 words the table ends up empty although second still
    // holds "-b".
    table.build(0, second, 1);
    EXPECT_TRUE(table.find("-b").empty());
}

}  // namespace
