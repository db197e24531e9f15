#include "framework/file_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/args.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

namespace {

struct GuardState {
    int argc = 0;
    char** argv = nullptr;
    bool reads_input = true;         // whether -f, -f0, ... name input files
    std::vector<std::string> noted;  // files the tool reads by names of its own
};

GuardState guard;

// Position after the first word equal to option, or 0; marks nothing.
int findWord(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return i + 1;
    return 0;
}

// The value after option, or nullptr when option is absent or the last word.
const char* findValue(int argc, char** argv, const char* option) {
    const int i = findWord(argc, argv, option);
    return i > 0 && i < argc ? argv[i] : nullptr;
}

// Whether word is -f or -f followed by a number (-f0, -f1, ...).
bool isInputOption(const char* word) {
    if (std::strncmp(word, "-f", 2) != 0) return false;
    for (const char* p = word + 2; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// Every name given with -f, -f0, -f1, ..., also where the reader will not
// open it (a numbered input hidden by -f or behind a gap in the numbers, a
// repeated option): the user named it as an input, and whether it is read
// depends on options a slip can change, so no output may land on it.
std::vector<std::string> namedInputs(int argc, char** argv) {
    std::vector<std::string> names;
    for (int i = 1; i + 1 < argc; ++i)
        if (isInputOption(argv[i])) names.emplace_back(argv[i + 1]);
    return names;
}

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Standard input as a regular file; devices, pipes and terminals hold no
// data that writing could destroy.
bool regularStdin(struct stat& st) { return ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode); }

// Whether the file st is one of the run's inputs (name: its text, when the
// file is known by one; texts compare even when no such file exists yet).
// Only a regular file can be one: a device, a terminal or a pipe is never
// refused, whatever name it is given by.
bool matchesInput(const struct stat* st, const std::string* name) {
    if (st && !S_ISREG(st->st_mode)) return false;
    std::vector<std::string> inputs;
    if (guard.reads_input) inputs = namedInputs(guard.argc, guard.argv);
    inputs.insert(inputs.end(), guard.noted.begin(), guard.noted.end());
    for (const std::string& input : inputs) {
        if (name && *name == input) return true;
        struct stat in;
        if (st && ::stat(input.c_str(), &in) == 0 && sameInode(*st, in)) return true;
    }
    struct stat in;
    return st && regularStdin(in) && sameInode(*st, in);
}

bool standardStreamIsRunInput(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && matchesInput(&st, nullptr);
}

int openRetrying(const char* name, int flags) {
    int fd;
    do {
        fd = ::open(name, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The options whose files the reader opens, in its order: -f, or -f0, -f1,
// ... up to the first number not given. Marks nothing.
std::vector<std::string> readInputOptions(int argc, char** argv) {
    std::vector<std::string> options;
    if (findWord(argc, argv, "-f")) {
        options.emplace_back("-f");
    } else {
        for (int k = 0; findWord(argc, argv, i2s("-f%d", k).c_str()); ++k) options.push_back(i2s("-f%d", k));
    }
    return options;
}

// The standard stream that the regular file st is (see standardStreamOf).
const char* streamMatching(const struct stat& st) {
    const std::pair<int, const char*> streams[] = {{STDOUT_FILENO, "standard output"},
                                                   {STDERR_FILENO, "standard error"}};
    for (const auto& [fd, role] : streams) {
        struct stat out;
        if (::fstat(fd, &out) == 0 && sameInode(st, out)) return role;
    }
    return nullptr;
}

// The output of the run that the file st is (see runOutputOf).
const char* outputMatching(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return nullptr;
    const std::pair<const char*, const char*> named[] = {{"-o", "output file"}, {"-vchannel", "verbose file"}};
    for (const auto& [option, role] : named) {
        const char* value = findValue(guard.argc, guard.argv, option);
        struct stat out;
        if (value && ::stat(get_filename(value).c_str(), &out) == 0 && sameInode(st, out)) return role;
    }
    return streamMatching(st);
}

bool canBeRead(const std::string& name) {
    struct stat st;
    if (::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if (S_ISREG(st.st_mode)) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }
    // A pipe or a device is not opened here: opening and closing a named
    // pipe would disturb the program writing into it.
    return ::faccessat(AT_FDCWD, name.c_str(), R_OK, AT_EACCESS) == 0;
}

}  // namespace

void occupyClosedStandardDescriptors() {
    const int flags[] = {O_WRONLY, O_RDONLY, O_RDONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int placeholder = ::open("/dev/null", flags[fd]);
        if (placeholder >= 0 && placeholder != fd) {
            // A lower number was free after all: move it where it belongs.
            ::dup2(placeholder, fd);
            ::close(placeholder);
        }
    }
}

void setGuardedCommandLine(int argc, char** argv, bool reads_input) {
    guard.argc = argc;
    guard.argv = argv;
    guard.reads_input = reads_input;
}

void noteInputFile(const std::string& name) { guard.noted.push_back(name); }

void resetFileGuard() { guard = GuardState{}; }

bool isRunInput(const std::string& name) {
    struct stat st;
    const bool exists = ::stat(name.c_str(), &st) == 0;
    return matchesInput(exists ? &st : nullptr, &name);
}

bool isRunInput(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && matchesInput(&st, nullptr);
}

bool standardOutputIsRunInput() { return standardStreamIsRunInput(STDOUT_FILENO); }

bool standardErrorIsRunInput() { return standardStreamIsRunInput(STDERR_FILENO); }

int openUntruncated(const std::string& name, bool follow_links, bool* created) {
    // A name the run made up is opened without waiting: a named pipe planted
    // under it would otherwise block the open until a reader comes.
    const int flags = O_WRONLY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW | O_NONBLOCK);
    bool made = false;
    int fd = -1;
    // An existing file is opened as it is; a missing one is made with
    // O_EXCL, so that the run knows the file is its own. A name that turns
    // out to exist meanwhile is tried again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        fd = openRetrying(name.c_str(), flags);
        if (fd >= 0 || errno != ENOENT) break;
        fd = openRetrying(name.c_str(), flags | O_CREAT | O_EXCL);
        if (fd >= 0) {
            made = true;
            break;
        }
        if (errno != EEXIST) break;
        if (follow_links) {
            // A symbolic link to a file that is not there yet: following
            // it, as the user's own name asks, makes that file.
            fd = openRetrying(name.c_str(), flags | O_CREAT);
            made = fd >= 0;
            break;
        }
    }
    if (created) *created = made;
    if (fd >= 0 && !follow_links) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
    return fd;
}

bool canBeWritten(const std::string& name) {
    struct stat st;
    if (::stat(name.c_str(), &st) == 0)
        return !S_ISDIR(st.st_mode) && ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
    if (::lstat(name.c_str(), &st) == 0) return true;  // a link to no file yet: the open tells
    if (errno != ENOENT) return false;
    const size_t slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void removeCreated(int fd, const std::string& name) {
    struct stat made;
    const bool known = ::fstat(fd, &made) == 0;
    // The name may be a link the open followed: the file is removed under
    // the name it really has.
    if (char* real = ::realpath(name.c_str(), nullptr)) {
        struct stat now;
        if (known && ::lstat(real, &now) == 0 && sameInode(now, made)) ::unlink(real);
        std::free(real);
    }
    ::close(fd);
}

bool isRegularFile(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool hasOtherNames(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_nlink > 1;
}

void truncateOpened(int fd, const std::string& name) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    if (::ftruncate(fd, 0) != 0) {
        fail("%s: Error while emptying <%s>: %s\n", tool_name.c_str(), name.c_str(), std::strerror(errno));
    }
}

bool sameRegularFile(int a, int b) {
    struct stat sa, sb;
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && S_ISREG(sa.st_mode) && sameInode(sa, sb);
}

const char* standardStreamOf(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? streamMatching(st) : nullptr;
}

const char* runOutputOf(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 ? outputMatching(st) : nullptr;
}

const char* runOutputOf(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? outputMatching(st) : nullptr;
}

bool inputsCanBeOpened(int argc, char** argv) {
    for (const std::string& option : readInputOptions(argc, argv)) {
        const char* value = findValue(argc, argv, option.c_str());
        if (!value || !canBeRead(get_filename(value))) return false;
    }
    return true;
}

void checkInputsCanBeOpened(int argc, char** argv) {
    for (const std::string& option : readInputOptions(argc, argv)) {
        const char* value = findValue(argc, argv, option.c_str());
        if (!value) runaway(option.c_str());
        const std::string name = get_filename(value);
        if (!canBeRead(name)) cannotOpen(name, "r");
    }
}

}  // namespace ptk
