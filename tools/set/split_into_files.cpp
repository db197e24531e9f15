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
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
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

void initSpecialArgs(int argc, char** argv) {
    if (getArgNo(argc, argv, "-o") && settings.warnings) msg("-o Option not used for <%s>\n", getToolName().c_str());
    if (const char* base = getArgString(argc, argv, "-base"))
        options.base_name = base;
    else if (const char* input = getArgString(argc, argv, "-f"))
        options.base_name = std::string(input) + ".set";
    if (const char* s = getArgString(argc, argv, "-suffix")) options.suffix = s;
    getArgValue(argc, argv, "-digits", "%d", &options.digits);
    int first_number = 0;
    if (getArgValue(argc, argv, "-first", "%d", &first_number)) state.set_num = first_number;
    options.help_mode = asksForHelp(argc, argv);
}

// base name, the number as "%0*d" does it with digits, suffix.
std::string fileName() {
    // No system opens a path longer than PATH_MAX: refuse such a width before
    // building (and reporting) a name of up to two gigabytes.
    const int digits = options.digits;
    const long long set_num = state.set_num;
    if (digits > PATH_MAX || digits < -PATH_MAX) {
        fail("%s: Error: -digits %d makes the file names too long\n", getToolName().c_str(), digits);
    }
    char small[32];
    const int length = std::snprintf(small, sizeof small, "%0*lld", digits, set_num);
    if (length < 0 || length > PATH_MAX) {
        fail("%s: Error: -digits %d makes the file names too long\n", getToolName().c_str(), digits);
    }
    const size_t size = static_cast<size_t>(length);
    if (size < sizeof small) return options.base_name + std::string(small, size) + options.suffix;
    std::vector<char> number(size + 1);
    std::snprintf(number.data(), number.size(), "%0*lld", digits, set_num);
    return options.base_name + std::string(number.data(), size) + options.suffix;
}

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

// Opens the set file name for writing, emptied, unless it is a symbolic link,
// not a regular file, a file with other names, or one of the run's inputs;
// each ends the run before anything is written.
int openSetFile(const std::string& name) {
    if (isRunInput(name)) refuseInput(name);
    bool created = false;
    const int fd = openUntruncated(name, false, &created);
    if (fd < 0) {
        const int error = errno;
        struct stat st;
        const bool exists = ::lstat(name.c_str(), &st) == 0;
        if (error == ELOOP && exists && S_ISLNK(st.st_mode))
            msg("%s: Error: <%s> is a symbolic link; set files are not written through links\n",
                getToolName().c_str(), name.c_str());
        else if (error == ENXIO && exists && !S_ISREG(st.st_mode))
            refuseNonRegular(name);  // a named pipe without a reader, a socket
        else
            msg("Error while opening <%s> for mode <%s>!\n", name.c_str(), "w");
        fatal(-1);
    }
    if (!isRegularFile(fd)) {
        ::close(fd);
        refuseNonRegular(name);
    }
    if (hasOtherNames(fd)) {
        ::close(fd);
        refuseHardLink(name);
    }
    if (isRunInput(fd)) {
        // An input that is a link to a file not there before: the file
        // this open made is not left behind.
        if (created)
            removeCreated(fd, name);
        else
            ::close(fd);
        refuseInput(name);
    }
    truncateOpened(fd, name);
    return fd;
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
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
