// Point data model: owning points and point sets, and views into them.
//
// A point is a run of double coordinates; its dimension travels beside it as
// an int, as everywhere in the toolbox. Every point has room for at least
// three coordinates and the ones beyond the dimension are 0.0, so plane and
// space geometry on lower-dimensional data reads zeros, never outside a point.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/double_array.h"

namespace ptk {

class Output;

// Smallest number of coordinates any point has room for.
inline constexpr int kMinPointRoom = 3;

inline int pointRoom(int dim) { return dim > kMinPointRoom ? dim : kMinPointRoom; }

// An owning point value. Its size is pointRoom(dim); an empty Point stands for
// "no point" where a computation has no result.
using Point = std::vector<double>;

// A view of consecutive points laid out with a fixed stride: view[i] is the
// coordinate array of point i. Cheap to copy; it does not own the data.
template <class T>
class BasicSetView {
public:
    BasicSetView() = default;
    BasicSetView(T* base, std::ptrdiff_t stride) : base_(base), stride_(stride) {}
    template <class U>
    BasicSetView(const BasicSetView<U>& other) : base_(other.base()), stride_(other.stride()) {}

    T* operator[](std::ptrdiff_t i) const { return base_ + i * stride_; }
    T* base() const { return base_; }
    std::ptrdiff_t stride() const { return stride_; }
    // The view that starts at point `first` of this one.
    BasicSetView from(std::ptrdiff_t first) const { return {base_ + first * stride_, stride_}; }

private:
    T* base_ = nullptr;
    std::ptrdiff_t stride_ = kMinPointRoom;
};

using SetView = BasicSetView<double>;
using ConstSetView = BasicSetView<const double>;

// An owning set of points of one dimension, zero-initialised. Its points are
// one array; growing it keeps them where they are in the array and costs
// neither a copy nor a zeroing pass (see DoubleArray).
class PointSet {
public:
    PointSet() = default;
    PointSet(int n, int dim);

    double* operator[](std::ptrdiff_t i) { return data_.data() + i * stride_; }
    const double* operator[](std::ptrdiff_t i) const { return data_.data() + i * stride_; }

    int size() const { return n_; }
    int dim() const { return dim_; }
    std::ptrdiff_t stride() const { return stride_; }
    bool empty() const { return n_ == 0; }

    SetView view() { return {data_.data(), stride_}; }
    ConstSetView view() const { return {data_.data(), stride_}; }
    operator SetView() { return view(); }
    operator ConstSetView() const { return view(); }

    // Makes room for at least n points, keeping the ones held (new ones read 0.0).
    void reserve(int n);
    // Changes the dimension of every point held; coordinates beyond the new
    // dimension are dropped, new ones are 0.0.
    void setDim(int dim);

private:
    DoubleArray data_;
    int n_ = 0;
    int dim_ = 0;
    std::ptrdiff_t stride_ = kMinPointRoom;
};

// A structured grid of sets, indexed [set][point].
using Graph = std::vector<PointSet>;

// Allocation functions of the point model. They report exhausted memory with
// the toolbox's messages and end the run with status -1.
Point allocatePoint(int dim);
PointSet allocatePoints(int n, int dim);
// An array of n empty points (to be allocated one by one); n < 0 gives none.
std::vector<Point> allocatePointSet(int n);
// n bytes of text.
std::string allocateString(int n);
// reserve and setDim of a point array that stands for `capacity` points:
// exhausted memory is reported as allocatePoints (capacity, dim) reports it.
void growPointSet(PointSet& set, int n, int capacity);
void redimPointSet(PointSet& set, int dim, int capacity);
Graph allocateGraph(int n);
std::vector<int> allocateInt(int n);
std::vector<double> allocateScalar(int n);

// Writes points first .. first+count-1 in the standard point format
// ("%g " per coordinate, then "\n"); nothing when count <= 0.
void printPointSet(Output& out, ConstSetView set, int dim, int first, int count);
// Writes one point in the standard point format (the newline also when dim <= 0).
void printPoint(Output& out, const double* p, int dim);

}  // namespace ptk
