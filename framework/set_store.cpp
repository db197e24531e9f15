/*
 * Collects copies of point sets in a SetStore. An allocator function clears the store and returns
 * the dimension to work with; a collector then checks the limits and appends one set as its own
 * copy, so the caller's points may be overwritten afterwards. Reaching a limit ends the run.
 */
#include "framework/set_store.h"

#include <algorithm>

#include "framework/fail.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

namespace {

int allocate(SetStore& store, int dim) {
    store = SetStore{};
    store.allocated = true;
    return dim;
}

[[noreturn]] void tooMany(const SetStore& store, const TooManyPoints& report) {
    if (report.with_name)
        msg("%s: Too many points\n", tool_name.c_str());
    else
        msg("Too many points\n");
    msg("%s", report.use_line);
    fail("Values must be larger than %d %d\n", settings.max_number, store.size());
}

// The checks every collector makes before it takes a set.
void checkRoom(const SetStore& store, int count, const TooManyPoints& report) {
    if (store.size() >= settings.max_number) tooMany(store, report);
    // The limit itself is already too many: with max_number 100, a set of 99 points passes and one
    // of 100 ends the run.
    if (count >= settings.max_number) tooMany(store, report);
}

// Copies count points of d coordinates each into the next slot.
void store(SetStore& store, ConstSetView first, int count, int d) {
    const int n = std::max(count, 0);
    d = std::max(d, 0);
    PointSet copy = allocatePoints(n, d);
    for (int i = 0; i < n; ++i) std::copy(first[i], first[i] + d, copy[i]);
    if (store.zeros.size() < static_cast<size_t>(pointRoom(d))) store.zeros.resize(pointRoom(d), 0.0);
    store.sets.push_back({std::move(copy), count});
}

}  // namespace

int storeAllocator(SetStore& store, int dim) { return allocate(store, dim); }

int threeCoordinateStoreAllocator(SetStore& store, int dim) {
    allocate(store, dim);
    if (dim > 3 && settings.warnings)
        msg("Dimension must not be larger than 3.\nOnly first three coordinates will be taken\n");
    settings.allow_dimension_less = 1;
    // Returned for smaller dimensions too, so 2 becomes 3 here, while cappedStoreAllocator leaves
    // it at 2.
    return 3;
}

int cappedStoreAllocator(SetStore& store, int dim) {
    allocate(store, dim);
    return std::min(dim, 3);
}

void exactCollector(SetStore& s, int dim, int count, ConstSetView first, const TooManyPoints& report) {
    checkRoom(s, count, report);
    store(s, first, count, dim);
}

void paddedCollector(SetStore& s, int, int count, ConstSetView first, const TooManyPoints& report, int stored_dim,
                     const char* length_warning) {
    // The first set fixes the length for the later ones. After a first set of 10 points, one of 12
    // is cut to 10, and one of 7 is stored with 7.
    if (s.points_number == -1) s.points_number = std::max(count, 0);
    // Checks the uncut count, so an oversized set ends the run even if cutting would have made it
    // fit.
    checkRoom(s, count, report);
    if (count > s.points_number) {
        if (settings.warnings) msg(length_warning, tool_name.c_str());
        count = s.points_number;
    }
    store(s, first, count, stored_dim);
}

}  // namespace ptk
