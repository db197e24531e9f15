// The run driver shared by every tool, and the hook interface.
//
// A tool is the fourteen hooks below, filled in by the tool unit (with its own
// functions or the named defaults) and handed to runTool from its main.
#pragma once

#include <string>
#include <string_view>

#include "framework/output.h"
#include "framework/points.h"

namespace ptk {

struct Tool {
    // Reads the tool's own options; may set ptk_read_input, allow_dimension_less, ...
    void (*initSpecialArgs)(int argc, char** argv);
    // Fixes the dimension after the first set that has one (0 or less: ask again).
    int (*setSpecialDim)(int argc, char** argv, int dim);
    // Hooks of a selected set: first[0] .. first[count-1] are its interval points.
    void (*printSetHeader)(Output& out, int dim, int count, SetView first);
    void (*printSetPoints)(Output& out, int dim, int count, SetView first);
    // Before a set whose predecessor in the same input was acted on.
    int (*printSetSeparator)(Output& out, const std::string& separator);
    void (*printSetFooter)(Output& out, int dim, int count, SetView first);
    // Head lines of a set; the line keeps its newline.
    void (*printFunctionLine)(Output& out, std::string_view line);
    void (*printCommentLine)(Output& out, std::string_view line);
    // Once at the end of the run.
    void (*printFooter)(Output& out);
    // Texts of the help and version modes.
    void (*listToolOptions)(Output& out);
    void (*printToolDescription)(Output& out);
    void (*printToolOptionsDescription)(Output& out);
    void (*printToolVersion)(Output& out);
    void (*printExample)(Output& out, int argc, char** argv);
    // Whether the per-set start options "-s0", "-s1", ... select intervals. Off
    // for tools that read those words as options of their own.
    bool per_set_start_options = true;
};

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

// ---- default hooks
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
void emptyListToolOptions(Output& out);
void emptyPrintToolOptionsDescription(Output& out);
// Writes text unchanged; for tools that write several sets from printFooter.
int printNonStandardSeparator(Output& out, std::string_view text);

// ---- shared example texts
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
