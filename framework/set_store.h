// The set store of tools that need every set before they write.
//
// Such a tool keeps a SetStore of its own, takes an allocator below as its
// setSpecialDim hook and a collector as its printSetPoints hook (through two
// one-line wrappers), and writes its output from printFooter. The store keeps
// copies of the sets' interval points, at most max_number sets; it grows with
// the sets actually stored.
#pragma once

#include <vector>

#include "framework/points.h"

namespace ptk {

struct SetStore {
    Graph points;                     // slot k: the copy of stored set k
    std::vector<int> points_per_set;  // points kept of set k (read from the input)
    std::vector<int> dim_in_set;      // dimension set k was stored with (if kept)
    int setcounter = 0;               // sets stored so far: the next free slot
    int points_number = -1;           // row length of a padded store, -1 until fixed
    bool allocated = false;           // the allocator has run
    bool keep_dims = true;            // whether dim_in_set is filled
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
int storeAllocatorWithoutDimensions(SetStore& store, int dim);
// The store allocator, then the warning for more than three coordinates;
// sets allow_dimension_less. Returns 3.
int threeCoordinateStoreAllocator(SetStore& store, int dim);
// The store allocator without dimensions; returns the dimension capped at 3.
int cappedStoreAllocator(SetStore& store, int dim);

// Collectors: copy the count interval points from first into the next slot.
void exactCollector(SetStore& store, int dim, int count, ConstSetView first, const TooManyPoints& report);
// The first stored set fixes the row length; longer sets are cut (with a
// warning, length_warning being its format with "%s" for the program name),
// shorter ones padded with zero points. stored_dim is the number of
// coordinates kept per point.
void paddedCollector(SetStore& store, int dim, int count, ConstSetView first, const TooManyPoints& report,
                     int stored_dim, const char* length_warning = "%s: Warning : Different number of points in the sets.\n");

}  // namespace ptk
