#include "fuzz/harness.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "framework/driver.h"
#include "fuzz/tool_table.h"

namespace ptk::fuzz {

void initialise() {
    static bool done = false;
    if (done) return;
    done = true;
    if (const char* scratch = std::getenv("PTK_FUZZ_SCRATCH")) {
        if (chdir(scratch) != 0) std::abort();
    } else {
        std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
        std::string dir = base + "/ptk-fuzz-XXXXXX";
        if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) std::abort();
    }
    int refuse = open("/dev/null", O_RDONLY);
    if (refuse < 0 || dup2(refuse, STDOUT_FILENO) < 0) std::abort();
    close(refuse);
}

namespace {

// Options whose value is the work a run is asked for before its first output
// line: the B-spline degree costs its square for every sample. Any int value
// is served, so a large one runs for hours, as asked, and may take more
// memory than the fuzzer allows; such runs are skipped rather than reported
// as hangs. (sscanf's "%d" wraps what does not fit an int; a value read as
// more than the bound is more than the bound here too.)
bool asksForHours(std::string_view tool, const std::vector<std::string>& words) {
    if (tool != "ptk_bspline" && tool != "ptk_nurbs") return false;
    constexpr long long kBound = 64;
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i] != "-r") continue;
        const long long v = std::strtoll(words[i + 1].c_str(), nullptr, 10);
        if (v > kBound || v < -kBound) return true;
    }
    return false;
}

}  // namespace

void runTool(ToolMain tool_main, const char* name, const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* end = bytes + size;
    const char* nul = static_cast<const char*>(std::memchr(bytes, '\0', size));
    const char* args_end = nul ? nul : end;

    std::vector<std::string> words{name};
    for (const char* p = bytes; p < args_end && words.size() < 32;) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(args_end - p)));
        const char* stop = nl ? nl : args_end;
        std::string word(p, stop);
        for (char& c : word)
            if (c == '/') c = '_';
        words.push_back(std::move(word));
        p = stop + 1;
    }
    if (asksForHours(name, words)) return;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // The input reaches the tool as a real standard input: a file in memory
    // on descriptor 0, read through the same path as a pipe or a file.
    const int input = memfd_create("ptk-fuzz-input", 0);
    if (input < 0) std::abort();
    for (const char* p = nul ? nul + 1 : end; p < end;) {
        const ssize_t n = write(input, p, static_cast<size_t>(end - p));
        if (n <= 0) std::abort();
        p += n;
    }
    if (lseek(input, 0, SEEK_SET) != 0 || dup2(input, STDIN_FILENO) < 0) std::abort();
    close(input);
    tool_main(static_cast<int>(words.size()), argv.data());
}

void runNamedTool(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* nl = static_cast<const char*>(std::memchr(bytes, '\n', size));
    const std::string_view first(bytes, nl ? static_cast<size_t>(nl - bytes) : size);
    const ToolEntry* entry = &kTools[data[0] % kToolCount];
    for (size_t i = 0; i < kToolCount; ++i)
        if (first == kTools[i].name) entry = &kTools[i];
    const size_t skip = nl ? static_cast<size_t>(nl - bytes) + 1 : size;
    runTool(entry->main, entry->name, data + skip, size - skip);
}

}  // namespace ptk::fuzz
