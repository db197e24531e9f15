// An argv built from words, as the process would receive it, for the unit
// tests of code that looks options up.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class Argv {
public:
    Argv(std::initializer_list<const char*> words) {
        for (const char* w : words) store_.emplace_back(w);
        for (std::string& s : store_) ptrs_.push_back(s.data());
        ptrs_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(store_.size()); }
    char** argv() { return ptrs_.data(); }

private:
    std::vector<std::string> store_;
    std::vector<char*> ptrs_;
};
