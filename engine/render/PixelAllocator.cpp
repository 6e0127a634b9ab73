#include "engine/render/PixelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace gc {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this, ordinary allocation is as fast and wastes nothing.
constexpr std::size_t kHugeThreshold = std::size_t(4) << 20;
// Pictures from this size on are mapped from the system and unmapped when freed. Decoded on worker
// threads, from malloc they stayed held in those threads' arenas after the pictures were gone: resident
// memory grew by 60-90 MB over scene round trips, and flat with a single arena.
constexpr std::size_t kMapThreshold = std::size_t(256) << 10;

// Under the address sanitizer pictures stay on its heap, where reads and writes past their ends are caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapPictures = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapPictures = false;
#else
constexpr bool kMapPictures = true;
#endif
#else
constexpr bool kMapPictures = true;
#endif

std::size_t roundedUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

std::size_t pageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t mappedSize(std::size_t bytes) {
    return bytes < kHugeThreshold ? roundedUp(bytes, pageSize()) : roundedUp(bytes, kHugePage);
}

void* map(std::size_t size, std::size_t alignment) {
    // Over-allocated by the alignment, then trimmed at both ends to exactly 'size' aligned bytes.
    const std::size_t reserved = size + (alignment > pageSize() ? alignment : 0);
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundedUp(start, alignment);
    if (aligned > start) {
        munmap(raw, aligned - start);
    }
    if (const std::uintptr_t end = start + reserved, used = aligned + size; end > used) {
        munmap(reinterpret_cast<void*>(used), end - used);
    }
    return reinterpret_cast<void*>(aligned);
}
} // namespace

template <class T> void* PixelAllocator<T>::allocateBytes(std::size_t bytes) {
    if (bytes < kMapThreshold || !kMapPictures) {
        if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) {
            return p;
        }
        throw std::bad_alloc();
    }
    const std::size_t size = mappedSize(bytes);
    if (bytes < kHugeThreshold) {
        return map(size, pageSize());
    }
    void* p = map(size, kHugePage);
    madvise(p, size, MADV_HUGEPAGE);
    return p;
}

template <class T> void PixelAllocator<T>::freeBytes(void* p, std::size_t bytes) noexcept {
    if (!p) {
        return;
    }
    if (bytes < kMapThreshold || !kMapPictures) {
        std::free(p);
        return;
    }
    munmap(p, mappedSize(bytes));
}

template struct PixelAllocator<uint8_t>;

} // namespace gc
