// Large blocks go back to the system when freed, also after larger ones were freed before them (glibc's
// adaptive threshold would then carve them from the heap and keep them there).
#include "engine/desktop/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gc {
namespace {

// Written to, so that the compiler keeps the allocation.
void* touched(std::size_t size) {
    auto* volatile block = static_cast<char*>(malloc(size));
    block[size - 1] = 1;
    return block;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSystemAllocator = false;
#else
constexpr bool kSystemAllocator = true;
#endif

TEST(HeapPolicyTest, LargeBlocksAreMappedAfterLargerOnesWereFreed) {
#if defined(__GLIBC__)
    if (!kSystemAllocator) {
        GTEST_SKIP() << "the address sanitizer has an allocator of its own";
    }
    HeapPolicy::returnLargeBlocksToTheSystem();
    free(touched(std::size_t(16) << 20)); // would raise glibc's own threshold to 16 MB
    for (std::size_t size :
         {std::size_t(HeapPolicy::kMapThreshold), std::size_t(1) << 20, std::size_t(8) << 20}) {
        const std::size_t mappedBefore = mallinfo2().hblks;
        void* block = touched(size);
        EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1) << size << " bytes";
        free(block);
        EXPECT_EQ(mallinfo2().hblks, mappedBefore) << size << " bytes";
    }
#else
    GTEST_SKIP() << "only glibc's allocator is tuned";
#endif
}

} // namespace
} // namespace gc
