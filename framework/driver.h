// The run driver shared by every tool, and the hook interface.
//
// A tool is a Tool value: its texts, its properties and the hooks that differ
// from the defaults, handed to runTool from its main.
#pragma once

#include <string>
#include <string_view>

#include "framework/output.h"
#include "framework/points.h"

namespace ptk {

// ---- default hooks (the member initialisers of Tool)
void emptyInitSpecialArgs(int argc, char** argv);
int identitySetSpecialDim(int argc, char** argv, int dim);
void emptyPrintSetHeader(Output& out, int dim, int count, SetView first);
void emptyPrintSetFooter(Output& out, int dim, int count, SetView first);
void emptyPrintSetPoints(Output& out, int dim, int count, SetView first);
// Writes the interval points in the standard point format.
void plainPrintSetPoints(Output& out, int dim, int count, SetView first);
int copyingPrintSetSeparator(Output& out, const std::string& separator);
int silentPrintSetSeparator(Output& out, const std::string& separator);
void copyingPrintFunctionLine(Output& out, std::string_view line);
void copyingPrintCommentLine(Output& out, std::string_view line);
void emptyPrintFooter(Output& out);

// A tool: its fixed texts, its properties and its hooks. A tool unit names
// only what differs from the defaults, with designated initialisers, which
// must follow the order of the members below (the order a tool file is read
// in: texts, properties, state, hooks of the run, then the text hooks).
struct Tool {
    // ---- fixed texts, written by the framework's help and version modes
    // The tool's version line ("Tool Status\t: Version 1.0\tApr 28 1999\n").
    const char* version = "";
    // The description under DESCRIPTION of the help.
    const char* description = "";
    // The tool's own option letters in the help's synopsis ("eps").
    const char* option_list = "";
    // The lines under "Special Options:" of the help.
    const char* options_help = "";
    // The example data of -example, the help and the self-test.
    const char* example = "";

    // ---- properties
    // Whether the tool reads input; the generators read none.
    bool reads_input = true;
    // Whether the per-set start options "-s0", "-s1", ... select intervals. Off
    // for tools that read those words as options of their own.
    bool per_set_start_options = true;

    // ---- state
    // Puts the tool's options and run state back to their initial values;
    // runTool calls it before every run (see resetState).
    void (*reset)() = nullptr;

    // ---- hooks of the run
    // Reads the tool's own options.
    void (*initSpecialArgs)(int argc, char** argv) = emptyInitSpecialArgs;
    // For a tool that writes files by names of its own: ends the run when
    // one of those names cannot take its data (see openOutputs in
    // driver.cpp). Called before the run creates, empties or writes any
    // output, and again once -o and -vchannel are open, when this run has
    // just created one of them. Not called in the modes that write only a
    // text (-h, -help, -v, -example).
    void (*checkOwnOutputs)(int argc, char** argv) = nullptr;
    // Fixes the dimension after the first set that has one (0 or less: ask again).
    int (*setSpecialDim)(int argc, char** argv, int dim) = identitySetSpecialDim;
    // Hooks of a selected set: first[0] .. first[count-1] are its interval points.
    void (*printSetHeader)(Output& out, int dim, int count, SetView first) = emptyPrintSetHeader;
    void (*printSetPoints)(Output& out, int dim, int count, SetView first) = emptyPrintSetPoints;
    // Before a set whose predecessor in the same input was acted on.
    int (*printSetSeparator)(Output& out, const std::string& separator) = copyingPrintSetSeparator;
    void (*printSetFooter)(Output& out, int dim, int count, SetView first) = emptyPrintSetFooter;
    // Head lines of a set; the line keeps its newline.
    void (*printFunctionLine)(Output& out, std::string_view line) = copyingPrintFunctionLine;
    void (*printCommentLine)(Output& out, std::string_view line) = copyingPrintCommentLine;
    // Once at the end of the run.
    void (*printFooter)(Output& out) = emptyPrintFooter;

    // ---- text hooks, only where a text depends on the run (the current
    // option values, the program name); when set, they replace the fixed text.
    void (*listToolOptions)(Output& out) = nullptr;
    void (*printToolDescription)(Output& out) = nullptr;
    void (*printToolOptionsDescription)(Output& out) = nullptr;
    void (*printToolVersion)(Output& out) = nullptr;
    void (*printExample)(Output& out, int argc, char** argv) = nullptr;
};

// For Tool::reset: puts every value given back to its initial value. A tool
// keeps its options and run state in one or two structs with member
// initialisers and resets them with `.reset = [] { resetState(options, state); }`.
template <class... T>
void resetState(T&... values) {
    ((values = T{}), ...);
}

// The program entry of every tool: runs the whole run and returns the exit status.
int runTool(int argc, char** argv, const Tool& tool);

// The tool of this run; runTool sets it, tests may set it directly.
const Tool& currentTool();
void setCurrentTool(const Tool& tool);

// The main loop: every input stream, every set, the hooks; then printFooter,
// closing of out and the report of unused arguments.
int doAction(Output& out, int argc, char** argv);
void checkFilenames(int argc, char** argv);

// Set selection and the x-interval of a set.
int isSetSelected(int argc, char** argv, int k);
void getPTKInterival(int argc, char** argv, ConstSetView points, int k, int n, int* start, int* end);
void resetSelection();

// Information modes.
void printHelp(Output& out, int argc, char** argv, int long_help);
void printVersion(Output& out, const std::string& name);
void printTest(Output& out, int argc, char** argv);

// Forgets everything a run set (globals, marks, reader and selection state), so
// that tests can run the driver several times in one process.
void resetFramework();

// Writes text unchanged; for tools that write several sets from printFooter.
int printNonStandardSeparator(Output& out, std::string_view text);

// The tool's texts for the information modes: its text hook where it has
// one, else its fixed text.
void writeOptionList(Output& out);
void writeDescription(Output& out);
void writeOptionsHelp(Output& out);
void writeToolVersion(Output& out);
void writeExample(Output& out, int argc, char** argv);

// ---- shared example texts
inline constexpr const char* kTwoSetExample = "1 0\n3 4\n5 2\n8 9\n10 3\n&\n0 1\n2 3\n3 4\n4 9\n";
inline constexpr const char* kOneSetExample = "1 0\n3 4\n5 2\n8 9\n10 3\n0 1\n2 3\n3 4\n4 9\n";
// One set of eight points (ptk_copy's example, which others share).
inline constexpr const char* kEightPointExample = "1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n13 14\n15 16\n";
// The rings of a unit ball as ptk_ball writes them.
extern const char* const kSphereExample;
// Example hooks whose text names the program.
void twoSetExample(Output& out, int argc, char** argv);
void oneSetExample(Output& out, int argc, char** argv);
// One set of eight points (ptk_copy's example, which others share).
void eightPointExample(Output& out, int argc, char** argv);
void quotedNoDataTitle(Output& out, int argc, char** argv);
void plainNoDataTitle(Output& out, int argc, char** argv);
void noInputTitle(Output& out, int argc, char** argv);
void stoppingNoDataTitle(Output& out, int argc, char** argv);
void sphereExample(Output& out, int argc, char** argv);

}  // namespace ptk
