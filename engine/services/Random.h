#pragma once

#include <cstdint>

namespace gc {

// The game's random numbers: one generator for the process, seeded from the clock on first use; tests
// fix the seed to get a known sequence.
class Random {
public:
    // Uniform in [0, 1).
    static float uniform01();
    static void setSeed(uint32_t seed);
};

} // namespace gc
