// ptk_merge_adjacent: joins sets into chains. A set is followed by the first
// later set whose last or first point lies within a tolerance box around the
// chain's current end point, turned round where needed. Every acted-on set is
// stored while reading; the chains are written at the end of the run.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/args.h"
#include "framework/driver.h"
#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/set_store.h"

using namespace ptk;

namespace {

// A stored count of 0 marks a set that is already written.
SetStore store;
std::vector<double> eps;  // tolerance per coordinate
std::vector<int> flag;    // 1: the coordinate takes part in the end-point test
int down_flag = 0;        // write every set from its last point to its first
// Whether every coordinate takes part (no coordinate chosen, or "-eps"), and
// the tolerance such a coordinate gets when it was not named on its own.
int every_coordinate = 0;
double every_eps = 0.0;

// A letter option (-x, -xeps, ...) names coordinate j; beyond the dimension it
// is looked up and its value read, but it changes nothing.
void readLetterFlag(int argc, char** argv, const char* option, int j) {
    if (getArgNo(argc, argv, option) && j < static_cast<int>(flag.size())) flag[j] = 1;
}

void readLetterEps(int argc, char** argv, const char* option, int j) {
    double value = 0.0;
    if (j < static_cast<int>(eps.size())) {
        if (getArgValue(argc, argv, option, "%lf", &eps[j])) flag[j] = 1;
    } else {
        getArgValue(argc, argv, option, "%lf", &value);
    }
}

int setSpecialDim(int argc, char** argv, int dim) {
    store = SetStore{};
    store.allocated = true;
    const size_t n = static_cast<size_t>(std::max(dim, 0));
    eps.assign(n, 0.0);
    flag.assign(n, 0);

    for (int j = 0; j < dim; ++j)
        if (getArgNo(argc, argv, i2s("-%d", j).c_str())) flag[j] = 1;
    every_coordinate = 0;
    every_eps = 0.0;
    if (getArgValue(argc, argv, "-eps", "%lf", &every_eps)) {
        every_coordinate = 1;
        std::fill(eps.begin(), eps.end(), every_eps);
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
    if (getArgNo(argc, argv, "-down")) down_flag = 1;

    if (std::find(flag.begin(), flag.end(), 1) == flag.end()) {
        every_coordinate = 1;
        std::fill(flag.begin(), flag.end(), 1);
    }
    return dim;
}

// The reader can still raise the dimension after the options were read (a -d
// run whose first input holds no data line). The new coordinates were never
// named, so they take part only when every coordinate does.
void fitTables(int dim) {
    if (dim <= static_cast<int>(flag.size())) return;
    eps.resize(static_cast<size_t>(dim), every_eps);
    flag.resize(static_cast<size_t>(dim), every_coordinate);
}

void printSetPoints(Output&, int dim, int count, SetView first) {
    if (store.size() >= settings.max_number) {
        msg("merge_adajcent: Too many points\n");
        msg("Use Option -m \n");
        msg("Values must be larger than %d\n", settings.max_number);
        fatal(-1);
    }
    fitTables(dim);
    PointSet copy = allocatePoints(count, dim);
    for (int i = 0; i < count; ++i) std::copy(first[i], first[i] + dim, copy[i]);
    store.sets.push_back({std::move(copy), count});
}

// Whether q lies in the tolerance box around the chain end e, for every
// coordinate that takes part.
bool matches(const double* q, const double* e, int dim) {
    const int n = std::min(dim, static_cast<int>(flag.size()));
    for (int j = 0; j < n; ++j) {
        if (!flag[j]) continue;
        if (!(q[j] - eps[j] <= e[j] && e[j] <= q[j] + eps[j])) return false;
    }
    return true;
}

// Writes set k forwards or backwards and returns the point written last.
const double* writeSet(Output& out, int k, bool backward) {
    const PointSet& set = store.sets[k].points;
    const int n = store.sets[k].count;
    const int dim = store.dim(k);
    for (int i = 0; i < n; ++i) out.point(set[backward ? n - 1 - i : i], dim);
    return set[backward ? 0 : n - 1];
}

void printFooter(Output& out) {
    for (int s = 0; s < store.size(); ++s) {
        if (store.sets[s].count < 1) continue;
        int current = s;
        bool backward = false;
        for (;;) {
            const double* e = writeSet(out, current, backward || down_flag);
            const int e_dim = store.dim(current);
            store.sets[current].count = 0;

            int next = -1;
            for (int t = s + 1; t < store.size() && next < 0; ++t) {
                const int n = store.sets[t].count;
                if (n < 1) continue;
                const int d = std::min(store.dim(t), e_dim);
                if (matches(store.sets[t].points[n - 1], e, d)) {
                    next = t;
                    backward = true;
                } else if (matches(store.sets[t].points[0], e, d)) {
                    next = t;
                    backward = false;
                }
            }
            if (next < 0) break;
            current = next;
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
    .setSpecialDim = setSpecialDim,
    .printSetPoints = printSetPoints,
    .printSetSeparator = silentPrintSetSeparator,
    .printFooter = printFooter,
    .printToolOptionsDescription = printToolOptionsDescription,
};

}  // namespace

int main(int argc, char** argv) { return runTool(argc, argv, tool); }
