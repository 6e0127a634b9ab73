#include "engine/image/PixelAllocator.h"

#include <cstdlib>
#include <new>

// Huge pages are asked for where the system has them (Linux's transparent huge pages, through madvise);
// elsewhere big buffers are ordinary allocations.
#if defined(__linux__)
#include <sys/mman.h>
#define GC_HUGE_PAGES 1
#endif

namespace gc {

#if defined(GC_HUGE_PAGES)
namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this, ordinary allocation is as fast and wastes nothing.
constexpr std::size_t kHugeThreshold = std::size_t(4) << 20;

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
} // namespace
#endif

template <class T> void* PixelAllocator<T>::allocateBytes(std::size_t bytes) {
#if defined(GC_HUGE_PAGES)
    const bool huge = bytes >= kHugeThreshold;
#else
    const bool huge = false;
#endif
    if (!huge) {
        if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) {
            return p;
        }
        throw std::bad_alloc();
    }
#if defined(GC_HUGE_PAGES)
    void* p = std::aligned_alloc(kHugePage, roundedUp(bytes));
    if (!p) {
        throw std::bad_alloc();
    }
    madvise(p, roundedUp(bytes), MADV_HUGEPAGE);
    return p;
#else
    throw std::bad_alloc();
#endif
}

template <class T> void PixelAllocator<T>::freeBytes(void* p, std::size_t) noexcept {
    std::free(p);
}

template struct PixelAllocator<uint8_t>;

} // namespace gc
