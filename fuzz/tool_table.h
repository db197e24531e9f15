// Every tool's entry point, linked into one fuzzing binary.
#pragma once

#include <cstddef>

#include "fuzz/harness.h"

namespace ptk::fuzz {

struct ToolEntry {
    const char* name;
    ToolMain main;
};

extern const ToolEntry kTools[];
extern const size_t kToolCount;

}  // namespace ptk::fuzz
