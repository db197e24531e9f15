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
#include <unordered_map>
#include <vector>

#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/output.h"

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

// The command line indexed once: every word (from word 1 on) with the
// positions where it stands, in increasing order. Options are looked up many
// times per set, so a lookup must not walk the command line.
struct WordIndex {
    int argc = -1;
    char** argv = nullptr;
    std::unordered_map<std::string_view, std::vector<int>> positions;

    // A list (the words from `start` up to the first "-1"): each text with the
    // position of its first occurrence, and how far marking has come.
    struct List {
        int end = 0;  // position of the ending "-1", or argc
        std::unordered_map<std::string_view, int> first;
        int marked_to = 0;  // words start .. marked_to-1 are marked
    };
    std::unordered_map<int, List> lists;

    void build(int c, char** v) {
        argc = c;
        argv = v;
        positions.clear();
        lists.clear();
        for (int i = 1; i < c; ++i) positions[std::string_view(v[i])].push_back(i);
    }
    const std::vector<int>* find(int c, char** v, std::string_view word) {
        if (c != argc || v != argv) build(c, v);
        auto it = positions.find(word);
        return it == positions.end() ? nullptr : &it->second;
    }
    List& list(int c, char** v, int start) {
        if (c != argc || v != argv) build(c, v);
        auto [it, made] = lists.try_emplace(start);
        List& l = it->second;
        if (made) {
            l.marked_to = start;
            int j = start;
            for (; j < c; ++j) {
                std::string_view w(v[j]);
                if (w == "-1") break;
                l.first.try_emplace(w, j);
            }
            l.end = j;
        }
        return l;
    }
};

WordIndex word_index;

}  // namespace

void runaway(const char* option) {
    msg("%s\t: Error\t: %s\t: Runaway argument\n", tool_name.c_str(), option);
    msg("\t\t: Use '-h' option for help\n");
    fatal(-1);
}

namespace {

// Reads word i with format into out; marks and returns 1 when it reads.
template <class T>
int readValue(int argc, char** argv, int i, const char* format, T* out) {
    makeTable(argc);
    if (i == 0) return 0;
    if (i >= argc) runaway(argv[(i > argc ? argc : i) - 1]);
    T value{};
    if (std::sscanf(argv[i], format, &value) == 1) {
        *out = value;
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
    const std::vector<int>* at = word_index.find(argc, argv, option);
    if (!at) return 0;
    // The first occurrence after `after` (word 0 is never searched).
    auto it = std::upper_bound(at->begin(), at->end(), after > 0 ? after : 0);
    if (it == at->end()) return 0;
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
    return readValue(argc, argv, i, format, out);
}

int getArgNoValue(int argc, char** argv, int i, const char* format, double* out) {
    if (!formatIs(format, {"%lf", "%le", "%lg"})) return 0;
    return readValue(argc, argv, i, format, out);
}

int getArgNoValue(int argc, char** argv, int i, const char* format, float* out) {
    if (!formatIs(format, {"%f", "%e", "%g"})) return 0;
    return readValue(argc, argv, i, format, out);
}

bool argListHolds(int argc, char** argv, int i, std::string_view text) {
    makeTable(argc);
    if (i < 1 || i >= argc) return false;
    WordIndex::List& list = word_index.list(argc, argv, i);
    // The walk compares word by word from i on and stops at the match or at
    // the end of the list; every word it compares counts as used.
    auto it = list.first.find(text);
    const int stop = it == list.first.end() ? list.end : it->second + 1;
    for (; list.marked_to < stop; ++list.marked_to) mark(argc, list.marked_to);
    return it != list.first.end();
}

bool argListHoldsNumber(int argc, char** argv, int i, int n) {
    char text[16];
    const auto r = std::to_chars(text, text + sizeof text, n);
    return argListHolds(argc, argv, i, std::string_view(text, static_cast<size_t>(r.ptr - text)));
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
    if (fd < 0) {
        msg("Error while opening <%s> for mode <%s>!\n", name.c_str(), mode);
        fatal(-1);
    }
    return fd;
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
