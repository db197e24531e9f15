// Running a tool in process on fuzzed bytes.
//
// The bytes are read as a command line, one word a line, then a NUL byte,
// then the tool's standard input. The run happens in a scratch folder of its
// own; words lose their '/' so that no run reaches a file outside it.
// Standard output is a descriptor that refuses writes, so a run ends at its
// first full buffer: the fuzzer spends its time on reading and options, not
// on writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ptk::fuzz {

using ToolMain = int (*)(int, char**);

// Makes a scratch folder the working directory (the one named by the
// environment variable PTK_FUZZ_SCRATCH, else a new one in TMPDIR) and sets
// up standard output.
void initialise();

// Runs tool_main as the program `name` on the bytes.
void runTool(ToolMain tool_main, const char* name, const uint8_t* data, size_t size);

// Runs the tool that the first line of the bytes names (ptk_copy, ...); when
// it names none, the first byte picks one. The rest is as for runTool.
void runNamedTool(const uint8_t* data, size_t size);

}  // namespace ptk::fuzz
