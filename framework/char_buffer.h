// Character buffers for I/O whose new characters are left uninitialised.
// A page of memory costs a fault when it is first touched, and a buffer of
// a megabyte that is zeroed when made costs all of them at once, however
// little of it a run fills. Whoever reads a part of such a buffer has
// written it first.
#pragma once

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace ptk {

template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    // Default construction leaves the value uninitialised; copies and given
    // values construct as usual.
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using CharBuffer = std::vector<char, UninitializedAllocator<char>>;

}  // namespace ptk
