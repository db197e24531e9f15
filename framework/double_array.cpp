#include "framework/double_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace ptk {

namespace {

// Arrays from this size on are mappings; below it a mapping's system calls
// cost more than copying on growth. A mapping starts on a boundary of this
// size and is asked to be backed by huge pages: the first touch of every
// page of an array costs a fault (on a virtual machine many times what
// filling the page costs), and a huge page takes one fault for 512 small
// ones. Its length is whole small pages, so that the part of an array past
// its last whole huge page takes small ones.
constexpr size_t kMappedBytes = size_t{2} << 20;

size_t bytesFor(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(double)) throw std::bad_alloc();
    return count * sizeof(double);
}

// A mapping's length: whole pages.
size_t mappedLength(size_t bytes) {
    static const size_t page = [] {
        const long size = ::sysconf(_SC_PAGE_SIZE);
        return size > 0 ? static_cast<size_t>(size) : size_t{4096};
    }();
    if (bytes > static_cast<size_t>(-1) - 2 * kMappedBytes) throw std::bad_alloc();
    return (bytes + page - 1) / page * page;
}

// A new zeroed mapping of length bytes that starts on a huge page boundary:
// a huge page more is mapped, and what lies outside the aligned part given
// back.
char* mapAligned(size_t length) {
    void* p = ::mmap(nullptr, length + kMappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    char* const start = static_cast<char*>(p);
    const uintptr_t address = reinterpret_cast<uintptr_t>(start);
    char* const aligned = start + (kMappedBytes - address % kMappedBytes) % kMappedBytes;
    if (aligned != start) ::munmap(start, static_cast<size_t>(aligned - start));
    const size_t tail = static_cast<size_t>(start + kMappedBytes - aligned);
    if (tail != 0) ::munmap(aligned + length, tail);
    // A hint: where huge pages are not to be had, small ones serve.
    ::madvise(aligned, length, MADV_HUGEPAGE);
    return aligned;
}

}  // namespace

DoubleArray::DoubleArray(size_t count) {
    if (count == 0) return;
    const size_t bytes = bytesFor(count);
    if (bytes >= kMappedBytes) {
        const size_t length = mappedLength(bytes);
        data_ = reinterpret_cast<double*>(mapAligned(length));
        bytes_ = length;
        mapped_ = true;
    } else {
        data_ = static_cast<double*>(std::calloc(count, sizeof(double)));
        if (data_ == nullptr) throw std::bad_alloc();
        bytes_ = bytes;
    }
    size_ = count;
}

DoubleArray::DoubleArray(const DoubleArray& other) : DoubleArray(other.size_) {
    if (size_ != 0) std::memcpy(data_, other.data_, size_ * sizeof(double));
}

DoubleArray::DoubleArray(DoubleArray&& other) noexcept { swap(other); }

DoubleArray& DoubleArray::operator=(const DoubleArray& other) {
    if (this != &other) {
        DoubleArray copy(other);
        swap(copy);
    }
    return *this;
}

DoubleArray& DoubleArray::operator=(DoubleArray&& other) noexcept {
    if (this != &other) {
        release();
        swap(other);
    }
    return *this;
}

DoubleArray::~DoubleArray() { release(); }

void DoubleArray::release() noexcept {
    if (data_ != nullptr) {
        if (mapped_)
            ::munmap(data_, bytes_);
        else
            std::free(data_);
    }
    data_ = nullptr;
    size_ = 0;
    bytes_ = 0;
    mapped_ = false;
}

void DoubleArray::swap(DoubleArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(bytes_, other.bytes_);
    std::swap(mapped_, other.mapped_);
}

void DoubleArray::grow(size_t count) {
    if (count <= size_) return;
    const size_t bytes = bytesFor(count);
    if (mapped_) {
        // The pages past the part in use were never written: still zero.
        if (bytes > bytes_) {
            const size_t length = mappedLength(bytes);
            // Extended where it lies if the addresses after it are free,
            // otherwise its pages move to a new aligned place.
            void* p = ::mremap(data_, bytes_, length, 0);
            if (p == MAP_FAILED) {
                char* const target = mapAligned(length);
                p = ::mremap(data_, bytes_, length, MREMAP_MAYMOVE | MREMAP_FIXED, target);
                if (p == MAP_FAILED) {
                    ::munmap(target, length);
                    throw std::bad_alloc();
                }
            }
            data_ = static_cast<double*>(p);
            bytes_ = length;
        }
    } else if (bytes < kMappedBytes) {
        void* p = std::realloc(data_, bytes);
        if (p == nullptr) throw std::bad_alloc();
        data_ = static_cast<double*>(p);
        std::memset(data_ + size_, 0, (count - size_) * sizeof(double));
        bytes_ = bytes;
    } else {
        // From the heap into a mapping: the part held is small.
        DoubleArray bigger(count);
        if (size_ != 0) std::memcpy(bigger.data_, data_, size_ * sizeof(double));
        swap(bigger);
        return;
    }
    size_ = count;
}

}  // namespace ptk
