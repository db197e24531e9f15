#include "framework/set_store.h"

#include <algorithm>

#include "framework/exit.h"
#include "framework/globals.h"
#include "framework/output.h"

namespace ptk {

namespace {

int allocate(SetStore& store, int dim, bool keep_dims) {
    store.points.clear();
    store.points_per_set.clear();
    store.dim_in_set.clear();
    store.setcounter = 0;
    store.allocated = true;
    store.keep_dims = keep_dims;
    return dim;
}

[[noreturn]] void tooMany(const SetStore& store, const TooManyPoints& report) {
    if (report.with_name)
        msg("%s: Too many points\n", tool_name.c_str());
    else
        msg("Too many points\n");
    msg("%s", report.use_line);
    msg("Values must be larger than %d %d\n", max_number, store.setcounter);
    fatal(-1);
}

// The checks every collector makes before it takes a set.
void checkRoom(const SetStore& store, int count, const TooManyPoints& report) {
    if (store.setcounter >= max_number) tooMany(store, report);
    if (count >= max_number) tooMany(store, report);
}

void addSlot(SetStore& store, PointSet set, int kept, int dim) {
    store.points.push_back(std::move(set));
    store.points_per_set.push_back(kept);
    if (store.keep_dims) store.dim_in_set.push_back(dim);
    ++store.setcounter;
}

}  // namespace

int storeAllocator(SetStore& store, int dim) { return allocate(store, dim, true); }

int storeAllocatorWithoutDimensions(SetStore& store, int dim) { return allocate(store, dim, false); }

int threeCoordinateStoreAllocator(SetStore& store, int dim) {
    allocate(store, dim, true);
    if (dim > 3 && warnings) msg("Dimension must not be larger than 3.\nOnly first three coordinates will be taken\n");
    allow_dimension_less = 1;
    return 3;
}

int cappedStoreAllocator(SetStore& store, int dim) {
    allocate(store, dim, false);
    return std::min(dim, 3);
}

void exactCollector(SetStore& store, int dim, int count, ConstSetView first, const TooManyPoints& report) {
    checkRoom(store, count, report);
    const int n = std::max(count, 0);
    PointSet copy = allocatePoints(n, dim);
    for (int i = 0; i < n; ++i) std::copy(first[i], first[i] + std::max(dim, 0), copy[i]);
    addSlot(store, std::move(copy), count, dim);
}

void paddedCollector(SetStore& store, int dim, int count, ConstSetView first, const TooManyPoints& report,
                     int stored_dim, const char* length_warning) {
    if (store.points_number == -1) store.points_number = count;
    checkRoom(store, count, report);
    if (count > store.points_number) {
        if (warnings) msg(length_warning, tool_name.c_str());
        count = store.points_number;
    }
    const int d = std::max(stored_dim, 0);
    PointSet copy = allocatePoints(store.points_number, d);
    for (int i = 0; i < count; ++i) std::copy(first[i], first[i] + d, copy[i]);
    addSlot(store, std::move(copy), count, dim);
}

}  // namespace ptk
