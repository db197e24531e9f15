// Memory of a point set: an array of doubles that reads 0.0 wherever nothing
// was written, and that grows in place.
//
// A std::vector that grows zero-fills its new part and copies the old one at
// every step: for a set of millions of points that was most of the work of
// reading it, and old and new array lived side by side at the peak. A large
// array here is an anonymous memory mapping: the system hands its pages out
// already zeroed, one by one as they are first written, and grows it by
// moving page tables, never the data. A small array, for which the page
// granularity and system calls of a mapping would cost more than a copy,
// comes from the C heap and is zeroed as it grows.
#pragma once

#include <cstddef>

namespace ptk {

class DoubleArray {
public:
    DoubleArray() = default;
    // count doubles, all 0.0. Every constructor and grow throw std::bad_alloc
    // when the memory cannot be had.
    explicit DoubleArray(size_t count);
    DoubleArray(const DoubleArray& other);
    DoubleArray(DoubleArray&& other) noexcept;
    DoubleArray& operator=(const DoubleArray& other);
    DoubleArray& operator=(DoubleArray&& other) noexcept;
    ~DoubleArray();

    double* data() { return data_; }
    const double* data() const { return data_; }
    size_t size() const { return size_; }

    // Room for count doubles (nothing when it has that many): the values
    // held stay where they are in the array, the new ones read 0.0.
    void grow(size_t count);

    void swap(DoubleArray& other) noexcept;

private:
    void release() noexcept;

    double* data_ = nullptr;
    size_t size_ = 0;      // doubles in use
    size_t bytes_ = 0;     // bytes allocated (a mapping's whole length)
    bool mapped_ = false;  // a mapping, not a block of the C heap
};

}  // namespace ptk
