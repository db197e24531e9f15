// ptk_write_LM: collects the points of all acted-on sets and writes them as one
// LM-ASCII grid file: the title, the sizes "I J K", then one line per
// coordinate holding that coordinate of every point in input order.
//
// The sizes come from -ii, -jj, -kk, else from the head lines "#IJK: i j k" or
// "@subtitle "Dimensions i=.. j=.. k=.."" (ptk_read_LM writes the latter), a
// size from the input filling only a size still 0; the title from "#Title: "
// or "@title". Without any size the first set gives the row length I (K = 1),
// and J is the number of sets when still unknown at the end.
//
// The declared grid I*J*K (or -m when a size is missing) is the capacity: a
// run that delivers more points stops with an error, one that fills it exactly
// is written, one that leaves it short is written with a warning. Sizes are multiplied in 64 bits, saturating, so absurd sizes
// cannot wrap around; the points are held in a table that grows with the
// input rather than one sized by the declaration.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "tools/common/count_text.h"

using namespace ptk;

namespace {

// Longest title kept; longer ones are cut.
constexpr size_t kMaxTitle = 255;

struct Options {
    int ni = 0;  // -ii, 0 when absent
    int nj = 0;  // -jj
    int nk = 0;  // -kk
};

struct State {
    int iii = 0;  // grid size I in use, 0 until known
    int jjj = 0;  // grid size J
    int kkk = 0;  // grid size K
    std::string title = "1";          // title line of the file
    PointSet points;                  // every stored point, in input order
    std::int64_t allocated_points = 0;  // capacity: I*J*K, or -m when that is 0
    std::int64_t numpts = 0;          // points stored so far
    int setcounter = 0;               // sets stored so far
};

Options options;
State state;

// a*b, saturated at the limits of 64 bits.
std::int64_t times(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}

std::int64_t gridSize(std::int64_t i, std::int64_t j, std::int64_t k) { return times(times(i, j), k); }

void fillSize(int& size, int value) {
    if (size == 0) size = value;
}

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

std::string_view withoutNewline(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return text;
}

void setTitle(std::string_view text) { state.title.assign(text.substr(0, kMaxTitle)); }

// Reads "%d %d %d" (after a fixed text) from text; what cannot be read stays 0.
void readSizes(std::string_view text, const char* format) {
    const std::string copy(text);
    int i = 0, j = 0, k = 0;
    std::sscanf(copy.c_str(), format, &i, &j, &k);
    fillSize(state.iii, i);
    fillSize(state.jjj, j);
    fillSize(state.kkk, k);
}

void initSpecialArgs(int argc, char** argv) {
    if (settings.warnings) {
        if (getArgNo(argc, argv, "-skip")) msg("#Warning: -skip might conflict in write_LM.\n");
        if (getArgNo(argc, argv, "-scip")) msg("#Warning: -scip might conflict in write_LM.\n");
    }
    getArgValue(argc, argv, "-ii", "%d", &options.ni);
    getArgValue(argc, argv, "-jj", "%d", &options.nj);
    getArgValue(argc, argv, "-kk", "%d", &options.nk);
    if (options.ni > 0) state.iii = options.ni;
    if (options.nj > 0) state.jjj = options.nj;
    if (options.nk > 0) state.kkk = options.nk;
}

// "@title "text"": the text up to the next quote; "@subtitle "Dimensions
// i=.. j=.. k=..."": the sizes. Other function lines pass unchanged.
void printFunctionLine(Output& out, std::string_view line) {
    if (startsWith(line, "@title ")) {
        std::string_view rest = line.substr(7);
        if (startsWith(rest, "\"")) {
            rest.remove_prefix(1);
            const size_t end = rest.find_first_of(std::string_view("\"\n\0", 3));
            if (end != 0) setTitle(rest.substr(0, end));
        }
        return;
    }
    if (startsWith(line, "@subtitle ")) {
        std::string_view rest = line.substr(10);
        if (startsWith(rest, "\"")) rest.remove_prefix(1);
        readSizes(rest, "Dimensions i=%d j=%d k=%d");
        return;
    }
    out.write(line);
}

// "#Title: text" and "#IJK: i j k"; other comment lines pass unchanged.
void printCommentLine(Output& out, std::string_view line) {
    if (startsWith(line, "#Title: ")) {
        setTitle(withoutNewline(line.substr(8)));
        return;
    }
    if (startsWith(line, "#IJK: ")) {
        readSizes(line.substr(6), "%d %d %d");
        return;
    }
    out.write(line);
}

// Runs after the first set's head lines have been seen, so the sizes they
// declare set the capacity.
int setSpecialDim(int, char**, int dim) {
    const std::int64_t size = gridSize(state.iii, state.jjj, state.kkk);
    state.allocated_points = size != 0 ? size : settings.max_number;
    state.points = allocatePoints(0, dim);
    return dim;
}

[[noreturn]] void wrongDimensions(bool advise) {
    msg("%s:Error: Wrong Dimensions for LM Output: %d %d %d\n", getToolName().c_str(), state.iii, state.setcounter,
        state.kkk);
    if (advise)
        msg("Set options -ii,-jj and -kk or -m so that ii*jj*kk or m is larger than the total number of points. n");
    fatal(-1);
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    ++state.setcounter;
    if (state.iii == 0 && state.jjj == 0 && state.kkk == 0) {
        state.kkk = 1;
        state.iii = count;
    }
    if (state.numpts + count > state.allocated_points) wrongDimensions(true);
    // Every set stored so far may bring at most I*K points.
    if (state.numpts >= gridSize(state.iii, state.setcounter, state.kkk)) wrongDimensions(false);

    PointSet& points = state.points;
    const std::int64_t needed = state.numpts + count;
    if (needed > INT_MAX) {
        fail("%s: Error: too many points for one grid\n", getToolName().c_str());
    }
    if (needed > points.size()) {
        const std::int64_t grown = std::max<std::int64_t>(needed, 2 * static_cast<std::int64_t>(points.size()));
        const int capacity = static_cast<int>(std::min<std::int64_t>(state.allocated_points, INT_MAX));
        growPointSet(points, static_cast<int>(std::min<std::int64_t>(grown, INT_MAX)), capacity);
    }
    const int d = std::min(dim, points.dim());
    for (int i = 0; i < count; ++i) {
        const double* p = first[i];
        std::copy(p, p + d, points[state.numpts + i]);
    }
    state.numpts = needed;
}

void printFooter(Output& out) {
    if (state.jjj == 0) state.jjj = state.setcounter;
    const std::int64_t size = gridSize(state.iii, state.jjj, state.kkk);
    if (settings.warnings) {
        if (static_cast<std::int64_t>(state.iii) + state.jjj + state.kkk == 0) {
            msg("#Warning: Commentline '#IJK: ' not found !\n");
            return;
        }
        // The product as a count, formed in double: size stops at the 64-bit
        // limit, and the sizes may multiply far beyond it.
        const std::string product = countText(static_cast<double>(state.iii) * state.jjj * state.kkk);
        if (state.numpts > size)
            msg("#%s:Warning: Number of points (= %lld) larger than given dimensions (%dx%dx%d=%s)!\n",
                getToolName().c_str(), static_cast<long long>(state.numpts), state.iii, state.jjj, state.kkk,
                product.c_str());
        // A grid with fewer points than its sizes say is written all the
        // same (callers rely on it), but no reader can take it back.
        if (state.numpts < size)
            msg("#%s:Warning: Number of points (= %lld) smaller than given dimensions (%dx%dx%d=%s)!\n",
                getToolName().c_str(), static_cast<long long>(state.numpts), state.iii, state.jjj, state.kkk,
                product.c_str());
    }
    out.write(state.title);
    out.put('\n');
    out.printf("%d %d %d\n", state.iii, state.jjj, state.kkk);
    const PointSet& points = state.points;
    for (int c = 0; c < dimension; ++c) {
        const bool held = c < points.dim();
        for (std::int64_t n = 0; n < state.numpts; ++n) {
            out.g(held ? points[n][c] : 0.0);
            out.put(' ');
        }
        out.put('\n');
    }
}

// The sphere example with the title and sizes this tool reads.
void printExample(Output& out, int, char**) {
    out.write("@title \"Generated by ptk_ball\"\n@subtitle \"Dimensions i=7 j=7 k=1\"\n");
    const std::string_view sphere = kSphereExample;
    out.write(sphere.substr(sphere.find('\n') + 1));
}

const Tool tool = {
    .version = "Tool Status\t: Version 2.1\tApr 28 1999\n",
    .description =
        "\tWrites ptk_format and writes LM-ASCII format.\n"
        "\tThe ptk-file must contain the following two lines:\n"
        "#Title: title\n"
        "#IJK: i j k\n"
        "\tWhere title may be any string and i, j and k are the point dimensions.\n",
    .reset = [] { resetState(options, state); },
    .initSpecialArgs = initSpecialArgs,
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFunctionLine = printFunctionLine,
    .printCommentLine = printCommentLine,
    .printFooter = printFooter,
    .printExample = printExample,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
