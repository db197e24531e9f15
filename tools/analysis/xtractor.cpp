// ptk_xtractor: collects the numbers that follow given keywords in the head
// comment ("#") and function ("@") lines of the input and writes them as one
// line of values at the end: one value per keyword for the whole run (-ss,
// -gsN), or one value per keyword and set (-ssN). The points are not written
// unless -points or -pts switches the echo on.
//
// Algorithm: every head line is searched for every keyword; after the first
// occurrence, one or more characters that cannot begin a number (anything
// but digits, '.' and '-') are skipped and a number is read. It goes into
// row 0 for a run-wide keyword, or into the row of the current set, the
// number of separators seen so far. A keyword never found gives 0.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/points.h"

using namespace ptk;

namespace {

struct Keyword {
    std::string text;  // searched for as it stands
    bool global;       // one value for the whole run (row 0), else one per set
};

struct Options {
    std::vector<Keyword> keywords;  // in option order
    std::string mysep = "&\n";      // -ssep: written before the values with the echo
    int print_set = 0;              // -points/-pts: echo points and separators
};

struct State {
    // Row r holds the values found for set r (run-wide keywords use row 0),
    // one column per keyword. It grows with the sets; rows never written
    // read 0.
    PointSet values;
    int set_counter = 0;  // the current row: separators handed over so far
};

Options options;
State state;

void addKeyword(const char* text, bool global) {
    try {
        options.keywords.push_back({text, global});
    } catch (const std::bad_alloc&) {
        fail("%s: Out of memory\n", getToolName().c_str());
    }
}

void initSpecialArgs(int argc, char** argv) {
    if (const char* sep = getArgString(argc, argv, "-ssep")) options.mysep = sep;
    if (getArgNo(argc, argv, "-points")) options.print_set = 1;
    if (getArgNo(argc, argv, "-pts")) options.print_set = 1;
    if (const char* text = getArgString(argc, argv, "-ss")) {
        addKeyword(text, true);
    } else {
        // Numbered keywords run from 0 to the first index given neither way.
        for (int i = 0;; ++i) {
            if (const char* per_set = getArgString(argc, argv, i2s("-ss%d", i).c_str()))
                addKeyword(per_set, false);
            else if (const char* global = getArgString(argc, argv, i2s("-gs%d", i).c_str()))
                addKeyword(global, true);
            else
                break;
        }
    }
    state.values = allocatePoints(1, static_cast<int>(options.keywords.size()));
}

// The value after the keyword at pos in line, scanned as "%*[^0-9.-]%lf" does:
// at least one character that cannot begin a number, then the number.
bool valueAfter(std::string_view line, size_t pos, double* value) {
    const std::string rest(line.substr(pos));
    return std::sscanf(rest.c_str(), "%*[^0-9.-]%lf", value) == 1;
}

void xtractor(std::string_view line) {
    // The line is text: it ends at a NUL byte, should one have come in.
    line = line.substr(0, line.find('\0'));
    const int columns = static_cast<int>(options.keywords.size());
    for (int k = 0; k < columns; ++k) {
        const Keyword& key = options.keywords[k];
        const size_t at = line.find(key.text);
        double value = 0.0;
        if (at == std::string_view::npos || !valueAfter(line, at + key.text.size(), &value)) continue;
        const int row = key.global ? 0 : state.set_counter;
        if (row >= state.values.size()) growPointSet(state.values, row + 1, row + 1);
        state.values[row][k] = value;
    }
}

void printLine(Output&, std::string_view line) { xtractor(line); }

int printSetSeparator(Output& out, const std::string& separator) {
    if (options.print_set) out.write(separator);
    ++state.set_counter;
    return 1;
}

void printSetPoints(Output& out, int dim, int count, SetView first) {
    if (options.print_set) printPointSet(out, first, dim, 0, count);
}

double valueAt(int row, int k) { return row < state.values.size() ? state.values[row][k] : 0.0; }

void printFooter(Output& out) {
    if (options.print_set) out.write(options.mysep);
    const int columns = static_cast<int>(options.keywords.size());
    for (int k = 0; k < columns; ++k) {
        const int rows = options.keywords[k].global ? 1 : state.set_counter;
        for (int r = 0; r < rows; ++r) {
            out.g(valueAt(r, k));
            out.put(' ');
        }
    }
    out.put('\n');
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.0\tApr 28 1999\n",
    .description = "\tXtracts Values in functio and comment lines after Keywords\n",
    .option_list = "pts points -ss -ss0 -ss1 -ssn... -ssep",
    .options_help =
        "\t-ssep string\tSeparator String between points and values\n"
        "\t\t\t\t(only needed with -points)\n"
        "\t-points\t\t\tPrint points also.\n"
        "\t-pts\t\t\tsame as -points.\n"
        "\t-ss string\tSearch this string inside function or comment\n"
        "\t-ss0 string\tSearch this string inside function or comment of each\n set and store it as x-value.\n"
        "\t-ss1 string\tSearch this string inside function or comment of each\n set and store it as y-value.\n"
        "\t-ssn string\tSearch this string inside function or comment of each\n set and store it as nth-dim.\n"
        "\t-gs0 string\tSearch this string inside function or comment of any\n set and store it as x-value for all values.\n"
        "\t-gs1 string\tSearch this string inside function or comment of any\n set and store it as y-value for all values.\n"
        "\t-gsn string\tSearch this string inside function or comment of any\n set and store it as nth-dim for all values.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFunctionLine = printLine,
    .printCommentLine = printLine,
    .printFooter = printFooter,
    .printExample = quotedNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
