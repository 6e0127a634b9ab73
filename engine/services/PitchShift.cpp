/*
 * Resamples interleaved audio to a new speed, which moves pitch and length together. apply rejects
 * unusable arguments, limits the pitch and picks the sample type; resample then does the work on
 * typed copies of the bytes. Nothing is shared between calls.
 */
#include "engine/services/PitchShift.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gc {

namespace {

template <class Sample>
std::vector<uint8_t> resample(const uint8_t* bytes, std::size_t size, int channels, double step) {
    const std::size_t frameBytes = sizeof(Sample) * static_cast<std::size_t>(channels);
    // Whole division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    const std::size_t frames = size / frameBytes;
    if (frames == 0) {
        return {};
    }
    std::vector<Sample> in(frames * static_cast<std::size_t>(channels));
    // Copying lets the bytes start at any address, whatever alignment Sample needs.
    std::memcpy(in.data(), bytes, in.size() * sizeof(Sample));
    // Output frame i reads the input at i * step, between two frames by linear interpolation.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
    // With 5 frames and step 2 the count is floor(4 / 2) + 1 = 3 frames, read at 0, 2 and 4.
    std::vector<Sample> out(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto first = std::min(static_cast<std::size_t>(position), frames - 1);
        // The last frame has no successor and blends with itself.
        const std::size_t second = std::min(first + 1, frames - 1);
        const double weight = position - static_cast<double>(first);
        for (int c = 0; c < channels; ++c) {
            const auto channel = static_cast<std::size_t>(c);
            const double a = in[first * static_cast<std::size_t>(channels) + channel];
            const double b = in[second * static_cast<std::size_t>(channels) + channel];
            out[i * static_cast<std::size_t>(channels) + channel] = static_cast<Sample>(a + (b - a) * weight);
        }
    }
    std::vector<uint8_t> result(out.size() * sizeof(Sample));
    std::memcpy(result.data(), out.data(), result.size());
    return result;
}

} // namespace

std::vector<uint8_t> PitchShift::apply(const uint8_t* bytes, std::size_t size, Format format, int channels,
                                       float pitch) {
    // NaN has to be turned away here, since clamp cannot bring it into range.
    if (!bytes || channels <= 0 || !std::isfinite(pitch)) {
        return {};
    }
    const double step = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (format == Format::Int16) {
        return resample<int16_t>(bytes, size, channels, step);
    }
    return resample<float>(bytes, size, channels, step);
}

} // namespace gc
