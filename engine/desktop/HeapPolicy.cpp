#include "engine/desktop/HeapPolicy.h"

// Any C library header tells which library this is (__GLIBC__ comes with <features.h>).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gc {

void HeapPolicy::returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off glibc's raising of it each time a mapped block is freed.
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
}

} // namespace gc
