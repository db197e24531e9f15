// Number formats that the user gives on the command line (-format, -lift, ...).
//
// Such a text is never handed to printf as it stands: it must hold exactly
// one conversion of a double, %[flags][width][.precision][l] with f, e, E, g
// or G, and "%%" anywhere else, and it must be shorter than
// kMaxUserFormatLength characters. Anything else ends the run with a message.
#pragma once

#include <cstddef>
#include <string>

namespace ptk {

class Output;

// The user formats have always been held in buffers of this size: a format
// must be shorter.
inline constexpr size_t kMaxUserFormatLength = 20000;

// Whether format is short enough and holds exactly one double conversion and
// otherwise only "%%".
bool isUserFormat(const std::string& format);
// Ends the run (status -1) with a message naming option when format is not a
// user format.
void checkUserFormat(const char* option, const std::string& format);
// Writes v with a format that checkUserFormat accepted.
void writeUserFormat(Output& out, const std::string& format, double v);

}  // namespace ptk
