// ptk_k303tomses: reads an input in which every point set is marked by the
// line in front of it, a separator line holding two integers: the set number
// and the component number (a set may consist of several components, each a
// point set of its own). Every component is stored with its marker line as
// its title; at the end the selected components are written again, a set
// separator line (-sep2) between components of different set numbers and a
// component separator line (-sep1) between components of one set.
//
// The marker line reaches the tool as the separator before the component
// (printSetSeparator, which writes nothing): it becomes the title of the next
// free store slot. The first marker line arrives before any point, that is
// before the store exists, so the titles live in a table of their own.
// Writing compares each component's set number with that of the stored
// component before it, written or skipped. Cost: linear in the input.
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/globals.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

// The separators keep at most this many characters of their option.
constexpr size_t kMaxSeparator = 80;

struct Options {
    std::string component_separator = "999. 999.";  // line between components of one set (-sep1)
    std::string set_separator = "&";                // line between sets (-sep2)
    int selected_set_number = -1;                   // only this set number is written; -1 all (-set)
    int selected_component_number = -1;             // only this component number is written; -1 all (-component)
};

struct State {
    SetStore store;  // the components, in input order
    // set_title[k]: the marker line (with its newline) in front of stored
    // component k, none when it had none. Slots up to max_number - 1 only,
    // grown as components arrive.
    std::vector<std::optional<std::string>> set_title;
};

Options options;
State state;

const TooManyPoints kTooMany{false, "Use Option -mu -mv \n"};

void readSeparator(int argc, char** argv, const char* option, std::string& separator) {
    if (const char* text = getArgString(argc, argv, option)) separator = std::string(text).substr(0, kMaxSeparator);
}

void initSpecialArgs(int argc, char** argv) {
    readSeparator(argc, argv, "-sep1", options.component_separator);
    readSeparator(argc, argv, "-sep2", options.set_separator);
    getArgValue(argc, argv, "-set", "%d", &options.selected_set_number);
    getArgValue(argc, argv, "-component", "%d", &options.selected_component_number);
}

int setSpecialDim(int, char**, int dim) { return storeAllocator(state.store, dim); }

void printSetPoints(Output&, int dim, int count, SetView first) {
    exactCollector(state.store, dim, count, first, kTooMany);
}

// The separator line in front of the next component is its title; a later
// one for the same slot (after an empty set) replaces it. A full store takes
// no more components, so a title for a slot beyond it is not kept.
int printSetSeparator(Output&, const std::string& separator) {
    const int slot = state.store.size();
    if (slot >= settings.max_number) return 1;
    if (state.set_title.size() <= static_cast<size_t>(slot)) state.set_title.resize(slot + 1);
    state.set_title[slot] = separator;
    return 1;
}

// Scans a run of non-digits (at least one), then a run of digits as a
// non-negative int; false when either is missing or the number does not fit.
bool scanNumberAfterText(std::string_view text, size_t& pos, int& value) {
    const size_t start = pos;
    while (pos < text.size() && !(text[pos] >= '0' && text[pos] <= '9')) ++pos;
    if (pos == start || pos == text.size()) return false;
    long long v = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        v = v * 10 + (text[pos] - '0');
        if (v > std::numeric_limits<int>::max()) return false;
    }
    value = static_cast<int>(v);
    return true;
}

// The set and component numbers of a marker line: text, the set number,
// text, the component number (a minus sign is text). -1 for each number that
// cannot be read; scanning stops at the first that cannot.
void markerNumbers(const std::optional<std::string>& title, int& set, int& component) {
    set = -1;
    component = -1;
    if (!title) return;
    // The line as text ends at a zero byte.
    const std::string_view text(title->c_str());
    size_t pos = 0;
    if (scanNumberAfterText(text, pos, set)) scanNumberAfterText(text, pos, component);
}

void printFooter(Output& out) {
    const SetStore& store = state.store;
    int previous = -1;
    for (int k = 0; k < store.size(); ++k) {
        int set = -1, component = -1;
        if (static_cast<size_t>(k) < state.set_title.size()) markerNumbers(state.set_title[k], set, component);
        if ((options.selected_set_number != -1 && set != options.selected_set_number) ||
            (options.selected_component_number != -1 && component != options.selected_component_number)) {
            previous = set;
            continue;
        }
        if (set != previous) {
            if (previous >= 0) {
                out.write(options.set_separator);
                out.put('\n');
            }
        } else if (k > 0) {
            out.write(options.component_separator);
            out.put('\n');
        }
        const int dim = store.dim(k);
        for (int i = 0; i < store.sets[k].count; ++i) out.point(store.point(k, i), dim);
        previous = set;
    }
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-component int \tSelect component to be printed (Default: all sets)\n");
    out.write("\t-sep1 string\tSeparator between components (Default: ");
    out.write(options.component_separator);
    out.write(")\n");
    out.write("\t-sep2 string\tSeparator between sets (Default: ");
    out.write(options.set_separator);
    out.write(")\n");
    out.write("\t-set int\tSelect Set to be printed (Default: all sets)\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.2\tApr 28 1999\n",
    .description =
        "\tReads in special input format which allows to distinguish\n"
        "\tbetween sets and its components.\n"
        "\tA set can be split up in several components.\n"
        "\tSets and components are marked by separator lines that should\n"
        "\tinclude two separted integers (set- and component-number).\n",
    .option_list = "component sep1 sep2 set\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = printSetSeparator,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
    .printExample = plainNoDataTitle,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
