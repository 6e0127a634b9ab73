#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gc {

// Changes the pitch of a decoded sound by resampling it (a higher pitch plays faster and shorter), the
// way a tape runs at another speed. Works on interleaved 16-bit integer or 32-bit float samples.
class PitchShift {
public:
    enum class Format { Int16, Float32 };
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 2.0f;

    // 'bytes' holds whole frames of 'channels' samples; pitch is clamped to [kMinPitch, kMaxPitch].
    static std::vector<uint8_t> apply(const uint8_t* bytes, std::size_t size, Format format, int channels,
                                      float pitch);
};

} // namespace gc
