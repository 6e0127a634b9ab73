#pragma once

namespace gc {

// How the C library's allocator treats the game's large blocks on the desktop.
class HeapPolicy {
public:
    // Blocks of a quarter megabyte and more (pictures, decoder buffers, software-GL textures) are
    // mapped from the system and go back to it when freed. Left to glibc's adaptive threshold they are
    // carved from the heaps of the threads that decoded them and stay held there after they are freed:
    // resident memory grew from 163 MB to 240-250 MB over 50 trips between home and a coloring page.
    // Does nothing outside glibc.
    static void returnLargeBlocksToTheSystem();

    static constexpr int kMapThreshold = 256 * 1024;
};

} // namespace gc
