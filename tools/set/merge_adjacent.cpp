// ptk_merge_adjacent: joins sets into chains. A set is followed by the first
// later set whose last or first point lies within a tolerance box around the
// chain's current end point, turned round where needed. Every acted-on set is
// stored while reading; the chains are written at the end of the run.
//
// Algorithm: the chains are those of a scan that tries, for every chain end,
// every later set not yet written in input order, its last point first. The
// same first match is found through an index of the boxes around the end
// points of all stored sets (tools/common/box_index.h): a lookup sees only the
// sets whose boxes share the chain end's cell, in input order, and written
// sets drop out of the index as they are met. Expected cost linear in the
// sets, whatever -m allows. Every chain end is a filed end point, so its cell
// is kept from filing and a lookup needs no hashing; the points are stored in
// blocks that never move, so storing a set copies it once.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/fail.h"
#include "framework/globals.h"
#include "tools/common/box_index.h"

using namespace ptk;

namespace {

struct Options {
    std::vector<double> eps;  // tolerance per coordinate
    std::vector<int> flag;    // 1: the coordinate takes part in the end-point test
    int down_flag = 0;        // write every set from its last point to its first (-down)
    // Whether every coordinate takes part (no coordinate chosen, or "-eps"),
    // and the tolerance such a coordinate gets when it was not named on its own.
    int every_coordinate = 0;
    double every_eps = 0.0;
};
// The stored sets, held flat: the coordinates of every stored point one
// after another (dim of them per point), and per set where its points begin.
struct StoredRange {
    const double* first = nullptr;  // its first coordinate, in one of the blocks
    int count = 0;                  // points stored
    int dim = 0;                    // coordinates per point
    // The index cells of its last and its first point (kept here, beside
    // what a lookup reads of the set anyway).
    BoxIndex::Cell last_cell = BoxIndex::kNoCell;
    BoxIndex::Cell first_cell = BoxIndex::kNoCell;
};
// Coordinates per storage block: big enough that blocks are few, small
// enough that the unused end of the last one costs little.
constexpr size_t kBlockCoordinates = size_t{1} << 16;
// The stored sets' records, in blocks of kBlockSets that never move either:
// the list grows without copying and without the spare room of doubling.
constexpr size_t kBlockSets = size_t{1} << 12;
struct StoredSets {
    std::vector<std::vector<StoredRange>> blocks;
    size_t count = 0;

    size_t size() const { return count; }
    StoredRange& operator[](size_t t) { return blocks[t / kBlockSets][t % kBlockSets]; }
    void push_back(const StoredRange& r) {
        if (count % kBlockSets == 0) {
            blocks.emplace_back();
            blocks.back().reserve(kBlockSets);
        }
        blocks.back().push_back(r);
        ++count;
    }
};
struct State {
    // The acted-on sets' points in input order. A block is never grown past
    // the room it was made with, so the points never move; a set longer than
    // a block gets a block of its own.
    std::vector<std::vector<double>> blocks;
    StoredSets sets;                          // one per acted-on set
    std::vector<char> written;                // per stored set: already part of a chain
};
Options options;
State state;

// A letter option (-x, -xeps, ...) names coordinate j; beyond the dimension it
// is looked up and its value read, but it changes nothing.
void readLetterFlag(int argc, char** argv, const char* option, int j) {
    if (getArgNo(argc, argv, option) && j < static_cast<int>(options.flag.size())) options.flag[j] = 1;
}

void readLetterEps(int argc, char** argv, const char* option, int j) {
    double value = 0.0;
    if (j < static_cast<int>(options.eps.size())) {
        if (getArgValue(argc, argv, option, "%lf", &options.eps[j])) options.flag[j] = 1;
    } else {
        getArgValue(argc, argv, option, "%lf", &value);
    }
}

int setSpecialDim(int argc, char** argv, int dim) {
    state = State{};
    std::vector<double>& eps = options.eps;
    std::vector<int>& flag = options.flag;
    const size_t n = static_cast<size_t>(std::max(dim, 0));
    eps.assign(n, 0.0);
    flag.assign(n, 0);

    for (int j = 0; j < dim; ++j)
        if (getArgNo(argc, argv, i2s("-%d", j).c_str())) flag[j] = 1;
    options.every_coordinate = 0;
    options.every_eps = 0.0;
    if (getArgValue(argc, argv, "-eps", "%lf", &options.every_eps)) {
        options.every_coordinate = 1;
        std::fill(eps.begin(), eps.end(), options.every_eps);
        std::fill(flag.begin(), flag.end(), 1);
    }
    // "-%deps" is read after "-eps%d" and wins.
    for (int j = 0; j < dim; ++j) {
        if (getArgValue(argc, argv, i2s("-eps%d", j).c_str(), "%lf", &eps[j])) flag[j] = 1;
        if (getArgValue(argc, argv, i2s("-%deps", j).c_str(), "%lf", &eps[j])) flag[j] = 1;
    }
    readLetterFlag(argc, argv, "-x", 0);
    readLetterFlag(argc, argv, "-y", 1);
    readLetterFlag(argc, argv, "-z", 2);
    readLetterEps(argc, argv, "-xeps", 0);
    readLetterEps(argc, argv, "-yeps", 1);
    readLetterEps(argc, argv, "-zeps", 2);
    if (getArgNo(argc, argv, "-down")) options.down_flag = 1;

    if (std::find(flag.begin(), flag.end(), 1) == flag.end()) {
        options.every_coordinate = 1;
        std::fill(flag.begin(), flag.end(), 1);
    }
    return dim;
}

// The reader can still raise the dimension after the options were read (a -d
// run whose first input holds no data line). The new coordinates were never
// named, so they take part only when every coordinate does.
void fitTables(int dim) {
    if (dim <= static_cast<int>(options.flag.size())) return;
    options.eps.resize(static_cast<size_t>(dim), options.every_eps);
    options.flag.resize(static_cast<size_t>(dim), options.every_coordinate);
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    if (static_cast<int>(state.sets.size()) >= settings.max_number) {
        msg("merge_adajcent: Too many points\n");
        msg("Use Option -m \n");
        fail("Values must be larger than %d\n", settings.max_number);
    }
    fitTables(dim);
    const int n = std::max(count, 0);
    const int d = std::max(dim, 0);
    const size_t size = static_cast<size_t>(n) * static_cast<size_t>(d);
    std::vector<std::vector<double>>& blocks = state.blocks;
    if (blocks.empty() || blocks.back().capacity() - blocks.back().size() < size) {
        blocks.emplace_back();
        blocks.back().reserve(std::max(size, kBlockCoordinates));
    }
    std::vector<double>& block = blocks.back();
    const size_t offset = block.size();
    for (int i = 0; i < n; ++i) block.insert(block.end(), first[i], first[i] + d);
    state.sets.push_back({block.data() + offset, n, d});
}

const double* storedPoint(int t, int i) {
    const StoredRange& r = state.sets[static_cast<size_t>(t)];
    return r.first + static_cast<size_t>(i) * static_cast<size_t>(r.dim);
}

// Whether q lies in the tolerance box around the chain end e, for every
// coordinate that takes part.
bool matches(const double* q, const double* e, int dim) {
    const int n = std::min(dim, static_cast<int>(options.flag.size()));
    for (int j = 0; j < n; ++j) {
        if (!options.flag[j]) continue;
        if (!(q[j] - options.eps[j] <= e[j] && e[j] <= q[j] + options.eps[j])) return false;
    }
    return true;
}

// Writes set k forwards or backwards and returns the point written last.
const double* writeSet(Output& out, int k, bool backward) {
    const int n = state.sets[static_cast<size_t>(k)].count;
    const int dim = state.sets[static_cast<size_t>(k)].dim;
    for (int i = 0; i < n; ++i) out.point(storedPoint(k, backward ? n - 1 - i : i), dim);
    return storedPoint(k, backward ? 0 : n - 1);
}

// A candidate is an end point of a stored set: tag 2t for its last point
// (tried first), 2t + 1 for its first. A one-point set has one candidate.
const double* candidatePoint(long long tag) {
    const int t = static_cast<int>(tag / 2);
    return storedPoint(t, tag % 2 == 0 ? state.sets[static_cast<size_t>(t)].count - 1 : 0);
}

void printFooter(Output& out) {
    const int sets = static_cast<int>(state.sets.size());
    if (sets == 0) return;
    std::vector<char>& written = state.written;
    written.assign(static_cast<size_t>(sets), 0);

    // Every coordinate below the smallest stored dimension is tested for every
    // pair of sets, so those may narrow the search.
    int coords = static_cast<int>(options.flag.size());
    for (int t = 0; t < sets; ++t)
        if (const StoredRange& r = state.sets[static_cast<size_t>(t)]; r.count >= 1) coords = std::min(coords, r.dim);
    BoxIndex index(options.eps, options.flag, coords);
    size_t ends = 0;
    for (int t = 0; t < sets; ++t) {
        const int n = state.sets[static_cast<size_t>(t)].count;
        ends += n > 1 ? 2 : n == 1 ? 1 : 0;
    }
    index.reserve(ends);
    for (int t = 0; t < sets; ++t) {
        StoredRange& r = state.sets[static_cast<size_t>(t)];
        const int n = r.count;
        if (n < 1) {
            written[static_cast<size_t>(t)] = 1;
            continue;
        }
        r.last_cell = index.add(storedPoint(t, n - 1), 2LL * t);
        r.first_cell = n > 1 ? index.add(storedPoint(t, 0), 2LL * t + 1) : r.last_cell;
    }
    index.finish();
    for (int t = 0; t < sets; ++t) {
        StoredRange& r = state.sets[static_cast<size_t>(t)];
        r.last_cell = index.place(r.last_cell);
        r.first_cell = index.place(r.first_cell);
    }
    const auto gone = [&](long long tag) { return written[static_cast<size_t>(tag / 2)] != 0; };

    for (int s = 0; s < sets; ++s) {
        if (written[static_cast<size_t>(s)]) continue;
        int current = s;
        bool backward = false;
        for (;;) {
            const bool to_first = backward || options.down_flag;
            const double* e = writeSet(out, current, to_first);
            const StoredRange& e_set = state.sets[static_cast<size_t>(current)];
            const int e_dim = e_set.dim;
            written[static_cast<size_t>(current)] = 1;

            long long found = -1;
            index.visitCell(
                to_first ? e_set.first_cell : e_set.last_cell,
                [&](long long tag) {
                    const int t = static_cast<int>(tag / 2);
                    const int d = std::min(state.sets[static_cast<size_t>(t)].dim, e_dim);
                    if (!matches(candidatePoint(tag), e, d)) return false;
                    found = tag;
                    return true;
                },
                gone);
            if (found < 0) break;
            current = static_cast<int>(found / 2);
            backward = found % 2 == 0;
        }
        out.write("&\n");
    }
}

void printToolOptionsDescription(Output& out) {
    out.write("\t-down\t\tCheck the sets in reversed order.\n");
    out.printf("\t-eps double\tAccurracy. (Default : %g)\n", 0.0);
    out.write("\t-x\t\tTest only x-coordinate.\n");
    out.write("\t-xeps double\tAccuracy for x coordinate.\n");
    out.write("\t-y\t\tTest only x-coordinate.\n");
    out.write("\t-yeps double\tAccuracy for y coordinate.\n");
    out.write("\t-z\t\tTest only x-coordinate.\n");
    out.write("\t-zeps double\tAccuracy for z coordinate.\n");
}

const Tool tool = {
    .version = "Tool Status\t: Version 1.1\tApr 28 1999\n",
    .description =
        "\tMerge all adjacent sets. For all sets it is checked,\n"
        "\t if the endpoint is close (within an epsilon box) to the startpoint \n"
        "\tof any other set.\n",
    .option_list = "down eps x xeps y yeps z zeps 0 1 ... n 0eps 1eps ... neps \n\t",
    .example = "0 1\n1 0\n3 4\n5 2\n8 9\n10 3\n&\n1 1\n2 3\n3 4\n4 9\n6 9\n10 3\n",
    .reset = [] { resetState(options, state); },
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
