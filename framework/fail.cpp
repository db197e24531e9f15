#include "framework/fail.h"

#include <cstdarg>
#include <cstdio>

#include "framework/exit.h"

namespace ptk {

void fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    fatal(-1);
}

}  // namespace ptk
