#include "engine/services/Random.h"

#include <chrono>
#include <random>

namespace gc {

namespace {

std::mt19937& generator() {
    static std::mt19937 engine(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return engine;
}

} // namespace

float Random::uniform01() {
    // 24 random bits scaled by 2^-24: every value is exactly representable as a float and below 1,
    // which a float uniform_real_distribution does not promise.
    const uint32_t bits = static_cast<uint32_t>(generator()()) >> 8;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void Random::setSeed(uint32_t seed) {
    generator().seed(seed);
}

} // namespace gc
