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
// cost more than copying on growth. Mappings are asked to be backed by huge
// pages of this size: the first touch of every page of an array costs a
// fault (on a virtual machine many times what filling the page costs), and
// a huge page takes one fault for 512 small ones. A huge page needs an
// aligned block of addresses wholly inside the mapping, so a mapping starts
// on such a boundary where the address space allows.
constexpr size_t kMappedBytes = size_t{2} << 20;

size_t bytesFor(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(double)) throw std::bad_alloc();
    return count * sizeof(double);
}

// A mapping's length for bytes: whole blocks of `unit` bytes.
size_t mappedLength(size_t bytes, size_t unit) {
    if (bytes > static_cast<size_t>(-1) - 2 * kMappedBytes) throw std::bad_alloc();
    return (bytes + unit - 1) / unit * unit;
}

size_t pageSize() {
    static const size_t page = [] {
        const long size = ::sysconf(_SC_PAGE_SIZE);
        return size > 0 ? static_cast<size_t>(size) : size_t{4096};
    }();
    return page;
}

bool onHugeBoundary(const void* p) { return reinterpret_cast<uintptr_t>(p) % kMappedBytes == 0; }

void* mapZeroed(size_t length) {
    return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
}

// A new zeroed mapping of length bytes, on a huge page boundary where the
// address space has room for that: the system often places a large mapping
// there by itself; otherwise a huge page more is mapped and what lies outside
// the aligned part given back. Null when there is no room at all.
char* mapAligned(size_t length) {
    void* p = mapZeroed(length);
    if (p == MAP_FAILED) return nullptr;
    if (!onHugeBoundary(p)) {
        ::munmap(p, length);
        p = mapZeroed(length + kMappedBytes);
        if (p != MAP_FAILED) {
            char* const start = static_cast<char*>(p);
            const size_t head = (kMappedBytes - reinterpret_cast<uintptr_t>(start) % kMappedBytes) % kMappedBytes;
            if (head != 0) ::munmap(start, head);
            if (head != kMappedBytes) ::munmap(start + head + length, kMappedBytes - head);
            p = start + head;
        } else {
            // No room for the extra huge page: the mapping is taken where it
            // falls, with huge pages inside it only.
            p = mapZeroed(length);
            if (p == MAP_FAILED) return nullptr;
        }
    }
    // A hint: where huge pages are not to be had, small ones serve.
    ::madvise(p, length, MADV_HUGEPAGE);
    return static_cast<char*>(p);
}

}  // namespace

DoubleArray::DoubleArray(size_t count) {
    if (count == 0) return;
    const size_t bytes = bytesFor(count);
    if (bytes >= kMappedBytes) {
        // Whole small pages: what lies past the last whole huge page of an
        // array made at its size takes small ones.
        const size_t length = mappedLength(bytes, pageSize());
        char* const p = mapAligned(length);
        if (p == nullptr) throw std::bad_alloc();
        data_ = reinterpret_cast<double*>(p);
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
            // Whole huge pages: a growing array is given more room than it
            // fills anyway, and a mapping of whole huge pages is placed on a
            // huge page boundary by the system when it moves.
            const size_t length = mappedLength(bytes, kMappedBytes);
            // Extended where it lies if the addresses after it are free,
            // otherwise its pages move to a new place.
            void* p = ::mremap(data_, bytes_, length, 0);
            if (p == MAP_FAILED) p = ::mremap(data_, bytes_, length, MREMAP_MAYMOVE);
            if (p == MAP_FAILED) throw std::bad_alloc();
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
