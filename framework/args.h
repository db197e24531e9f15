// Command-line argument access.
//
// Options are looked up in the command line on demand, where and when they are
// needed; there is no parser pass. Every lookup marks the words it touched, and
// at the end of a run the words nothing looked up are reported as unknown
// options. Options match whole words only; the first occurrence wins. The
// command line is indexed on the first lookup, so a lookup costs the same
// however long the command line is.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace ptk {

class Output;

// Position after the first occurrence of option (the value's position), or 0.
int getArgNo(int argc, char** argv, const char* option);
// The same, searching only the words after position `after`.
int getArgNo2(int argc, char** argv, const char* option, int after);
// The word after option (marking both), or nullptr when option is absent.
// Option as the last word ends the run ("Runaway argument").
const char* getArgString(int argc, char** argv, const char* option);
// Word i, marked.
const char* getArgNoString(int argc, char** argv, int i);

// Reads word i with a one-conversion scan format ("%d" into int, "%lf" into
// double, "%f" into float). 0 when i is 0 or the word cannot be read (with a
// message); 1 when read. i beyond the words ends the run ("Runaway argument").
// A word is converted on its first reading only: options are read for every
// set, and every later reading gives the same value (or the same message).
int getArgNoValue(int argc, char** argv, int i, const char* format, int* out);
int getArgNoValue(int argc, char** argv, int i, const char* format, double* out);
int getArgNoValue(int argc, char** argv, int i, const char* format, float* out);

template <class T>
int getArgValue(int argc, char** argv, const char* option, const char* format, T* out) {
    return getArgNoValue(argc, argv, getArgNo(argc, argv, option), format, out);
}

template <class T>
int getArgValue2(int argc, char** argv, const char* option, const char* format, T* out1, T* out2) {
    int i = getArgNo(argc, argv, option);
    if (!getArgNoValue(argc, argv, i, format, out1)) return 0;
    return getArgNoValue(argc, argv, i + 1, format, out2);
}

// Lists of words after an option, ended by the word "-1" (+l 0 2 -1):
// whether the list after position i holds text, compared word by word; a word
// counts as used once it has been compared. The list is indexed on its first
// use, so a lookup costs the same for a list of one word or of thousands.
bool argListHolds(int argc, char** argv, int i, std::string_view text);
// The same for the decimal text of n ("%d").
bool argListHoldsNumber(int argc, char** argv, int i, int n);
// Whether some word of the command line may begin with prefix: false means
// that none does (exact for prefixes of one or two characters). Per-set
// option names are formed only when the answer is yes.
bool argMayStartWith(int argc, char** argv, std::string_view prefix);
// prefix followed by the decimal text of n ("-e" and 3 give "-e3"): the
// per-set option names, formed for every set without allocating. The prefix
// is a name written in code; its length is checked when compiling.
class NumberedName {
public:
    template <size_t N>
    NumberedName(const char (&prefix)[N], int n) {
        static_assert(N >= 1 && N - 1 <= kMaxPrefix, "prefix too long");
        std::memcpy(text_, prefix, N - 1);
        // An int has at most 11 characters: the room always suffices.
        *std::to_chars(text_ + N - 1, text_ + sizeof text_ - 1, n).ptr = '\0';
    }
    const char* c_str() const { return text_; }

private:
    static constexpr size_t kMaxPrefix = 16;
    char text_[kMaxPrefix + 11 + 1];
};
// Before a list is walked: when no word "-1" stands anywhere on the command
// line, warns once (warned is the caller's once-flag) that list runs to the end.
void warnUnterminatedList(int argc, char** argv, int& warned, const char* list);

// Ends the run for an option that needs a value but is the last word.
[[noreturn]] void runaway(const char* option);

// Reports every word no lookup used; 1 when all were used.
int getArgError(int argc, char** argv);
int isArgUsed(int i);
// Forgets every mark (a new command line; used by tests).
void resetArgs();

// The format with the int n in it ("-s%d" and 3 give "-s3").
std::string i2s(const char* format, int n);

// Opening files named by options: returns a file descriptor. A file that
// cannot be opened ("r": also a directory) ends the run with a message.
int open_file(const std::string& name, const char* mode);
// Ends the run with the message for a file that cannot be opened in mode.
[[noreturn]] void cannotOpen(const std::string& name, const char* mode);
std::string get_filename(const std::string& name);
// The resolved file name of option's value; empty when option is absent.
std::string getArg_filename(int argc, char** argv, const char* option);
std::string getArgNo_filename(int argc, char** argv, int i);
void splitFname(const std::string& path, std::string& dir, std::string& base);
int get_file_name(int argc, char** argv, const char* option, std::string& dir, std::string& base);
int get_file_size(const std::string& name);
std::string get_file_contents(const std::string& name);

// open_file of the resolved value of option; standard input when option is absent.
int open_arg_file(int argc, char** argv, const char* option, const char* mode);

}  // namespace ptk
