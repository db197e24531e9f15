// Ending a run from deep inside a hook or a library call.
//
// A fatal error throws RunExit; the tool's main catches it where it returns,
// so every destructor runs and the buffered output is flushed, as it would be
// on a normal exit.
#pragma once

namespace ptk {

struct RunExit {
    int status;
};

[[noreturn]] inline void fatal(int status) { throw RunExit{status}; }

}  // namespace ptk
