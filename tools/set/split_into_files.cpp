// ptk_split_into_files: writes every acted-on set into a file of its own,
// named base name, running number, suffix. What the driver passes through
// still goes to the output stream.
//
// A set file replaces an existing ordinary file of its name, but it is never
// written through a link (a symbolic link planted under a set file's name
// would send the set into whatever file it points to; a hard link would
// change the data of the file's other name), never into anything but a
// regular file (a named pipe planted there would hold the run until a reader
// comes) and never into one of the run's inputs: each file is opened without
// following a link, without waiting and without being emptied, checked,
// compared with the inputs, and only then emptied. A file the run created
// and then refused is removed again.
//
// A file with other names is refused rather than replaced by a new file
// under its name: written in place, an existing set file keeps its owner,
// its permissions and its folder's rules, and a run that is killed leaves no
// half-made file behind.
//
// A set file is one more output of the run: it must not be the -o file, the
// -vchannel file, standard output or standard error either.
//
// What lies under the names the run can give is known before it starts: the
// folder of the set files is searched for every name of the pattern (base
// name, a number from the next one on as the run writes it, suffix), and
// whatever the run would refuse there ends it before any output is created,
// emptied or written. How many sets the input holds is not known, so every
// such name counts. A name planted while the run goes on is refused when the
// run comes to it; the set files written before remain.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/file_guard.h"
#include "framework/globals.h"

using namespace ptk;

namespace {

struct Options {
    // Names are built at full length: a cut name could send two sets to one file.
    std::string base_name = "STDIN.set";
    std::string suffix;
    int digits = 2;          // minimum width of the number, zero-padded
    bool help_mode = false;  // the run only shows the help: no set files
};

struct State {
    long long set_num = 0;  // number of the next file (from -first); wide enough never to wrap
};

Options options;
State state;

// Whether the run only shows the help. Its self-test must not create or
// overwrite set files just because someone asked for help. The words are
// scanned directly so that the check marks nothing as used.
bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "-help") == 0) return true;
    return false;
}

// Whether the set files take their names from the -f input: a regular
// file does; a device, a pipe or /dev/stdin is read like standard input,
// and its folder is no place for new files.
bool namesAfterInput(const char* input) {
    struct stat st;
    return ::stat(input, &st) != 0 || S_ISREG(st.st_mode);
}

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-o") && settings.warnings) msg("-o Option not used for <%s>\n", getToolName().c_str());
    if (const char* base = getArgString(argc, argv, "-base"))
        options.base_name = base;
    else if (const char* input = getArgString(argc, argv, "-f"); input && namesAfterInput(input))
        options.base_name = std::string(input) + ".set";
    if (const char* s = getArgString(argc, argv, "-suffix")) options.suffix = s;
    getArgValue(argc, argv, "-digits", "%d", &options.digits);
    int first_number = 0;
    if (getArgValue(argc, argv, "-first", "%d", &first_number)) state.set_num = first_number;
    options.help_mode = asksForHelp(argc, argv);
}

// The number of a set file as "%0*d" writes it with digits.
std::string numberText(long long number) {
    // No system opens a path longer than PATH_MAX: refuse such a width before
    // building (and reporting) a name of up to two gigabytes.
    const int digits = options.digits;
    if (digits > PATH_MAX || digits < -PATH_MAX) {
        fail("%s: Error: -digits %d makes the file names too long\n", getToolName().c_str(), digits);
    }
    char small[32];
    const int length = std::snprintf(small, sizeof small, "%0*lld", digits, number);
    if (length < 0 || length > PATH_MAX) {
        fail("%s: Error: -digits %d makes the file names too long\n", getToolName().c_str(), digits);
    }
    const size_t size = static_cast<size_t>(length);
    if (size < sizeof small) return std::string(small, size);
    std::vector<char> text(size + 1);
    std::snprintf(text.data(), text.size(), "%0*lld", digits, number);
    return std::string(text.data(), size);
}

// base name, the number, suffix.
std::string fileName() { return options.base_name + numberText(state.set_num) + options.suffix; }

[[noreturn]] void refuseInput(const std::string& name) {
    fail("%s: Error: <%s> is an input of this run; it is not overwritten\n", getToolName().c_str(), name.c_str());
}

[[noreturn]] void refuseHardLink(const std::string& name) {
    fail("%s: Error: <%s> has other names (hard links); set files are not written through links\n",
         getToolName().c_str(), name.c_str());
}

[[noreturn]] void refuseNonRegular(const std::string& name) {
    fail("%s: Error: <%s> is not a regular file; set files are only written into regular files\n",
         getToolName().c_str(), name.c_str());
}

[[noreturn]] void refuseLink(const std::string& name) {
    fail("%s: Error: <%s> is a symbolic link; set files are not written through links\n", getToolName().c_str(),
         name.c_str());
}

// output: which output of the run the file is (runOutputOf).
[[noreturn]] void refuseOutput(const std::string& name, const char* output) {
    fail("%s: Error: <%s> is the %s of this run; it is not overwritten\n", getToolName().c_str(), name.c_str(),
         output);
}

// Ends the run when what lies under the set file's name cannot take a set:
// one of the run's inputs, a symbolic link, a folder (which cannot be
// opened), anything else that is not a regular file, a file with other
// names, or another output of the run. No name, or an ordinary file, is fine.
void checkSetFileName(const std::string& name) {
    if (isRunInput(name)) refuseInput(name);
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) refuseLink(name);
    if (S_ISDIR(st.st_mode)) cannotOpen(name, "w");
    if (!S_ISREG(st.st_mode)) refuseNonRegular(name);
    if (st.st_nlink > 1) refuseHardLink(name);
    if (const char* output = runOutputOf(name)) refuseOutput(name, output);
}

// Opens the set file name for writing, emptied, unless checkSetFileName
// refuses it. The open itself follows no link and does not wait, and what
// it opened is checked again: the name may have changed since.
int openSetFile(const std::string& name) {
    checkSetFileName(name);
    bool created = false;
    const int fd = openUntruncated(name, false, &created);
    if (fd < 0) {
        const int error = errno;
        struct stat st;
        const bool exists = ::lstat(name.c_str(), &st) == 0;
        if (error == ELOOP && exists && S_ISLNK(st.st_mode)) refuseLink(name);
        if (error == ENXIO && exists && !S_ISREG(st.st_mode)) refuseNonRegular(name);  // a named pipe, a socket
        cannotOpen(name, "w");
    }
    // Refused after the open: the file this open made is not left behind
    // (an input that is a link to a file not there before).
    auto drop = [&] {
        if (created)
            removeCreated(fd, name);
        else
            ::close(fd);
    };
    if (!isRegularFile(fd)) {
        drop();
        refuseNonRegular(name);
    }
    if (hasOtherNames(fd)) {
        drop();
        refuseHardLink(name);
    }
    if (isRunInput(fd)) {
        drop();
        refuseInput(name);
    }
    if (const char* output = runOutputOf(fd)) {
        drop();
        refuseOutput(name, output);
    }
    truncateOpened(fd, name);
    return fd;
}

// Whether text is the number of a set file still to come: one from the
// next number on, written as numberText writes it.
bool isComingNumber(const std::string& text, long long* number) {
    // The number is at least as wide as -digits: a shorter text is none, and
    // a width no name can have is not built here.
    if (text.empty() || text.size() < static_cast<size_t>(std::llabs(options.digits))) return false;
    if (text[0] != '-' && (text[0] < '0' || text[0] > '9')) return false;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || end == text.c_str() || n < state.set_num) return false;
    *number = n;
    return numberText(n) == text;
}

// Checks, before the run writes anything, every name of the set file pattern
// that is there already (checkSetFileName), in the order the run would come
// to them. The names are looked for in the folder of the base name; a
// suffix that holds a '/' puts the number into the name of a folder, and
// the names are then looked for under the folders of that pattern.
void checkOwnOutputs(int, char**) {
    const std::string& base = options.base_name;
    const size_t slash = base.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : base.substr(0, slash + 1);
    const std::string prefix = base.substr(folder.size());
    const size_t cut = options.suffix.find('/');
    const std::string entry_suffix = options.suffix.substr(0, cut);
    const std::string below = cut == std::string::npos ? "" : options.suffix.substr(cut);

    std::vector<std::pair<long long, std::string>> names;
    std::error_code error;
    // A folder that cannot be read is not searched: the opens tell.
    for (auto it = std::filesystem::directory_iterator(folder.empty() ? "." : folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() < prefix.size() + entry_suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
            entry.compare(entry.size() - entry_suffix.size(), entry_suffix.size(), entry_suffix) != 0)
            continue;
        long long number = 0;
        const std::string text = entry.substr(prefix.size(), entry.size() - prefix.size() - entry_suffix.size());
        if (isComingNumber(text, &number)) names.emplace_back(number, folder + entry + below);
    }
    std::sort(names.begin(), names.end());
    for (const auto& [number, name] : names) checkSetFileName(name);
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    if (options.help_mode) return;
    const std::string name = fileName();
    Output file(openSetFile(name), false, true);
    printPointSet(file, first, dim, 0, count);
    // A failed write has been reported by the stream; the set is lost, so
    // the run must not go on as if it had been written.
    file.close();
    if (file.failed()) fatal(-1);
    ++state.set_num;
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-base string\tBase name for output files.\n\t\t\t(Default: INPUTNAME.set)\n");
    out.write("\t-suffix string\tOutputname Suffix.(Default: No Suffix)\n");
    out.printf("\t-digits int\tNumber of digits for number in output name\n\t\t\t(Default: %d)\n", options.digits);
    out.printf("\t-first int\tNumber in output name will be\n\t\t\tset_number + first_number (Default: %lld)\n",
               state.set_num);
}

// The line "&1 0" cannot begin a number, so it ends the first set: a set of
// nine points and one of eight.

const Tool tool = {
    .version = "Tool Status\t: Version 2.0\tApr 28 1999\n",
    .description =
        "\tSplits a point-file into several files splitting at each\n"
        "\tseparator (&, or any other line not starting with # or @).\n"
        "\tThe files will be numbered by the number of sets.\n"
        "\tThe output base name can be specified by -base option.\n"
        "\t(Don't use -o Option!)\n",
    .option_list = "base digits first suffix",
    .example =
        "1 0\n3 4\n5 2\n8 9\n10 3\n0 1\n2 3\n3 4\n4 9\n&1 0\n3 4\n5 2\n8 9\n10 3\n0 1\n2 3\n3 4\n4 9\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .checkOwnOutputs = checkOwnOutputs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
