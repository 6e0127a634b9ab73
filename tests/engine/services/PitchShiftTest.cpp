/*
 * Checks PitchShift::apply, which resamples interleaved PCM bytes, on generated stereo sines. The
 * right channel is the negated left, so swapped or misaligned channels show up as a broken
 * symmetry. Tests build bytes with stereoSine(), pass them through apply() and split the result
 * with channel(). Frame counts then show the duration, and upward zero crossings show how many
 * cycles survived.
 */
#include "engine/services/PitchShift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace gc {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Interleaved stereo: a sine on the left, its negation on the right.
template <class Sample> std::vector<uint8_t> stereoSine(int frames, double cyclesPerFrame, double amplitude) {
    std::vector<Sample> samples;
    for (int i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(kTwoPi * cyclesPerFrame * i);
        // The cast to an integer type cuts toward zero for both signs, so the two channels stay
        // exact opposites.
        samples.push_back(static_cast<Sample>(value));
        samples.push_back(static_cast<Sample>(-value));
    }
    std::vector<uint8_t> bytes(samples.size() * sizeof(Sample));
    // Copied as bytes because apply() takes raw memory whatever the sample format.
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

template <class Sample> std::vector<Sample> channel(const std::vector<uint8_t>& bytes, int which) {
    std::vector<Sample> all(bytes.size() / sizeof(Sample));
    std::memcpy(all.data(), bytes.data(), all.size() * sizeof(Sample));
    std::vector<Sample> out;
    // Starts at 0 for the left or 1 for the right channel and steps over the other one.
    for (std::size_t i = static_cast<std::size_t>(which); i < all.size(); i += 2) {
        out.push_back(all[i]);
    }
    return out;
}

template <class Sample> int upwardCrossings(const std::vector<Sample>& samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Adds one per cycle, where a negative sample is followed by zero or more. A sine's
        // opening zero has no predecessor and is not counted.
        count += samples[i - 1] < 0 && samples[i] >= 0;
    }
    return count;
}

// The requested pitch beside the one that takes effect: 8.0 is limited to 2.0 and 0.1 is raised to
// 0.5.
struct PitchCase {
    float pitch;
    double applied; // after clamping
};

TEST(PitchShiftTest, AHigherPitchIsShorterAndHigherByTheSameFactor) {
    constexpr int kFrames = 4001;
    constexpr double kCycles = 0.01; // 40 cycles over the input
    const std::vector<uint8_t> input = stereoSine<int16_t>(kFrames, kCycles, 20000.0);
    const PitchCase cases[] = {{1.0f, 1.0},   {2.0f, 2.0}, {0.5f, 0.5},
                               {1.25f, 1.25}, {8.0f, 2.0}, {0.1f, 0.5}};
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.pitch);
        const std::vector<uint8_t> output =
            PitchShift::apply(input.data(), input.size(), PitchShift::Format::Int16, 2, c.pitch);
        // Counts the positions 0, pitch, 2 * pitch and so on up to the last input frame, 4000. A
        // pitch of 1.25 gives 4000 / 1.25 + 1 = 3201 frames, 2.0 gives 2001 and 0.5 gives 8001.
        const auto expectedFrames = static_cast<std::size_t>(std::floor((kFrames - 1) / c.applied)) + 1;
        ASSERT_EQ(output.size(), expectedFrames * 2 * sizeof(int16_t));
        const auto left = channel<int16_t>(output, 0);
        const auto right = channel<int16_t>(output, 1);
        // Still 40 cycles, now in a different number of frames.
        EXPECT_NEAR(upwardCrossings(left), 40, 1);
        for (std::size_t i = 0; i < left.size(); ++i) {
            // Rounding may differ by one step between a value and its negation.
            ASSERT_NEAR(left[i], -right[i], 1) << "channels mixed up at frame " << i;
        }
    }
}

TEST(PitchShiftTest, PitchOneKeepsTheSamplesAndPitchTwoTakesEveryOtherFrame) {
    const std::vector<uint8_t> input = stereoSine<float>(101, 0.013, 0.8);
    EXPECT_EQ(PitchShift::apply(input.data(), input.size(), PitchShift::Format::Float32, 2, 1.0f), input);
    const auto doubled = channel<float>(
        PitchShift::apply(input.data(), input.size(), PitchShift::Format::Float32, 2, 2.0f), 0);
    const auto original = channel<float>(input, 0);
    // From 101 frames, those at 0, 2, ... 100 remain, which is 51. No position falls between two
    // frames, so the samples must equal the originals.
    ASSERT_EQ(doubled.size(), 51u);
    for (std::size_t i = 0; i < doubled.size(); ++i) {
        EXPECT_FLOAT_EQ(doubled[i], original[2 * i]);
    }
}

TEST(PitchShiftTest, UnusableInputGivesNothing) {
    const std::vector<uint8_t> input = stereoSine<int16_t>(10, 0.1, 100.0);
    // The refused inputs in turn: no data, no channels, 3 bytes where a stereo frame of 16-bit
    // samples needs 4, and a pitch that is not a number.
    EXPECT_TRUE(PitchShift::apply(nullptr, 40, PitchShift::Format::Int16, 2, 2.0f).empty());
    EXPECT_TRUE(PitchShift::apply(input.data(), input.size(), PitchShift::Format::Int16, 0, 2.0f).empty());
    EXPECT_TRUE(PitchShift::apply(input.data(), 3, PitchShift::Format::Int16, 2, 2.0f).empty());
    EXPECT_TRUE(PitchShift::apply(input.data(), input.size(), PitchShift::Format::Int16, 2,
                                  std::numeric_limits<float>::quiet_NaN())
                    .empty());
    // A trailing partial frame is left out rather than read past.
    EXPECT_EQ(PitchShift::apply(input.data(), input.size() - 1, PitchShift::Format::Int16, 2, 1.0f).size(),
              input.size() - 4);
}

} // namespace
} // namespace gc
