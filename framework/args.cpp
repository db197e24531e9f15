#include "framework/args.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <span>
#include <utility>
#include <vector>

#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"
#include "framework/word_table.h"

namespace ptk {

namespace {

// One used-mark per command-line word; empty until the first lookup.
std::vector<int> arg_err;
bool arg_table_made = false;

void mark(int argc, int i) {
    if (!arg_table_made) {
        arg_err.assign(static_cast<size_t>(argc > 0 ? argc : 0), 0);
        arg_table_made = true;
    }
    if (i >= 0 && i < static_cast<int>(arg_err.size())) arg_err[static_cast<size_t>(i)] = 1;
}

void makeTable(int argc) {
    if (!arg_table_made) mark(argc, -1);
}

// A list (the words from `start` up to the first "-1"), indexed on its first
// use. Sets are asked for by number, mostly in increasing order, so the
// numbers of the list are also kept sorted, with a cursor that follows the
// questions.
struct ArgList {
    int start = 0;
    int end = 0;  // position of the ending "-1", or argc
    WordTable words;
    // (value, position of its first occurrence) for every word that is the
    // "%d" text of an int, sorted by value; other words never equal a number's text.
    std::vector<std::pair<int, int>> numbers;
    size_t cursor = 0;  // numbers before it are below the number last asked for
    int marked_to = 0;  // words start .. marked_to-1 are marked

    void build(int argc, char** argv, int first) {
        start = marked_to = first;
        int j = first;
        while (j < argc && std::strcmp(argv[j], "-1") != 0) ++j;
        end = j;
        words.build(end - start, argv + start, start);
        for (int k = start; k < end; ++k) {
            const std::string_view w(argv[k]);
            int value = 0;
            const auto r = std::from_chars(w.data(), w.data() + w.size(), value);
            if (r.ec != std::errc() || r.ptr != w.data() + w.size()) continue;
            char text[16];
            const auto t = std::to_chars(text, text + sizeof text, value);
            if (std::string_view(text, static_cast<size_t>(t.ptr - text)) == w) numbers.emplace_back(value, k);
        }
        // Sorted by value, then position: the first of equal values is the first occurrence.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      numbers.end());
    }

    // Position of the first occurrence of n's text, or -1.
    int findNumber(int n) {
        const auto below = [](const std::pair<int, int>& p, int v) { return p.first < v; };
        if (cursor > 0 && numbers[cursor - 1].first >= n) {
            // Asked for a smaller number than before: search from the front.
            cursor = static_cast<size_t>(std::lower_bound(numbers.begin(), numbers.end(), n, below) - numbers.begin());
        } else if (cursor < numbers.size() && numbers[cursor].first < n) {
            ++cursor;
            if (cursor < numbers.size() && numbers[cursor].first < n)
                cursor = static_cast<size_t>(
                    std::lower_bound(numbers.begin() + static_cast<std::ptrdiff_t>(cursor), numbers.end(), n, below) -
                    numbers.begin());
        }
        return cursor < numbers.size() && numbers[cursor].first == n ? numbers[cursor].second : -1;
    }
};

// A value read from a word, kept so that a value looked up for every set is
// converted once. scanf reads "%lf", "%le" and "%lg" alike (and "%f", "%e",
// "%g"), so one result serves each group; "%d" and "%i" differ (the latter
// takes octal and hex).
enum class ValueKind { d, i, lf, f, count };

struct ReadWord {
    // 0: not yet converted, 1: read, 2: unreadable; per kind.
    unsigned char state[static_cast<int>(ValueKind::count)] = {};
    int d = 0;
    int i = 0;
    double lf = 0.0;
    float f = 0.0f;
};

// The command line indexed once: every word (from word 1 on) with the
// positions where it stands, the lists used so far and the values read.
// Options are looked up many times per set, so a lookup must not walk the
// command line.
struct WordIndex {
    int argc = -1;
    char** argv = nullptr;
    WordTable table;
    std::vector<ArgList> lists;
    std::vector<ReadWord> values;

    void build(int c, char** v) {
        argc = c;
        argv = v;
        table.build(c > 1 ? c - 1 : 0, v + 1, 1);
        lists.clear();
        values.assign(static_cast<size_t>(c > 0 ? c : 0), ReadWord{});
    }
    void sync(int c, char** v) {
        if (c != argc || v != argv) build(c, v);
    }
    std::span<const int> find(int c, char** v, const char* word) {
        sync(c, v);
        return table.find(word);
    }
    ArgList& list(int c, char** v, int start) {
        sync(c, v);
        // A run uses a few lists, each asked for once per set.
        for (ArgList& l : lists)
            if (l.start == start) return l;
        lists.emplace_back().build(c, v, start);
        return lists.back();
    }
};

WordIndex word_index;

}  // namespace

void runaway(const char* option) {
    msg("%s\t: Error\t: %s\t: Runaway argument\n", tool_name.c_str(), option);
    fail("\t\t: Use '-h' option for help\n");
}

namespace {

// Reads word i with format (of kind) into out; marks and returns 1 when it
// reads. The word is converted on its first reading only.
template <class T>
int readValue(int argc, char** argv, int i, const char* format, ValueKind kind, T ReadWord::*slot, T* out) {
    makeTable(argc);
    if (i == 0) return 0;
    if (i >= argc) runaway(argv[(i > argc ? argc : i) - 1]);
    word_index.sync(argc, argv);
    ReadWord& word = word_index.values[static_cast<size_t>(i)];
    unsigned char& state = word.state[static_cast<int>(kind)];
    T& kept = word.*slot;
    if (state == 0) {
        T value{};
        state = std::sscanf(argv[i], format, &value) == 1 ? 1 : 2;
        kept = value;
    }
    if (state == 1) {
        *out = kept;
        mark(argc, i);
        return 1;
    }
    msg("%s\t: Error\t: %s\t: Cannot read parameter argument\n", tool_name.c_str(), argv[i - 1]);
    return 0;
}

bool formatIs(const char* format, std::initializer_list<const char*> accepted) {
    for (const char* a : accepted)
        if (std::strcmp(format, a) == 0) return true;
    return false;
}

}  // namespace

int getArgNo2(int argc, char** argv, const char* option, int after) {
    makeTable(argc);
    const std::span<const int> at = word_index.find(argc, argv, option);
    if (at.empty()) return 0;
    // The first occurrence after `after` (word 0 is never searched).
    const auto it = after > 0 ? std::upper_bound(at.begin(), at.end(), after) : at.begin();
    if (it == at.end()) return 0;
    mark(argc, *it);
    return *it + 1;
}

int getArgNo(int argc, char** argv, const char* option) { return getArgNo2(argc, argv, option, 0); }

const char* getArgString(int argc, char** argv, const char* option) {
    int i = getArgNo(argc, argv, option);
    if (i == 0) return nullptr;
    if (i >= argc) runaway(option);
    mark(argc, i);
    return argv[i];
}

const char* getArgNoString(int argc, char** argv, int i) {
    mark(argc, i);
    return argv[i];
}

int getArgNoValue(int argc, char** argv, int i, const char* format, int* out) {
    if (!formatIs(format, {"%d", "%i"})) return 0;
    if (format[1] == 'i') return readValue(argc, argv, i, format, ValueKind::i, &ReadWord::i, out);
    return readValue(argc, argv, i, format, ValueKind::d, &ReadWord::d, out);
}

int getArgNoValue(int argc, char** argv, int i, const char* format, double* out) {
    if (!formatIs(format, {"%lf", "%le", "%lg"})) return 0;
    return readValue(argc, argv, i, format, ValueKind::lf, &ReadWord::lf, out);
}

int getArgNoValue(int argc, char** argv, int i, const char* format, float* out) {
    if (!formatIs(format, {"%f", "%e", "%g"})) return 0;
    return readValue(argc, argv, i, format, ValueKind::f, &ReadWord::f, out);
}

namespace {

// The walk of a list compares word by word from its start and stops at the
// match (at position `found`, -1 for none) or at the end of the list; every
// word it compares counts as used.
bool markListWalk(int argc, ArgList& list, int found) {
    const int stop = found < 0 ? list.end : found + 1;
    for (; list.marked_to < stop; ++list.marked_to) mark(argc, list.marked_to);
    return found >= 0;
}

}  // namespace

bool argListHolds(int argc, char** argv, int i, std::string_view text) {
    makeTable(argc);
    if (i < 1 || i >= argc) return false;
    ArgList& list = word_index.list(argc, argv, i);
    const std::span<const int> at = list.words.find(text);
    return markListWalk(argc, list, at.empty() ? -1 : at.front());
}

bool argListHoldsNumber(int argc, char** argv, int i, int n) {
    makeTable(argc);
    if (i < 1 || i >= argc) return false;
    ArgList& list = word_index.list(argc, argv, i);
    return markListWalk(argc, list, list.findNumber(n));
}

bool argMayStartWith(int argc, char** argv, std::string_view prefix) {
    word_index.sync(argc, argv);
    return word_index.table.mayStartWith(prefix);
}

void warnUnterminatedList(int argc, char** argv, int& warned, const char* list) {
    if (!getArgNo(argc, argv, "-1") && settings.warnings && !warned) {
        msg("%s: Missing '-1' to terminate %s list\n", tool_name.c_str(), list);
        warned = 1;
    }
}

int getArgError(int /*argc*/, char** argv) {
    if (!arg_table_made) return 0;
    int all_used = 1;
    for (size_t i = 1; i < arg_err.size(); ++i) {
        if (!arg_err[i]) {
            msg("%s : Warning : unknown option <%s>!\n", tool_name.c_str(), argv[i]);
            all_used = 0;
        }
    }
    if (!all_used) msg("\t\t: Use '-h' option for help\n");
    return all_used;
}

int isArgUsed(int i) {
    if (i < 0 || i >= static_cast<int>(arg_err.size())) return 0;
    return arg_err[static_cast<size_t>(i)];
}

void resetArgs() {
    arg_err.clear();
    arg_table_made = false;
    word_index = WordIndex{};
}

std::string i2s(const char* format, int n) {
    // Per-set option names are formed for every set: the common form, a text
    // with one "%d" in it, is built without the printf machinery.
    const char* d = std::strstr(format, "%d");
    if (d && !std::strchr(d + 2, '%') && std::strchr(format, '%') == d) {
        char digits[16];
        const auto r = std::to_chars(digits, digits + sizeof digits, n);
        std::string name(format, static_cast<size_t>(d - format));
        name.append(digits, r.ptr);
        name.append(d + 2);
        return name;
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

std::string get_filename(const std::string& name) {
    if (name.compare(0, 2, "..") != 0) return name;
    // Names that climb out of the working directory are resolved against the
    // real working directory.
    std::string dir;
    {
        std::vector<char> buf(4096);
        while (::getcwd(buf.data(), buf.size()) == nullptr && errno == ERANGE) buf.resize(buf.size() * 2);
        dir = buf.data();
    }
    std::string rest = name;
    while (rest.compare(0, 3, "../") == 0) {
        rest.erase(0, 3);
        std::string::size_type slash = dir.rfind('/');
        if (slash != std::string::npos) dir.erase(slash);
    }
    return dir + "/" + rest;
}

int open_file(const std::string& name, const char* mode) {
    int flags = O_RDONLY;
    if (std::strcmp(mode, "w") == 0) flags = O_WRONLY | O_CREAT | O_TRUNC;
    else if (std::strcmp(mode, "a") == 0) flags = O_WRONLY | O_CREAT | O_APPEND;
    int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd >= 0 && flags == O_RDONLY) {
        // A directory opens for reading but yields nothing: refuse it here.
        struct stat st;
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) cannotOpen(name, mode);
    return fd;
}

void cannotOpen(const std::string& name, const char* mode) {
    fail("Error while opening <%s> for mode <%s>!\n", name.c_str(), mode);
}

std::string getArg_filename(int argc, char** argv, const char* option) {
    const char* value = getArgString(argc, argv, option);
    return value ? get_filename(value) : std::string();
}

std::string getArgNo_filename(int argc, char** argv, int i) {
    return get_filename(getArgNoString(argc, argv, i));
}

int open_arg_file(int argc, char** argv, const char* option, const char* mode) {
    if (getArgNo(argc, argv, option) == 0) return STDIN_FILENO;
    return open_file(getArg_filename(argc, argv, option), mode);
}

void splitFname(const std::string& path, std::string& dir, std::string& base) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir.clear();
        base = path;
    } else {
        dir = path.substr(0, slash);
        base = path.substr(slash + 1);
    }
}

int get_file_name(int argc, char** argv, const char* option, std::string& dir, std::string& base) {
    if (getArgNo(argc, argv, option) == 0) return 0;
    splitFname(getArg_filename(argc, argv, option), dir, base);
    return getArgNo(argc, argv, option);
}

int get_file_size(const std::string& name) {
    struct stat st;
    if (::stat(name.c_str(), &st) != 0) return -1;
    return st.st_size > INT_MAX ? INT_MAX : static_cast<int>(st.st_size);
}

std::string get_file_contents(const std::string& name) {
    int fd = open_file(name, "r");
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (get_file_size(name) == 0) msg("#File empty: %s\n", name.c_str());
    return text;
}

}  // namespace ptk
