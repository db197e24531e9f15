/*
 * Writes a formatted error message, then ends the run by exception.
 */
#include "framework/fail.h"

#include <cstdarg>

#include "framework/exit.h"
#include "framework/output.h"

namespace ptk {

void fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vmsg(format, args);
    va_end(args);
    // Throws RunExit, so va_end must come before it.
    fatal(-1);
}

}  // namespace ptk
