#pragma once
// An allocator whose containers leave the room they grow into as it is instead of clearing it: for byte
// buffers that an encoder fills itself, where clearing every byte of the new room first is wasted work.

#include <memory>
#include <new>
#include <utility>

namespace kp {

template <class T>
struct UnclearedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

} // namespace kp
