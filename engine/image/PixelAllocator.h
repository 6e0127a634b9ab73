#pragma once

#include <cstddef>
#include <cstdint>

namespace gc {

// Storage for picture pixels. Full-screen pictures are megabytes that are written once, right after
// they are allocated; backed by huge pages where the system offers them, they take a handful of page
// faults instead of thousands, which is most of the cost of loading a background.
template <class T> struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <class U> PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(allocateBytes(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freeBytes(p, n * sizeof(T)); }

    template <class U> bool operator==(const PixelAllocator<U>&) const noexcept { return true; }

    static void* allocateBytes(std::size_t bytes);
    static void freeBytes(void* p, std::size_t bytes) noexcept;
};

} // namespace gc
