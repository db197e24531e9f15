/*
 * Implements the zero-filled point array and the helpers that allocate points, sets, text and
 * number fields. A set is one block of n * stride doubles, and resizing keeps block, size and
 * stride in step. The PointSet members throw on exhausted memory; the free functions run them
 * inside allocating, which turns the exception into a message and an exit.
 */
#include "framework/points.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "framework/exit.h"
#include "framework/output.h"

namespace ptk {

namespace {

// A request for more than the machine's memory cannot succeed: it fails at
// once, the same way with every allocator (also with memory checkers whose
// allocators end the program instead of throwing).
void checkRequest(size_t count, size_t size) {
    // Worked out once, on the first call. If the system cannot tell its memory size, the limit is
    // the largest 64-bit value and the decision is left to the allocator.
    static const unsigned long long limit = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long page_size = ::sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || page_size <= 0) return ~0ULL;
        return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page_size);
    }();
    // Dividing the limit avoids the overflow that count * size could have: with 16 GiB and 8-byte
    // doubles, 2147483648 elements pass and one more throws.
    if (count != 0 && count > limit / size) throw std::bad_alloc();
}

// Runs an allocation; on exhausted memory writes the message and ends the run.
template <class F>
void allocating(F&& f, const auto& report) {
    // Containers throw length_error for a size above their maximum, so it counts as exhausted
    // memory too. The report must come before fatal, which ends the run.
    try {
        f();
    } catch (const std::bad_alloc&) {
        report();
        fatal(-1);
    } catch (const std::length_error&) {
        report();
        fatal(-1);
    }
}

}  // namespace

PointSet::PointSet(int n, int dim)
    : n_(n > 0 ? n : 0), dim_(dim > 0 ? dim : 0), stride_(pointRoom(dim)) {
    checkRequest(static_cast<size_t>(n_) * static_cast<size_t>(stride_), sizeof(double));
    data_ = DoubleArray(static_cast<size_t>(n_) * static_cast<size_t>(stride_));
}

void PointSet::reserve(int n) {
    if (n <= n_) return;
    checkRequest(static_cast<size_t>(n) * static_cast<size_t>(stride_), sizeof(double));
    // The stride stays the same, so point i keeps its offset. n_ changes only after grow returns,
    // so a throw leaves the old size.
    data_.grow(static_cast<size_t>(n) * static_cast<size_t>(stride_));
    n_ = n;
}

void PointSet::setDim(int dim) {
    if (dim < 0) dim = 0;
    std::ptrdiff_t stride = pointRoom(dim);
    // Dimensions up to 3 share stride 3: going from 3 to 1 only clears slots 1 and 2 of each
    // point. Going up writes nothing, as those slots already hold 0.0.
    if (stride == stride_) {
        // Same layout: clear what lies beyond the new dimension.
        if (dim < dim_)
            for (int i = 0; i < n_; ++i) std::fill((*this)[i] + dim, (*this)[i] + stride_, 0.0);
        dim_ = dim;
        return;
    }
    checkRequest(static_cast<size_t>(n_) * static_cast<size_t>(stride), sizeof(double));
    DoubleArray data(static_cast<size_t>(n_) * static_cast<size_t>(stride));
    // From dimension 5 to 2 this copies 2 coordinates into a stride of 3 and the third slot stays
    // 0.0; from 2 to 5 it also copies 2.
    const std::ptrdiff_t keep = std::min<std::ptrdiff_t>(std::min(dim, dim_ > 0 ? dim_ : 0), stride);
    for (int i = 0; i < n_; ++i)
        std::copy((*this)[i], (*this)[i] + keep, data.data() + i * stride);
    // The members change only now: the loop above still reads through the old stride, and a failed
    // allocation leaves the set as it was.
    data_.swap(data);
    stride_ = stride;
    dim_ = dim;
}

Point allocatePoint(int dim) {
    Point p;
    allocating(
        [&] {
            checkRequest(static_cast<size_t>(pointRoom(dim)), sizeof(double));
            p.assign(static_cast<size_t>(pointRoom(dim)), 0.0);
        },
               [&] {
                   msg("allocatePoint: Out of memory!!\nPoint with dimension %d\n"
                       "use Option -m to reduce size of point field\n",
                       dim);
               });
    return p;
}

namespace {

void reportPoints(int n, int dim) {
    msg("allocatePoints: Out of memory!!\n%d Points with dimension %d\n"
        "use Option -m to reduce size of point field\n",
        n, dim);
}

}  // namespace

PointSet allocatePoints(int n, int dim) {
    PointSet set;
    // A negative argument gives an empty set without a message; n = 0 still records dimension and
    // stride for later growth.
    if (n < 0 || dim < 0) return set;
    allocating([&] { set = PointSet(n, dim); }, [&] { reportPoints(n, dim); });
    return set;
}

std::vector<Point> allocatePointSet(int n) {
    std::vector<Point> set;
    if (n < 0) return set;
    allocating([&] { set.resize(static_cast<size_t>(n)); },
               [&] {
                   msg("allocatePoints: Out of memory!!\n%d Points\n"
                       "use Option -m to reduce size of point field\n",
                       n);
               });
    return set;
}

std::string allocateString(int n) {
    std::string text;
    allocating(
        [&] {
            checkRequest(static_cast<size_t>(std::max(n, 0)), 1);
            text.assign(static_cast<size_t>(std::max(n, 0)), '\0');
        },
        [] { msg("allocateString: Out of memory!!\n"); });
    return text;
}

void growPointSet(PointSet& set, int n, int capacity) {
    allocating([&] { set.reserve(n); }, [&] { reportPoints(capacity, set.dim()); });
}

void redimPointSet(PointSet& set, int dim, int capacity) {
    // Reports the requested dim, since set.dim() still holds the old one when setDim throws.
    allocating([&] { set.setDim(dim); }, [&] { reportPoints(capacity, dim); });
}

Graph allocateGraph(int n) {
    Graph g;
    if (n < 0) return g;
    allocating([&] { g.resize(static_cast<size_t>(n)); }, [] { msg("surface_normals : Out of memory!!\n"); });
    return g;
}

std::vector<int> allocateInt(int n) {
    std::vector<int> v;
    allocating(
        [&] {
            checkRequest(static_cast<size_t>(std::max(n, 0)), sizeof(int));
            v.assign(static_cast<size_t>(std::max(n, 0)), 0);
        },
               [&] { msg("allocateInt: Out of memory!!\nInteger field with %d values\n", n); });
    return v;
}

std::vector<double> allocateScalar(int n) {
    std::vector<double> v;
    allocating(
        [&] {
            checkRequest(static_cast<size_t>(std::max(n, 0)), sizeof(double));
            v.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
        },
               [&] { msg("allocateInt: Out of memory!!\nInteger field with %d values\n", n); });
    return v;
}

void printPointSet(Output& out, ConstSetView set, int dim, int first, int count) {
    for (int i = 0; i < count; ++i) out.point(set[first + i], dim);
}

void printPoint(Output& out, const double* p, int dim) { out.point(p, dim); }

}  // namespace ptk
