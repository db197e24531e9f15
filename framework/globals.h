// Run-wide settings shared by the driver, the reader and the tool units.
// One instance per process; the global options of the command line set them.
#pragma once

#include <string>

namespace ptk {

class Output;

inline std::string tool_name = "NoName";  // program name as typed, path included
inline int functions = 1;                 // pass '@' head lines on (-nof, -nofunction)
inline int comments = 1;                  // pass '#' head lines on (-noc, -nocomment)
inline int warnings = 1;                  // write warnings (-now, -nowarnings)
inline Output* verbose = nullptr;         // verbose channel (-vchannel, -verbose) or none
inline int skip_number = 0;               // head lines of each input to drop (-skip, -scip)
inline int skipped_in_comment = 0;        // pass skipped lines on as comments (-scip)
inline int ignore_number = 0;             // head lines of each input to echo (-ignore)
inline int max_number = 10000;            // capacity of a set before it is cut (-m)
inline int dimension = 0;                 // coordinates of every point of the run (-d)
inline int allow_dimension_less = 1;      // short data lines pass without a warning
inline int allow_dimension_change = 1;    // the first data line may differ from -d
inline int ptk_read_input = 1;            // 0 for tools that generate data without input

inline const std::string& getToolName() { return tool_name; }

}  // namespace ptk
