// The set store of tools that need every set before they write.
//
// Such a tool keeps a SetStore in its state, takes an allocator below as its
// setSpecialDim hook and a collector as its printSetPoints hook (through two
// one-line wrappers), and writes its output from printFooter. The store keeps
// copies of the sets' interval points, at most max_number sets, in input order.
//
// A padded store gives every set the row length of the first set stored:
// longer sets are cut when stored, shorter ones read as padded with zero
// points. The padding is not held in memory; point() hands it out.
#pragma once

#include <vector>

#include "framework/points.h"

namespace ptk {

// One stored set: copies of the points kept of it.
struct StoredSet {
    PointSet points;  // the copies; points.dim() is the dimension they were stored with
    int count = 0;    // the number of points kept of the set (those it brought)
};

struct SetStore {
    std::vector<StoredSet> sets;  // in input order over the whole run
    int points_number = -1;       // padded store: the row length; -1 until the first set fixes it
    bool allocated = false;       // the allocator has run

    int size() const { return static_cast<int>(sets.size()); }
    // Row i of stored set k: its point i, or a zero point for the padding
    // rows count .. points_number-1 of a padded store.
    const double* point(int k, int i) const {
        const StoredSet& s = sets[k];
        return i < s.count ? s.points[i] : zeros.data();
    }
    // The rows of set k: points_number in a padded store, else its count.
    int rows(int k) const { return points_number >= 0 ? points_number : sets[k].count; }
    int dim(int k) const { return sets[k].points.dim(); }

    std::vector<double> zeros;  // a zero point as long as the longest stored one
};

// How a collector reports a set it cannot take.
struct TooManyPoints {
    bool with_name;        // "%s: Too many points\n" (else "Too many points\n")
    const char* use_line;  // e.g. "Use Option -m \n"
};

inline constexpr TooManyPoints kUseOptionM{true, "Use Option -m \n"};
inline constexpr TooManyPoints kUseOptionMuMv{true, "Use Option -mu -mv \n"};

// Allocators: make the store ready; return the dimension given.
int storeAllocator(SetStore& store, int dim);
// The store allocator, then the warning for more than three coordinates;
// sets allow_dimension_less. Returns 3.
int threeCoordinateStoreAllocator(SetStore& store, int dim);
// The store allocator; returns the dimension capped at 3.
int cappedStoreAllocator(SetStore& store, int dim);

// Collectors: copy the count interval points from first into the next slot.
void exactCollector(SetStore& store, int dim, int count, ConstSetView first, const TooManyPoints& report);
// The first stored set fixes the row length; longer sets are cut (with a
// warning, length_warning being its format with "%s" for the program name),
// shorter ones read as padded with zero points. stored_dim is the number of
// coordinates kept per point.
void paddedCollector(SetStore& store, int dim, int count, ConstSetView first, const TooManyPoints& report,
                     int stored_dim, const char* length_warning = "%s: Warning : Different number of points in the sets.\n");

}  // namespace ptk
