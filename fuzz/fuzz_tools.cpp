// Fuzzes every tool in process: the first line of an input names the tool
// (ptk_copy, ptk_rotate, ...), the rest is its command line and standard
// input (see harness.h). runTool puts the framework and the tool's state back
// before every run, so one process runs input after input like fresh
// processes would.
#include <cstddef>
#include <cstdint>

#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ptk::fuzz::initialise();
    ptk::fuzz::runNamedTool(data, size);
    return 0;
}
