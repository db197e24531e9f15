#include "framework/driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "framework/args.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/file_guard.h"
#include "framework/globals.h"
#include "framework/reader.h"

namespace ptk {

namespace {

const Tool* g_tool = nullptr;

// The largest dimension that "-d" may ask for (data lines may hold more).
constexpr int kMaxOptionDimension = 100000;

[[noreturn]] void sameNames() {
    fail("%s: input and output filename must not be the same!!\n", tool_name.c_str());
}

// Refuses an output name that is an input name: the same text (a file that
// is not there yet), or the same regular file under another name. A device,
// a terminal or a pipe is never refused, whatever names it goes by.
void checkAgainst(const char* output, const char* input) {
    if (!input) return;
    struct stat so, si;
    const bool exists = ::stat(output, &so) == 0;
    if (exists && !S_ISREG(so.st_mode)) return;
    if (std::strcmp(output, input) == 0) sameNames();
    if (exists && ::stat(input, &si) == 0 && so.st_dev == si.st_dev && so.st_ino == si.st_ino) sameNames();
}

// An output file named by the user (-o, -vchannel) while the run opens it.
struct OpenedFile {
    std::string name;      // resolved
    int fd = -1;
    bool created = false;  // made by this run: removed again when the run is refused
};

// The output files of a run (-o, -vchannel). They are opened only once the
// inputs have been checked, all of them before any is emptied, and emptied
// once every check has passed; a file this run created for a run that is
// then refused is removed again. So a run refused before it starts leaves
// every file as it was, and creates none.
struct OutputFiles {
    std::unique_ptr<Output> out;
    const char* verbose_given = nullptr;  // the value of -vchannel, as given
    std::unique_ptr<Output> verbose;
};

// Opens an output file named by the user (links are followed: the name is
// the user's choice) without emptying it, and refuses it when it is one of
// the run's inputs or the file standard output or standard error goes to:
// emptied, it would lose what the shell appends to it. role names it in
// the message ("output file", "verbose file").
void openOutputFile(OpenedFile& file, const char* role) {
    file.fd = openUntruncated(file.name, true, &file.created);
    if (file.fd < 0) cannotOpen(file.name, "w");
    if (isRunInput(file.fd)) sameNames();
    if (const char* stream = standardStreamOf(file.fd)) {
        fail("%s: %s and %s must not be the same!!\n", tool_name.c_str(), role, stream);
    }
}

// Writes the messages held back so far, unless standard error is one of the
// run's inputs: then the run ends here, with nothing written to it and
// without a message, for there is nowhere to write one.
void releaseHeldMessages() {
    const bool into_input = standardErrorIsRunInput();
    releaseMessages(!into_input);
    if (into_input) fatal(-1);
}

// Reads the global options that change the run's settings.
void readGlobalOptions(int argc, char** argv, OutputFiles& files) {
    if (getArgNo(argc, argv, "-nofunction") || getArgNo(argc, argv, "-nof")) settings.functions = 0;
    if (getArgNo(argc, argv, "-nocomment") || getArgNo(argc, argv, "-noc")) settings.comments = 0;
    if (getArgNo(argc, argv, "-nowarnings") || getArgNo(argc, argv, "-now")) settings.warnings = 0;
    // The verbose file is opened later (openOutputs): nothing is written to
    // it before the run's inputs have been checked.
    if (getArgNo(argc, argv, "-vchannel")) files.verbose_given = getArgString(argc, argv, "-vchannel");
    getArgValue(argc, argv, "-skip", "%d", &settings.skip_number);
    if (getArgValue(argc, argv, "-scip", "%d", &settings.skip_number)) settings.skipped_in_comment = 1;
    getArgValue(argc, argv, "-ignore", "%d", &settings.ignore_number);
    // An unreadable value has been reported and keeps the setting; a value
    // below two is refused: a set is cut before it reaches max_number
    // points, so there would be no room for a point at all.
    if (int m = settings.max_number; getArgValue(argc, argv, "-m", "%d", &m)) {
        if (m < 2) {
            fail("%s: Error: -m needs a number of points of at least 2\n", tool_name.c_str());
        }
        settings.max_number = m;
    }
    if (getArgValue(argc, argv, "-d", "%d", &dimension) && (dimension < 0 || dimension > kMaxOptionDimension)) {
        // Every point of the run gets room for this many coordinates, so an
        // absurd value would exhaust memory on the first set.
        fail("%s: Error: -d takes a dimension from 0 to %d\n", tool_name.c_str(), kMaxOptionDimension);
    }
}

// Whether a word is on the command line, without marking it.
bool hasWord(int argc, char** argv, const char* word) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], word) == 0) return true;
    return false;
}

// Whether the run ends in a mode that writes only a text: the help, the
// version and the example. The self-test runs the tool on its example.
bool writesOnlyText(int argc, char** argv) {
    for (const char* mode : {"-h", "-help", "-v", "-example"})
        if (hasWord(argc, argv, mode)) return true;
    return false;
}

// Whether this run reads its input files. The information modes answer
// whatever the inputs are: the self-test of the help and of -test reads them
// only where they can all be opened (printTest).
bool runReadsInput(int argc, char** argv) {
    return currentTool().reads_input && !writesOnlyText(argc, argv) && !hasWord(argc, argv, "-test");
}

// The tool's check of the files it writes by names of its own, in the runs
// that write data.
void checkOwnOutputs(int argc, char** argv) {
    if (currentTool().checkOwnOutputs && !writesOnlyText(argc, argv)) currentTool().checkOwnOutputs(argc, argv);
}

// Opens the -vchannel file and the -o file, in that order, and empties them
// once both proved to be neither an input, nor standard output or standard
// error, nor one another, nor a file the tool writes by a name of its own.
// Whether each can be opened, and the tool's own files, are checked before
// the first is created; should an open or a check still fail after that,
// the files this run created are removed. The tool's files are checked
// again when this run has just created -o or -vchannel: a name that had no
// file before may be one of the tool's names.
Output* openOutputs(int argc, char** argv, OutputFiles& files) {
    OpenedFile verbose, out;
    const bool has_out = getArgNo(argc, argv, "-o");
    if (files.verbose_given) verbose.name = get_filename(files.verbose_given);
    if (has_out) out.name = getArg_filename(argc, argv, "-o");
    if (files.verbose_given && !canBeWritten(verbose.name)) cannotOpen(verbose.name, "w");
    if (has_out && !canBeWritten(out.name)) cannotOpen(out.name, "w");
    checkOwnOutputs(argc, argv);
    try {
        if (files.verbose_given) openOutputFile(verbose, "verbose file");
        if (has_out) {
            openOutputFile(out, "output file");
            if (verbose.fd >= 0 && sameRegularFile(out.fd, verbose.fd)) {
                fail("%s: verbose file and output file must not be the same!!\n", tool_name.c_str());
            }
        }
        if (verbose.created || out.created) checkOwnOutputs(argc, argv);
        if (out.fd >= 0) truncateOpened(out.fd, out.name);
        if (verbose.fd >= 0) truncateOpened(verbose.fd, verbose.name);
    } catch (...) {
        for (OpenedFile* file : {&out, &verbose}) {
            if (file->fd < 0) continue;
            if (file->created)
                removeCreated(file->fd, file->name);
            else
                ::close(file->fd);
        }
        throw;
    }
    if (verbose.fd >= 0) {
        files.verbose = std::make_unique<Output>(verbose.fd, false, true);
        settings.verbose = files.verbose.get();
    }
    if (out.fd >= 0) files.out = std::make_unique<Output>(out.fd, false, true);
    return files.out.get();
}

void writeHeadLines(Output& out, int argc, char** argv) {
    for (int i = getArgNo(argc, argv, "-prepend"); i; i = getArgNo2(argc, argv, "-prepend", i)) {
        if (i >= argc) runaway("-prepend");
        out.write(getArgNoString(argc, argv, i));
        out.put('\n');
    }
    if (const char* title = getArgString(argc, argv, "-title")) out.printf("@title \"%s\"\n", title);
    if (const char* subtitle = getArgString(argc, argv, "-subtitle")) out.printf("@subtitle \"%s\"\n", subtitle);
    if (getArgNo(argc, argv, "-name") || getArgNo(argc, argv, "-header")) {
        if (const char* input = getArgString(argc, argv, "-f")) out.printf("# Input from: %s\n", input);
    }
    if (getArgNo(argc, argv, "-author") || getArgNo(argc, argv, "-header")) {
        const char* user = std::getenv("USER");
        out.printf("# Author: %s\n", user ? user : "");
    }
}

}  // namespace

const Tool& currentTool() { return *g_tool; }

void setCurrentTool(const Tool& tool) { g_tool = &tool; }

void checkFilenames(int argc, char** argv) {
    const char* output = getArgString(argc, argv, "-o");
    if (!output) {
        // The output is standard output. When that is a regular file it
        // must not be an input either: appended to an input, it would make
        // it grow for as long as the run reads it; written in place, it
        // would overwrite what is still to be read.
        if (standardOutputIsRunInput()) sameNames();
        return;
    }
    // The names are looked up for every tool, so that the report of unused
    // arguments is the same; a tool that reads no input has no input files
    // (its -f is a number of its own), so they are compared only for the
    // others.
    const bool inputs = currentTool().reads_input;
    if (getArgNo(argc, argv, "-f")) {
        const char* input = getArgString(argc, argv, "-f");
        if (inputs) checkAgainst(output, input);
    } else {
        int k = getArgNo(argc, argv, "-f0") ? 0 : 1;
        for (;; ++k) {
            std::string option = i2s("-f%d", k);
            if (!getArgNo(argc, argv, option.c_str())) break;
            const char* input = getArgString(argc, argv, option.c_str());
            if (inputs) checkAgainst(output, input);
        }
    }
    // Every other name given as an input, standard input as a regular file
    // and the files a tool reads by names of its own are inputs as well;
    // checked before -o is opened, so that a refused run creates no file.
    if (isRunInput(output)) sameNames();
}

int doAction(Output& out, int argc, char** argv) {
    const Tool& tool = currentTool();
    if (tool.reads_input) {
        PointArray points;
        std::string pending;
        int set_number = 0;
        int largest_dim = 0;
        while (std::unique_ptr<Input> in = openNextFile(argc, argv)) {
            pending = "&\n";
            bool previous_selected = false;
            do {
                if (previous_selected) {
                    // Assigned in place: the separator's room is reused from set to set.
                    if (const char* s = getArgString(argc, argv, "-separator")) pending.assign(s).push_back('\n');
                    if (const char* s = getArgString(argc, argv, "-sep")) pending.assign(s).push_back('\n');
                    tool.printSetSeparator(out, pending);
                } else if (set_number > 0) {
                    out.write(pending);
                }

                int n = readSet(*in, &out, points, settings.max_number, settings.allow_dimension_less, &dimension, pending);

                if (dimension >= 1 && largest_dim == 0) {
                    dimension = tool.setSpecialDim(argc, argv, dimension);
                    if (points.allocated && dimension >= 1 && dimension != points.set.dim())
                        redimPointSet(points.set, dimension, settings.max_number);
                }
                largest_dim = std::max(largest_dim, dimension);

                if (n >= settings.max_number) {
                    if (settings.warnings) {
                        msg("%s: Warning: Fields not big enough!", tool_name.c_str());
                        msg("Set will be split after %d points!\n", settings.max_number);
                        msg("Use -m to set number of points needed!\n");
                    }
                    // The last point read is carried into the next part.
                    n = settings.max_number - 1;
                    pending.clear();
                }

                SetView view = points.set.view();
                const bool selected = isSetSelected(argc, argv, set_number);
                if (selected) {
                    int start = 0, end = n - 1;
                    getPTKInterival(argc, argv, view, set_number, n, &start, &end);
                    const int count = end - start + 1;
                    const char* title = argMayStartWith(argc, argv, "-title")
                                            ? getArgString(argc, argv, NumberedName("-title", set_number).c_str())
                                            : nullptr;
                    if (title) {
                        out.write(title);
                        out.put('\n');
                    }
                    if (n > 0) {
                        tool.printSetHeader(out, dimension, count, view.from(start));
                        if (!getArgNo(argc, argv, "-c")) printPointSet(out, view, dimension, 0, start);
                        if (count > 0)
                            tool.printSetPoints(out, dimension, count, view.from(start));
                        else if (settings.warnings)
                            out.printf("%s: Warning: No Operations performed on one set. Empty?\n", tool_name.c_str());
                        if (!getArgNo(argc, argv, "-c")) printPointSet(out, view, dimension, end + 1, n - 1 - end);
                        tool.printSetFooter(out, dimension, count, view.from(start));
                    }
                } else if (n > 0) {
                    printPointSet(out, view, dimension, 0, n);
                }
                ++set_number;
                previous_selected = selected;
            } while (!in->eof() || points.carry);
        }
    }
    tool.printFooter(out);
    out.close();
    getArgError(argc, argv);
    return 1;
}

int runTool(int argc, char** argv, const Tool& tool) {
    g_tool = &tool;
    occupyClosedStandardDescriptors();
    Output std_out(STDOUT_FILENO);
    OutputFiles files;
    Output* out = &std_out;
    int status = 0;
    try {
        resetFramework();
        setGuardedCommandLine(argc, argv, tool.reads_input);
        // Standard error on an input would receive the messages (and
        // ptk_typeout's data) into it. Whether it is one is known once the
        // tool has noted the inputs of its own; the messages of the options
        // read until then are held back.
        holdMessages();
        if (tool.reset) tool.reset();
        tool_name = argc > 0 && argv[0] ? argv[0] : "NoName";
        readGlobalOptions(argc, argv, files);
        tool.initSpecialArgs(argc, argv);
        checkFilenames(argc, argv);
        // Checked like -o: the verbose file must not be an input of the run
        // (the tool has noted the inputs of its own meanwhile).
        if (files.verbose_given && isRunInput(files.verbose_given)) sameNames();
        releaseHeldMessages();
        // A run that cannot open its inputs ends here, before any output
        // file is opened, created or emptied and before anything is written.
        if (runReadsInput(argc, argv)) checkInputsCanBeOpened(argc, argv);
        if (Output* file = openOutputs(argc, argv, files)) out = file;
        // The point data is the bulk of what a run writes.
        out->writeInBackground();

        if (getArgNo(argc, argv, "-h")) {
            printHelp(*out, argc, argv, 0);
            fatal(1);
        } else if (getArgNo(argc, argv, "-help")) {
            printHelp(*out, argc, argv, 1);
            fatal(1);
        } else if (getArgNo(argc, argv, "-v")) {
            printVersion(*out, getToolName());
            fatal(1);
        }
        if (getArgNo(argc, argv, "-verbose")) settings.verbose = out;
        if (getArgNo(argc, argv, "-example")) {
            writeExample(*out, argc, argv);
            fatal(1);
        } else if (getArgNo(argc, argv, "-test")) {
            printTest(*out, argc, argv);
            fatal(1);
        }

        writeHeadLines(*out, argc, argv);
        doAction(*out, argc, argv);
    } catch (const RunExit& e) {
        status = e.status;
    } catch (const std::bad_alloc&) {
        msg("%s : Out of memory!!\n", tool_name.c_str());
        status = -1;
    }
    // A run that ended before its checks were done.
    if (holdingMessages()) {
        try {
            releaseHeldMessages();
        } catch (const RunExit& e) {
            status = e.status;
        }
    }
    out->close();
    if (files.verbose) files.verbose->close();
    // A failed write was reported where it happened. It fails the
    // information modes too: their text did not arrive.
    const bool failed = out->failed() || (files.verbose && files.verbose->failed());
    if (failed && (status == 0 || status == 1)) status = -1;
    settings.verbose = nullptr;
    return status;
}

void resetFramework() {
    tool_name = "NoName";
    settings = RunSettings{};
    dimension = 0;
    resetArgs();
    resetReader();
    resetSelection();
    resetFileGuard();
}

}  // namespace ptk
