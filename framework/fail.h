// Ending a run with a message: the message goes to standard error, then the
// run ends with status 255 (fatal(-1)), as every tool's error of its own does.
#pragma once

namespace ptk {

// Writes the message as msg does (format written in code, never user text)
// and ends the run with fatal(-1).
[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace ptk
