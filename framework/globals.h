// Run-wide settings shared by the driver, the reader and the tool units.
//
// One instance per process. The global-option reader writes the settings at
// the start of a run, and a tool's initSpecialArgs may change the few its
// task needs (an LM-ASCII reader skips two head lines of every input); from
// the start of the main loop on they are only read. runTool puts them back to
// their initial values before every run, so a process can run tools many times.
#pragma once

#include <string>

namespace ptk {

class Output;

struct RunSettings {
    int functions = 1;             // pass '@' head lines on (-nof, -nofunction)
    int comments = 1;              // pass '#' head lines on (-noc, -nocomment)
    int warnings = 1;              // write warnings (-now, -nowarnings)
    Output* verbose = nullptr;     // verbose channel (-vchannel, -verbose) or none
    int skip_number = 0;           // head lines of each input to drop (-skip, -scip)
    int skipped_in_comment = 0;    // pass skipped lines on as comments (-scip)
    int ignore_number = 0;         // head lines of each input to echo (-ignore)
    int max_number = 10000;        // capacity of a set before it is cut (-m)
    int allow_dimension_less = 1;  // short data lines pass without a warning (from the tool)
};

inline RunSettings settings;

inline std::string tool_name = "NoName";  // program name as typed, path included
// Coordinates of every point of the run: -d, raised by the reader on the first
// data line, then replaced once by the tool's setSpecialDim.
inline int dimension = 0;

inline const std::string& getToolName() { return tool_name; }

}  // namespace ptk
