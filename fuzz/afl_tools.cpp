// AFL++ target over every tool's option handling. The fork server starts
// every input in a fresh process, so each tool runs from its initial state,
// exactly as from the command line. Usage: afl_tools FILE (or input on stdin).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/harness.h"

int main(int argc, char** argv) {
    int fd = argc > 1 ? open(argv[1], O_RDONLY) : STDIN_FILENO;
    if (fd < 0) return 2;
    std::string bytes;
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
    ptk::fuzz::initialise();
    ptk::fuzz::runNamedTool(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}
