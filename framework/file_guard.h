// Keeping a run from writing over what it reads.
//
// A run writes to files the user named (-o, -vchannel) and to files a tool
// names itself (the set files of ptk_split_into_files). None of them may be
// one of the run's inputs, in any spelling of its name: another path, a
// symbolic or hard link, /proc/self/fd/N. Files are compared by device and
// inode, and output files are opened without truncating them, compared, and
// only then emptied, so nothing is lost when the check refuses.
//
// The inputs of a run: every file named with -f, -f0, -f1, ... (also one the
// reader will not open), standard input when it is a regular file, and the
// files a tool reads by a name of its own (the -g files of ptk_spline and
// ptk_bezier), which the tool notes with noteInputFile. A tool that reads no
// input has no input files: its -f is a number of its own (an exponent).
// Standard output and standard error are files a run writes when they are
// regular files: appended to an input, they would make it grow for as long as
// the run reads it (ptk_typeout writes its data to standard error).
//
// Only regular files are compared: a device, a terminal or a pipe holds
// nothing that writing could destroy, whatever names it goes by.
//
// None of these functions marks a word of the command line as used.
#pragma once

#include <string>

namespace ptk {

// Puts /dev/null on every standard descriptor (0, 1, 2) the process was
// started without, so that the next file the run opens cannot take that
// number and receive the output, the messages or be read as input. The
// placeholder refuses data as the closed descriptor did: standard input is
// opened write-only and the two outputs read-only, so a read or a write
// fails just as it would have.
void occupyClosedStandardDescriptors();

// The command line the checks look at; runTool sets it for every run.
// reads_input: whether the names given with -f, -f0, -f1, ... are inputs
// (false for the tools that read no input).
void setGuardedCommandLine(int argc, char** argv, bool reads_input = true);
// Notes a file that the tool reads by a name of its own.
void noteInputFile(const std::string& name);
// Forgets the command line and the noted files (a new run).
void resetFileGuard();

// Whether name is one of the run's inputs, by its text or as the same file.
bool isRunInput(const std::string& name);
// Whether the open file fd is one of the run's inputs.
bool isRunInput(int fd);
// Whether standard output is a regular file that is one of the run's
// inputs. A pipe, a terminal or a device is never one: it holds nothing
// that writing could destroy.
bool standardOutputIsRunInput();
// The same for standard error.
bool standardErrorIsRunInput();

// Opens name for writing, creating it (mode 0666 less the umask) but leaving
// its contents alone until truncateOpened. With follow_links false (a name
// the run made up itself), a name that is a symbolic link is not opened
// (errno ELOOP), and the open does not wait: a named pipe without a reader
// fails (errno ENXIO) instead of blocking the run; the caller refuses
// whatever else is not a regular file (isRegularFile). Returns the
// descriptor, in blocking mode, or -1 with errno set. *created (when given)
// tells whether this open made the file, so that a run refused after it can
// remove it again (removeCreated).
int openUntruncated(const std::string& name, bool follow_links, bool* created = nullptr);
// Whether a file of this name could be opened for writing: an existing one
// may be written, or the folder of a new one exists and may be written.
// Checked before a run creates its first output, so that an output that
// cannot be opened leaves no other one behind.
bool canBeWritten(const std::string& name);
// Closes fd and removes the file this run created under name (see
// openUntruncated); a name that meanwhile denotes another file is left alone.
void removeCreated(int fd, const std::string& name);
// Whether the open file fd is a regular file.
bool isRegularFile(int fd);
// Whether the open file fd has other names besides the one it was opened by
// (hard links): written in place, it would change the data of those too.
bool hasOtherNames(int fd);
// Empties a file opened by openUntruncated (a regular file; devices and pipes
// have nothing to empty). A failure ends the run with a message.
void truncateOpened(int fd, const std::string& name);

// Whether two open descriptors are the same regular file.
bool sameRegularFile(int a, int b);

// The outputs of a run must not share a file either: no two of -o,
// -vchannel, standard output, standard error and the files a tool names
// itself may be the same regular file, except standard output together
// with standard error ("> log 2>&1"). Emptied for one of them, the file
// would lose what the other holds or receives.
//
// The standard stream that the open file fd is, as a regular file:
// "standard output", "standard error" or nullptr (checked in this order).
const char* standardStreamOf(int fd);
// Which output of the run the file name, or the open file fd, already is:
// "output file" (-o), "verbose file" (-vchannel), "standard output" or
// "standard error", or nullptr. Only regular files are compared; -o and
// -vchannel by the files their names denote now (a name with no file yet is
// no file of the run yet).
const char* runOutputOf(const std::string& name);
const char* runOutputOf(int fd);

// Whether every input file the reader would open can be opened (no message).
bool inputsCanBeOpened(int argc, char** argv);
// Ends the run, with the message and status the reader would give, when an
// input file that this run will read cannot be opened. Called before any
// output file is opened (-o, -vchannel) and before the run writes anything
// (set files, standard output), so that a run which cannot start leaves
// every file as it was. The files are those the reader opens, in its order:
// the -f file, or -f0, -f1, ... up to the first number not given.
void checkInputsCanBeOpened(int argc, char** argv);

}  // namespace ptk
