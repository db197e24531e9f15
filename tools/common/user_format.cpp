/*
 * Scans a format text once from left to right before printf sees it, because an extra or different
 * conversion would make printf read an argument that was not passed. checkUserFormat turns a
 * refusal into the end of the run and must come before writeUserFormat, which tests nothing
 * itself.
 */
#include "tools/common/user_format.h"

#include <cctype>
#include <cstring>

#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

namespace {

// Widths and precisions beyond three digits only ask printf for megabytes of
// blanks or digits; no number format needs them.
constexpr int kMaxDigits = 3;

// Moves i past a run of digits, which may be empty, and fails on the fourth: "%123f" passes,
// "%1234f" does not.
bool skipDigits(const std::string& s, size_t& i) {
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        if (++n > kMaxDigits) return false;
    }
    return true;
}

}  // namespace

bool isUserFormat(const std::string& format) {
    if (format.size() >= kMaxUserFormatLength) return false;
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '\0') return false;
        if (format[i] != '%') continue;
        ++i;
        // The loop then steps past the second percent sign, so "%%%g" counts one conversion.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
        if (!skipDigits(format, i)) return false;
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!skipDigits(format, i)) return false;
        }
        if (i < format.size() && format[i] == 'l') ++i;
        // A '*' width is refused here, since printf would take an int argument for it.
        if (i >= format.size() || !std::strchr("feEgG", format[i])) return false;
        ++conversions;
    }
    return conversions == 1;
}

void checkUserFormat(const char* option, const std::string& format) {
    if (isUserFormat(format)) return;
    // Tested again only to choose the message.
    if (format.size() >= kMaxUserFormatLength) {
        fail("%s: Error: the format of %s must be shorter than %zu characters\n", getToolName().c_str(), option,
             kMaxUserFormatLength);
    }
    fail("%s: Error: the format of %s must hold exactly one conversion of a number "
         "(%%f, %%e, %%E, %%g or %%G, with flags, width and precision) and %%%% for a percent sign\n",
         getToolName().c_str(), option);
}

void writeUserFormat(Output& out, const std::string& format, double v) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    out.printf(format.c_str(), v);
#pragma GCC diagnostic pop
}

}  // namespace ptk
