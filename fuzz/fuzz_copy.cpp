// Fuzzes the reader and the driver through ptk_copy: arbitrary input bytes
// and arbitrary command lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/harness.h"

int ptk_main_copy(int argc, char** argv);  // ptk_copy's main, renamed

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ptk::fuzz::initialise();
    ptk::fuzz::runTool(ptk_main_copy, "ptk_copy", data, size);
    return 0;
}
